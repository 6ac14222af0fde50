#include "game/actors/block_rotation_node.h"

#include "game/app/game_define.h"
#include "game/audio/audio_mgr.h"
#include "game/behaviour/actor.h"
#include "game/behaviour/bb_value.h"
#include "game/world/board/grid_system.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/mathf.h"

namespace qt {

using platform::Transform;
using platform::Vector3;

namespace {

bool Reached(float value, float end) {
    return !(value < end) || platform::Mathf::Approximately(value, end);
}

}  // namespace

bool BlockRotationNode::OnPrecondition() {
    return GetBBValue<BBValue_Bool>(BBKey::Rotate).value;
}

void BlockRotationNode::OnEnter() {
    m_Finished = false;
    const Transform& tile = m_Owner->transform();
    m_CurrentAngle = tile.eulerAngles();
    m_CurrentScale = StartScale;
    m_RotVelocity = RotVelocity;
    m_ScaleVelocity = ScaleVelocity;
    m_TargetAngle = m_CurrentAngle.y + TurnAngle;
    m_LocalScale = tile.localScale();
    m_TurnedAngle = 0.0f;
    if (AudioMgr::Instance != nullptr) {
        AudioMgr::Instance->Play(GameDefine::RoadRotSound, false);
    }
}

void BlockRotationNode::OnUpdate() {
    Transform& tile = m_Owner->transform();
    const float dt = platform::Time::smoothDeltaTime();
    const float step = m_RotVelocity * dt;
    const Vector3 pivot = GridCells::GetGridCentre(tile.position());
    tile.RotateAround(pivot, Vector3::up(), step);
    m_TurnedAngle += step;
    m_CurrentAngle.y = tile.eulerAngles().y;
    m_CurrentScale += m_ScaleVelocity * dt;
    // The size test also ends a turn whose yaw wraps past 360 back to small values. Sums of
    // frame steps land a hair short of the end when the frame time divides the turn time,
    // so arriving approximately counts as arriving: the turn never runs a frame too long.
    if (Reached(m_CurrentAngle.y, m_TargetAngle) || Reached(m_CurrentScale, 1.0f)) {
        m_CurrentScale = 1.0f;
        m_CurrentAngle.y = m_TargetAngle;
        m_Finished = true;
        // The last step overshoots; the angle snaps back to the quarter turn below, and the
        // position must come back with it, or a pick-up off the cell's centre would end
        // beside its tile's spawn point.
        tile.RotateAround(pivot, Vector3::up(), TurnAngle - m_TurnedAngle);
    }
    tile.set_localScale(m_LocalScale * m_CurrentScale);
    tile.set_eulerAngles(m_CurrentAngle);
}

void BlockRotationNode::OnExit() {
    GetBBValue<BBValue_Bool>(BBKey::Rotate).value = false;
}

void BlockRotationNode::OnAbort() {
    // Left shrunk, the tile would keep that size for good (the next turn takes it as the
    // rest size); left requested, the turn would start again on the pose just reset.
    if (!m_Finished) {
        m_Owner->transform().set_localScale(m_LocalScale);
        m_CurrentScale = 1.0f;
        GetBBValue<BBValue_Bool>(BBKey::Rotate).value = false;
    }
}

}  // namespace qt
