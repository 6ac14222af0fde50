/*
 * Runs the level selection screen: it shows the star count, the bolts and the sound state, and
 * decides whether a tapped photo opens its level. Awake has the page builder make the pages and
 * request the photos, and Update shows the photos as they arrive. A tap goes from OnClickItem to
 * EnterLevel, which checks stars, lock and bolts before it spends a bolt and hands over to the
 * game context. Some methods, such as OnShop and OnMute, work on the screen that awoke last, held
 * in a ref shared by the file, which need not be the object they were called on.
 */
#include "game/ui/level_select.h"

#include <cstdio>

#include "game/app/context.h"
#include "game/app/game_define.h"
#include "game/audio/audio_mgr.h"
#include "game/progress/player_info.h"
#include "game/progress/player_state.h"
#include "game/ui/ads_script.h"
#include "game/ui/tween_behaviour.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component_settings.h"
#include "platform/core/game_object.h"
#include "platform/core/resources.h"
#include "platform/render/material_description.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace qt {

namespace {

// Each Awake overwrites this with its own screen. It is null before the first one, so users of
// Current() test the result.
platform::Ref<LevelSelect> current;

// Completes whatever still moves the target, then punches its rotation.
void Shake(platform::Transform* target) {
    if (target == nullptr) {
        return;
    }
    // A punch swings around the rotation it finds. Without completing the earlier one, a second
    // tap in mid-shake would take the tilted pose as its rest and leave the target crooked.
    platform::Tweens::Complete(*target);
    platform::Tweens::PunchRotation(*target, {0.0f, 0.0f, 20.0f}, 0.5f, 10, 1.0f);
}

std::vector<platform::Color> Colors(const platform::ComponentSettings& settings,
                                    std::string_view key, std::vector<platform::Color> fallback) {
    // A missing key, or a value that is not a list, keeps the defaults, while a list replaces them
    // as a whole. Entries that do not parse are skipped, so the result can be shorter than the
    // list, or empty.
    if (!settings.Has(key) || !settings.json()[std::string(key)].is_array()) {
        return fallback;
    }
    std::vector<platform::Color> colors;
    for (const auto& entry : settings.json()[std::string(key)]) {
        platform::Color color;
        if (platform::ParseColor(entry, color)) {
            colors.push_back(color);
        }
    }
    return colors;
}

}  // namespace

LevelSelect::LevelSelect() = default;
LevelSelect::~LevelSelect() = default;

LevelSelect* LevelSelect::Current() {
    return current.get();
}

void LevelSelect::Configure(const platform::ComponentSettings& settings) {
    // Assets are loaded only when the template names them; otherwise the field keeps what it had.
    if (settings.Has("photoSlotTemplate")) {
        photoSlotTemplate = platform::Resources::LoadTemplate(settings.String("photoSlotTemplate"));
    }
    starText = settings.ComponentOf<platform::Text>("starText");
    page = settings.ComponentOf<platform::RectTransform>("page");
    lowpolyBackground = settings.ComponentOf<platform::MeshRenderer>("lowpolyBackground");
    pageTopColors = Colors(settings, "pageTopColors", pageTopColors);
    pageBottomColors = Colors(settings, "pageBottomColors", pageBottomColors);
    turnPageSound = settings.ComponentOf<platform::AudioSource>("turnPageSound");
    soundImage = settings.ComponentOf<platform::Image>("soundImage");
    if (settings.Has("soundOn")) {
        soundOn = platform::Resources::Load<platform::Sprite>(settings.String("soundOn"));
    }
    if (settings.Has("soundOff")) {
        soundOff = platform::Resources::Load<platform::Sprite>(settings.String("soundOff"));
    }
    blotText = settings.ComponentOf<platform::Text>("blotText");
    blotTween = settings.ComponentOf<TweenBehaviour>("blotTween");
    soundTween = settings.ComponentOf<TweenBehaviour>("soundTween");
}

void LevelSelect::Awake() {
    current = this;
    pageBuilder = std::make_unique<PageBuilder>(*this);
    pageBuilder->Init();
    pageBuilder->Rebuild();
    pageBuilder->RequestPhotos();
    // Made after the builder has set up the pages. Until it exists, OnClickItem counts the screen
    // as not busy.
    pageTurner = std::make_unique<PageTurner>(*this);
}

void LevelSelect::OnEnable() {
    if (!GameContext::HasInstance()) {
        return;
    }
    // What a level can have changed, such as stars and bolts, is read again each time the screen
    // is shown.
    if (pageBuilder) {
        pageBuilder->UpdatePages();
    }
    UpdateStartCount();
    ShowBolts();
    ShowSound();
}

void LevelSelect::Update() {
    if (!GameContext::HasInstance()) {
        return;
    }
    if (pageBuilder) {
        pageBuilder->ShowArrivedPhotos();
    }
    // At no bolt the countdown to the next one is rewritten every frame.
    if (GameContext::PlayerInfo().m_Bolt == 0) {
        // This is the same text that ShowBolts writes, so at zero the countdown takes the place of
        // the count until ShowBolts runs with a bolt in hand.
        if (platform::Text* text = blotText.get()) {
            text->set_text(GameContext::PlayerInfo().GetBlotCountdown());
        }
    }
}

