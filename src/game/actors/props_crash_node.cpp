/*
 * Plays a pick-up's knock-out in two steps: a hop of its rigid body along the car's heading, then
 * a dissolve that ends with the object hidden. The car named in the crash record is both the
 * trigger and the source of the direction. The record is not cleared here, so hiding the object is
 * what keeps the node from starting again.
 */
#include "game/actors/props_crash_node.h"

#include "game/actors/crash_info.h"
#include "game/actors/props.h"
#include "game/behaviour/bb_value.h"
#include "game/behaviour/road_state.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody.h"
#include "platform/tween/tweens.h"

namespace qt {

namespace {

Actor* CrashingVehicle(const BBValue_Object& record) {
    const CrashInfo* crash = record.Get<CrashInfo>();
    return crash != nullptr ? crash->m_Collider.get() : nullptr;
}

}  // namespace

bool PropsCrashNode::OnPrecondition() {
    // The car stays named until the next reset; a pick-up already gone is not hit again.
    return CrashingVehicle(GetBBValue<BBValue_Object>(BBKey::CrashInfo)) != nullptr &&
           m_Owner->gameObject().activeInHierarchy();
}

void PropsCrashNode::OnAttach(BTNode& parent) {
    (void)parent;
    // Cast once here; with another kind of owner the hop and the hiding still work and only the
    // dissolve look is skipped.
    m_Props = dynamic_cast<Props*>(m_Owner);
}

void PropsCrashNode::OnEnter() {
    Actor* vehicle = CrashingVehicle(GetBBValue<BBValue_Object>(BBKey::CrashInfo));
    auto* body = m_Owner->gameObject().GetComponent<platform::Rigidbody>();
    if (vehicle == nullptr || body == nullptr) {
        return;
    }
    // A car heading along (0, 0, 1) sends a pick-up at (3, 0, 10) to (3, 0, 11).
    const platform::Vector3 target =
        m_Owner->transform().position() + vehicle->transform().forward() * KnockDistance;
    m_Tweener = platform::Tweens::Jump(*body, target, HopHeight, 1, HopTime);
    m_Finished = false;
    m_State = 0;
    // Knocked off its tile: taps on the tile no longer turn it.
    GetBBValue<BBValue_Int>(BBKey::RoadState).value = static_cast<int>(RoadState::None);
}

void PropsCrashNode::OnUpdate() {
    if (m_State == 0) {
        if (m_Tweener.IsPlaying()) {
            return;
        }
        m_State = 1;
        m_Tweener.reset();
        // There is no return after this block, so the dissolve is first updated in the same call
        // that ends the hop.
        m_Fader.Start(false, DissolveTime);
        if (m_Props != nullptr) {
            m_Props->EnableDissolveEffect(true);
        }
    }
    if (m_State != 1) {
        return;
    }
    const float shown = m_Fader.Update();
    if (m_Props != nullptr && shown >= 0.0f) {
        m_Props->SetDissolveIntensity(shown);
    }
    if (!m_Fader.IsFinished()) {
        return;
    }
    m_Finished = true;
    m_State = -1;
    if (m_Props != nullptr) {
        m_Props->EnableDissolveEffect(false);
    }
    m_Owner->gameObject().SetActive(false);
}

// The dissolve keyword may still be on after this; Props::OnUpdatePose turns it off.
void PropsCrashNode::OnAbort() {
    if (m_Tweener.IsPlaying()) {
        m_Tweener.Kill();
    }
    m_Tweener.reset();
    m_Finished = true;
    m_State = -1;
    m_Fader.Stop();
}

}  // namespace qt
