/*
 * Carries a tile through a press in three phases spread over frames: drop, hold and rise. A set
 * Press key starts the drop, and each later update returns early until the current phase is over.
 * m_Downing, m_StartTime and m_Tweener record how far the press has come, and FinishPress ends it
 * by releasing Busy and renewing the road path.
 */
#include "game/actors/block_press_node.h"

#include "game/app/game_define.h"
#include "game/audio/audio_mgr.h"
#include "game/behaviour/actor.h"
#include "game/behaviour/bb_value.h"
#include "game/vehicles/tween_path.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/tween/tweens.h"

namespace qt {

void BlockPressNode::OnUpdate() {
    BBValue_Bool& press = GetBBValue<BBValue_Bool>(BBKey::Press);
    if (press.value) {
        m_Finished = false;
        m_Downing = true;
        GetBBValue<BBValue_Bool>(BBKey::Busy).value = true;
        press.value = false;
        // A stopped tween no longer plays, so the phases below go on from the height reached.
        if (!m_Tweener.empty()) {
            m_Tweener.Kill();
        }
    }
    if (m_Finished) {
        return;
    }
    platform::Transform& tile = m_Owner->transform();
    if (m_Downing) {
        if (m_Tweener.empty()) {
            m_Tweener = platform::Tweens::MoveY(tile, PressDepth, 0.0f);
        }
        if (m_Tweener.IsPlaying()) {
            return;
        }
        m_StartTime = platform::Time::time();
        m_Downing = false;
        m_Tweener.reset();
    }
    // With the bottom reached at 10.0, a frame at exactly 10.5 still holds and the first later one
    // starts the rise. On the frame that sets m_StartTime the difference is zero, so the update
    // ends here.
    if (!(platform::Time::time() - m_StartTime > HoldTime)) {
        return;
    }
    if (m_Tweener.empty()) {
        m_Tweener = platform::Tweens::MoveY(tile, 0.0f, RiseTime);
    }
    if (m_Tweener.IsPlaying()) {
        return;
    }
    FinishPress();
}

void BlockPressNode::FinishPress() {
    m_Tweener.reset();
    m_Finished = true;
    GetBBValue<BBValue_Bool>(BBKey::Busy).value = false;
    // Only now, back at road level, does the tile's road take its new orientation.
    if (TweenPath* path = m_Owner->gameObject().GetComponent<TweenPath>()) {
        path->UpdatePose();
        if (AudioMgr::Instance != nullptr) {
            AudioMgr::Instance->Play(GameDefine::RoadUpSound, false);
        }
    }
}

void BlockPressNode::OnAbort() {
    // Stopped before the height is written, since a tween still running could move the tile off
    // road level again.
    m_Tweener.Kill();
    platform::Transform& tile = m_Owner->transform();
    platform::Vector3 position = tile.position();
    position.y = 0.0f;
    tile.set_position(position);
    if (TweenPath* path = m_Owner->gameObject().GetComponent<TweenPath>()) {
        path->UpdatePose();
    }
}

}  // namespace qt
