/*
 * Holds one tutorial step: it waits for the car to reach a tile, gives the player a moment to act,
 * then runs the click hint over the target tile. OnEnter looks up the target slot and stamps the
 * time, and OnUpdate checks for completion before anything else, so a tile turned during the wait
 * ends the step with no hint shown. A positive m_Time means still waiting; the -1 written with the
 * hint's start sends later frames to the animation's Update.
 */
#include "game/actors/click_grid_task_node.h"

#include "game/actors/play_field.h"
#include "game/actors/road.h"
#include "game/app/context.h"
#include "game/behaviour/bb_value.h"
#include "game/vehicles/path_info.h"
#include "game/vehicles/player.h"
#include "game/world/board/actor_info.h"
#include "game/world/board/grid_system.h"
#include "platform/core/time.h"
#include "platform/math/quaternion.h"

namespace qt {

namespace {

// Rotations this close count as the same; a quarter turn is far beyond it.
constexpr float kSameRotationDot = 0.999999f;

}  // namespace

bool ClickGridTaskNode::OnPrecondition() {
    if (!GameContext::HasInstance()) {
        return false;
    }
    const PlayField* field = GameContext::PlayField();
    Player* player = field != nullptr ? field->PlayerCar() : nullptr;
    if (player == nullptr) {
        return false;
    }
    const PathInfo* current = player->GetPathInfo(BBKey::CurrentPathInfo);
    return current != nullptr && current->m_GridIndex == m_ConditionIndex;
}

void ClickGridTaskNode::OnEnter() {
    m_Finished = false;
    m_Time = platform::Time::time();
    m_TargetGrid =
        GameContext::HasInstance() ? GameContext::GridSystem().GetGrid(m_TargetIndex) : nullptr;
}

void ClickGridTaskNode::OnUpdate() {
    if (IsCompleted()) {
        m_Finished = true;
        return;
    }
    if (m_Time <= 0.0f) {
        m_ClickAnim.Update();
        return;
    }
    // A step entered at game time 5.0 shows its hint on the first frame past 7.0.
    if (platform::Time::time() - m_Time > HintDelay) {
        m_ClickAnim.m_WorldPos =
            GridCells::GetGridCentre(m_TargetIndex) + platform::Vector3(0.0f, 0.0f, HintOffsetZ);
        m_ClickAnim.Start();
        m_ClickAnim.Update();
        m_Time = -1.0f;
    }
}

void ClickGridTaskNode::OnExit() {
    m_ClickAnim.End();
}

void ClickGridTaskNode::OnAbort() {
    m_ClickAnim.Abort();
}

bool ClickGridTaskNode::IsCompleted() const {
    Road* road = m_TargetGrid != nullptr ? m_TargetGrid->m_Road.get() : nullptr;
    // An empty slot counts as done, otherwise the tutorial would wait for a tap that cannot
    // happen.
    if (road == nullptr) {
        return true;
    }
    const PlayField* field = GameContext::PlayField();
    if (const ActorInfo* assembled = field != nullptr ? field->AssembledPose(road) : nullptr) {
        const platform::Quaternion now = road->transform().rotation();
        // For unit quaternions the dot is the cosine of half the angle between them: an untouched
        // tile gives about 1, a quarter turn about 0.707.
        return platform::Quaternion::Dot(now, assembled->m_Rotation) <= kSameRotationDot;
    }
    return road->GetBBValue<BBValue_Bool>(BBKey::Busy).value;
}

}  // namespace qt
