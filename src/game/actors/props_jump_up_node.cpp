/*
 * Plays a collection as a vertical hop followed by a fading flight toward a corner of the screen,
 * then reports it with PropsJumpUpFinished. m_State is 0 during the hop, 1 during the flight and
 * -1 otherwise. A collection ends in one of three ways: the flight runs out, Complete cuts it
 * short and still reports it, or OnAbort drops it without sending the event. m_Delivered is shared
 * by the reporting paths so that one collection is reported once.
 */
#include "game/actors/props_jump_up_node.h"

#include "game/actors/props.h"
#include "game/app/context.h"
#include "game/app/e_type.h"
#include "game/app/event_payloads.h"
#include "game/app/game_define.h"
#include "game/audio/audio_mgr.h"
#include "game/behaviour/bb_value.h"
#include "game/behaviour/road_state.h"
#include "platform/core/application.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/tween/tweens.h"

namespace qt {

namespace {

void PlayCollectSound(std::string_view sound) {
    if (AudioMgr::Instance != nullptr) {
        AudioMgr::Instance->Play(sound, false);
        AudioMgr::Instance->SetVolume(sound, PropsJumpUpNode::CollectVolume);
    }
}

}  // namespace

bool PropsJumpUpNode::OnPrecondition() {
    return GetBBValue<BBValue_Bool>(BBKey::JumpUp).value;
}

void PropsJumpUpNode::OnAttach(BTNode& parent) {
    (void)parent;
    m_Props = dynamic_cast<Props*>(m_Owner);
}

void PropsJumpUpNode::OnEnter() {
    m_Tweener = platform::Tweens::MoveY(m_Owner->transform(), JumpHeight, JumpTime);
    m_Finished = false;
    m_State = 0;
    m_Delivered = false;
    // Off its tile now: taps on the tile no longer turn it, so the flight is not cut short.
    GetBBValue<BBValue_Int>(BBKey::RoadState).value = static_cast<int>(RoadState::None);
    PlayCollectSound(GameDefine::CollectStar01);
}

void PropsJumpUpNode::StartFlight() {
    platform::Transform& pickUp = m_Owner->transform();
    const platform::Vector3 position = pickUp.position();
    platform::Vector3 target = position;
    // These defaults stand when there is no main camera: a flight of zero length and zero
    // duration.
    float duration = 0.0f;
    // Toward the star counter's corner of the screen, at the pick-up's own distance.
    if (const platform::Camera* camera = platform::Camera::main()) {
        const float distance = (camera->transform().position() - position).magnitude();
        const platform::Vector3 corner = camera->ScreenToWorldPoint(
            {TargetScreenX, static_cast<float>(platform::Screen::height()), distance});
        const platform::Vector3 way = corner - position;
        target = position + way * FlightShare;
        // Time grows with the distance covered, so near and far pick-ups fly at the same average
        // speed.
        duration = FlightTimePerUnit * FlightShare * way.magnitude();
    }
    m_Fader.Start(false, duration);
    m_Tweener = platform::Tweens::Move(pickUp, target, duration);
    m_State = 1;
}

void PropsJumpUpNode::OnUpdate() {
    if (m_State == 0) {
        if (!m_Tweener.IsPlaying()) {
            StartFlight();
        }
        return;
    }
    if (m_State != 1) {
        return;
    }
    // Once the fade has given its last value it reads -1: the pick-up stays see-through.
    const float alpha = m_Fader.Update();
    if (m_Props != nullptr && alpha >= 0.0f) {
        m_Props->SetAlpha(alpha);
    }
    if (m_Tweener.IsPlaying()) {
        return;
    }
    m_State = -1;
    m_Tweener.reset();
    m_Finished = true;
    PlayCollectSound(GameDefine::CollectStar02);
}

void PropsJumpUpNode::OnExit() {
    // Cleared first, or the precondition would still hold and the collection could start again.
    GetBBValue<BBValue_Bool>(BBKey::JumpUp).value = false;
    if (m_Delivered) {
        return;
    }
    // Set before the event goes out, so a handler that leads back here cannot cause a second
    // report.
    m_Delivered = true;
    if (GameContext::HasInstance()) {
        GameContext::ProcessEvent(EType::PropsJumpUpFinished, EJumpUpFinished(m_Owner));
    }
}

void PropsJumpUpNode::Complete() {
    // Taken before m_State is overwritten below, since it also decides whether m_Delivered is
    // reset.
    const bool underWay = m_State != -1;
    if (!underWay && !GetBBValue<BBValue_Bool>(BBKey::JumpUp).value) {
        return;
    }
    if (m_Tweener.IsPlaying()) {
        m_Tweener.Kill();
    }
    m_Tweener.reset();
    m_State = -1;
    m_Finished = true;
    if (!underWay) {
        // Asked for but not started yet (its tile was still turning): a collection of its own.
        m_Delivered = false;
    }
    // Called directly, so the event goes out now; if the tree later exits the node as well,
    // m_Delivered stops a second one.
    OnExit();
}

void PropsJumpUpNode::OnAbort() {
    if (m_Tweener.IsPlaying()) {
        m_Tweener.Kill();
    }
    m_Tweener.reset();
    m_Finished = true;
    m_State = -1;
    // Withdraws the request too, so the aborted collection does not start again on a later update.
    GetBBValue<BBValue_Bool>(BBKey::JumpUp).value = false;
}

}  // namespace qt
