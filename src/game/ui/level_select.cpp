#include "game/ui/level_select.h"

#include "game/app/context.h"
#include "game/progress/player_info.h"
#include "platform/core/game_object.h"
#include "platform/tween/tweens.h"

namespace qt {

namespace {

// Completes whatever still moves the target, then punches its rotation.
void Shake(platform::GameObject* target) {
    if (target == nullptr) {
        return;
    }
    platform::Transform& pose = target->transform();
    platform::Tweens::Complete(pose);
    platform::Tweens::PunchRotation(pose, {0.0f, 0.0f, 20.0f}, 0.5f, 10, 1.0f);
}

}  // namespace

void LevelSelect::OnClickItem(const PhotoSlot* photoSlot) {
    if (photoSlot == nullptr || (pageTurner && (pageTurner->m_Fading || pageTurner->m_Moving))) {
        return;
    }
    EnterLevel(*photoSlot);
}

LevelSelect::EnterResult LevelSelect::EnterLevel(const PhotoSlot& photoSlot) {
    if (!GameContext::TakesLevelChoice()) {
        return EnterResult::NotShown;
    }
    PlayerInfo& info = GameContext::PlayerInfo();
    if (photoSlot.m_LevelIndex < 0 ||
        photoSlot.m_LevelIndex >= static_cast<int>(info.m_LevelInfo.size())) {
        return EnterResult::NoRecord;
    }
    const LevelInfo& record = info.m_LevelInfo[static_cast<std::size_t>(photoSlot.m_LevelIndex)];
    if (info.m_StarCount < record.m_ConditionStarNum) {
        Shake(photoSlot.conditionText.get());
        return EnterResult::NeedStars;
    }
    if (record.m_Locked) {
        Shake(photoSlot.lockImage.get());
        return EnterResult::Locked;
    }
    if (info.m_Bolt <= 0) {
        OnShop();
        return EnterResult::NoBolt;
    }
    info.AddBolt(-1);
    UpdateBoltCount();
    GameContext::EnterLevel(photoSlot.m_LevelIndex + 1);
    return EnterResult::Entered;
}

// The shop offers a rewarded video; the advertising component comes later, and
// without it nothing more happens.
void LevelSelect::OnShop() {}

}  // namespace qt
