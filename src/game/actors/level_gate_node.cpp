/*
 * Runs a gate's door through opening, open and closing by polling the animator's progress on each
 * update. LevelGateActive starts the cycle and stays set until OnExit clears it, so a finished
 * cycle needs a new arming. The box collider is off for that whole span and comes back on exit.
 * Closing waits for both a minimum open time and the car's position, so a car that lingers holds
 * the door open.
 */
#include "game/actors/level_gate_node.h"

#include "game/actors/play_field.h"
#include "game/app/context.h"
#include "game/app/game_define.h"
#include "game/behaviour/actor.h"
#include "game/behaviour/bb_value.h"
#include "game/vehicles/player.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/box_collider.h"
#include "platform/render/animator.h"

namespace qt {

namespace {

// The animator parameter that receives 1 for opening and -1 for closing.
constexpr std::string_view kSpeedParameter = "Speed";

}  // namespace

bool LevelGateNode::OnPrecondition() {
    return GetBBValue<BBValue_Bool>(BBKey::LevelGateActive).value;
}

void LevelGateNode::OnEnter() {
    m_State = Opening;
    m_Finished = false;
    m_Animator = m_Owner->gameObject().GetComponent<platform::Animator>();
    PlayDoor(1.0f, 0.0f);
    // Open from the first frame on, so the car never meets the door while it swings.
    SetColliderEnabled(false);
}

void LevelGateNode::OnUpdate() {
    platform::Animator* animator = m_Animator.get();
    switch (m_State) {
        case Opening:
            // Without an animator the door never counts as open: the gate stays passable.
            if (animator != nullptr &&
                animator->GetCurrentAnimatorStateInfo(0).normalizedTime >= 1.0f) {
                // The open time counts from the end of the swing, not from the start of the
                // opening.
                m_StartTime = platform::Time::time();
                m_State = Open;
            }
            break;
        case Open:
            if (EnableCloseTheDoor() &&
                platform::Time::time() - m_StartTime >= GameDefine::LevelGateDuration) {
                // Starts at the end of the animation and runs backward, so normalized time falls
                // from 1 to 0, the value Closing waits for.
                PlayDoor(-1.0f, 1.0f);
                m_State = Closing;
            }
            break;
        case Closing:
            if (animator != nullptr &&
                animator->GetCurrentAnimatorStateInfo(0).normalizedTime <= 0.0f) {
                m_Finished = true;
            }
            break;
        default:
            break;
    }
}

void LevelGateNode::OnExit() {
    GetBBValue<BBValue_Bool>(BBKey::LevelGateActive).value = false;
    SetColliderEnabled(true);
}

bool LevelGateNode::EnableCloseTheDoor() const {
    const PlayField* field = GameContext::PlayField();
    if (field == nullptr) {
        return false;
    }
    const Player* player = field->PlayerCar();
    if (!field->HasActiveLevel() || player == nullptr) {
        return false;
    }
    const auto* body = player->gameObject().GetComponent<platform::BoxCollider>();
    if (body == nullptr) {
        return false;
    }
    // The road runs along +z, so the box's lowest z is the car's rear.
    return body->bounds().min().z > static_cast<float>(field->ActiveBeginLine() + CloseBehindLines);
}

void LevelGateNode::SetColliderEnabled(bool enabled) const {
    if (auto* collider = m_Owner->gameObject().GetComponent<platform::BoxCollider>()) {
        collider->set_enabled(enabled);
    }
}

void LevelGateNode::PlayDoor(float speed, float normalizedTime) const {
    if (platform::Animator* animator = m_Animator.get()) {
        animator->SetFloat(kSpeedParameter, speed);
        animator->Play(GameDefine::LevelGateAnimation, 0, normalizedTime);
    }
}

}  // namespace qt