bool LevelSelect::ReceiveMessage(std::string_view method) {
    if (method == "OnShop") {
        OnShop();
    } else if (method == "OnMute") {
        OnMute();
    } else {
        return false;
    }
    return true;
}

void LevelSelect::UpdateStartCount() {
    if (platform::Text* text = starText.get()) {
        char digits[12];
        const int length =
            std::snprintf(digits, sizeof digits, "%d", GameContext::PlayerInfo().m_StarCount);
        text->set_text(std::string_view(digits, static_cast<std::size_t>(length)));
    }
}

void LevelSelect::ShowBolts() {
    if (platform::Text* text = blotText.get()) {
        char digits[16];
        const int length = std::snprintf(digits, sizeof digits, "%d/%d",
                                         GameContext::PlayerInfo().m_Bolt, GameDefine::BoltMax);
        text->set_text(std::string_view(digits, static_cast<std::size_t>(length)));
    }
}

void LevelSelect::UpdateBoltCount() {
    // Does nothing without a screen or a game, so it can be called at any time.
    if (LevelSelect* screen = Current(); screen != nullptr && GameContext::HasInstance()) {
        screen->ShowBolts();
    }
}

void LevelSelect::OnClickItem(PhotoSlot* photoSlot) {
    // A tap while the page turner is busy is dropped, not kept for later.
    if (photoSlot == nullptr || (pageTurner && pageTurner->IsBusy())) {
        return;
    }
    EnterLevel(*photoSlot);
}

// The order of the tests decides what the player is told. With 10 stars and a condition of 12, the
// condition text shakes and the result is NeedStars, even if the level is locked as well. Bolts
// come last, so a level that is closed for another reason does not bring up a video.
LevelSelect::EnterResult LevelSelect::EnterLevel(const PhotoSlot& photoSlot) {
    if (!GameContext::TakesLevelChoice()) {
        return EnterResult::NotShown;
    }
    PlayerInfo& info = GameContext::PlayerInfo();
    // The slot's index counts from 0 and may lie outside the stored records, so it is checked
    // before the vector is indexed.
    if (photoSlot.m_LevelIndex < 0 ||
        photoSlot.m_LevelIndex >= static_cast<int>(info.m_LevelInfo.size())) {
        return EnterResult::NoRecord;
    }
    const LevelInfo& record = info.m_LevelInfo[static_cast<std::size_t>(photoSlot.m_LevelIndex)];
    if (info.m_StarCount < record.m_ConditionStarNum) {
        Shake(photoSlot.conditionText ? &photoSlot.conditionText->transform() : nullptr);
        return EnterResult::NeedStars;
    }
    if (record.m_Locked) {
        Shake(photoSlot.lockImage.get());
        return EnterResult::Locked;
    }
    if (info.m_Bolt <= 0) {
        // The tap fails even if a video starts now: its reward arrives later and does not open the
        // level, so the player has to tap again.
        OnShop();
        return EnterResult::NoBolt;
    }
    // Spent only after every test has passed, so a refused tap costs nothing.
    info.AddBolt(-1);
    UpdateBoltCount();
    // The slot counts from 0 and the game context from 1: index 0 opens level 1.
    GameContext::EnterLevel(photoSlot.m_LevelIndex + 1);
    return EnterResult::Entered;
}

void LevelSelect::OnShop() {
    // The tween starts whether or not a video is ready; without one it is the only answer to the
    // tap.
    if (LevelSelect* screen = Current()) {
        if (TweenBehaviour* tween = screen->blotTween.get()) {
            tween->StartTween();
        }
    }
    if (AdsScript::Instance != nullptr && AdsScript::Instance->IsReady()) {
        AdsScript::Instance->ShowAd();
    }
}

void LevelSelect::OnMute() {
    if (!GameContext::HasInstance()) {
        return;
    }
    PlayerState& state = GameContext::PlayerState();
    // Flipped before anything else, since both the music and the picture chosen in ShowSound
    // follow the new value.
    state.m_Mute = !state.m_Mute;
    if (AudioMgr::Instance != nullptr) {
        if (state.m_Mute) {
            AudioMgr::Instance->PauseBGM();
        } else {
            AudioMgr::Instance->PlayBGM();
        }
    }
    if (LevelSelect* screen = Current()) {
        screen->ShowSound();
        TweenBehaviour* tween = screen->soundTween.get();
        // A hidden screen has been given the right picture by now, but no tween is started on it.
        if (tween != nullptr && screen->gameObject().activeInHierarchy()) {
            tween->StartTween();
        }
    }
}

void LevelSelect::ShowSound() {
    if (!GameContext::HasInstance()) {
        return;
    }
    platform::Image* image = soundImage.get();
    platform::Sprite* sprite = GameContext::PlayerState().m_Mute ? soundOff.get() : soundOn.get();
    // If the sprite for this state was not loaded, the picture stays as it is.
    if (image != nullptr && sprite != nullptr) {
        image->set_sprite(sprite);
    }
}

}  // namespace qt
