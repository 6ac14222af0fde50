/*
 * Describes the game's interface as JSON, read from the live components. UiSnapshot joins the
 * results of one builder for each part; the screen builders find their component through OnCanvas
 * and report visibility in a "shown" field, so a hidden screen can still be described in full. A
 * component that is not found gives null, or no entry in the case of the shops, and missing parts
 * inside a screen fall back to null, false or a neutral number.
 */
#include "runner/ui_snapshot.h"

#include "game/app/game_app.h"
#include "game/audio/audio_mgr.h"
#include "game/ui/canvas_manager.h"
#include "game/ui/hud.h"
#include "game/ui/level_panel.h"
#include "game/ui/level_select.h"
#include "game/ui/purchase.h"
#include "platform/ads/sample_video_service.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace runner {

namespace {

using platform::Json;

// The order is red, green, blue, alpha.
Json ColorJson(platform::Color c) {
    return Json::array({c.r, c.g, c.b, c.a});
}

// Null means there is no text component, which a reader can tell from an empty string.
Json TextOf(const platform::Text* text) {
    return text != nullptr ? Json(text->text()) : Json(nullptr);
}

// The z rotation in degrees, -180..180: how far a shake has turned it.
float Angle(const platform::Transform& transform) {
    // A small turn the other way comes out negative: 350 becomes -10, while 180 itself stays 180.
    const float z = transform.localEulerAngles().z;
    return z > 180.0f ? z - 360.0f : z;
}

// Accepts null, so callers can pass a reference's pointer without checking it first.
bool Shown(const platform::Component* component) {
    return component != nullptr && component->gameObject().activeInHierarchy();
}

// A lit star shows the yellow the screens colour it with; red and blue tell it apart.
bool Yellow(platform::Color c) {
    // The limits leave room around the exact shade: (1, 0.92, 0.02) passes, white fails on blue
    // and red fails on green.
    return c.r > 0.99f && c.g > 0.9f && c.b < 0.1f;
}

// Does not ask whether the canvas is active; that is left to the "shown" field of each builder.
template <class T>
T* OnCanvas(qt::CanvasManager::Type type) {
    platform::GameObject* root = qt::GameApp::CanvasMgr().GetObject(type);
    return root != nullptr ? root->GetComponentInChildren<T>(true) : nullptr;
}

Json Hud() {
    const qt::HUD* hud = OnCanvas<qt::HUD>(qt::CanvasManager::Type::HUD);
    if (hud == nullptr) {
        return nullptr;
    }
    Json slots = Json::array();
    for (std::size_t i = 0; i < hud->starSlots.size(); ++i) {
        const platform::Image* slot = hud->starSlots[i].get();
        // The list of marks may be shorter than the list of slots, so the index is checked before
        // it is used.
        const platform::Image* mark =
            i < hud->starSlotChilds.size() ? hud->starSlotChilds[i].get() : nullptr;
        if (slot == nullptr) {
            // A null entry holds the place, so that positions in the array stay equal to slot
            // indexes.
            slots.push_back(nullptr);
            continue;
        }
        // "mark" looks at the object's own active flag, so hiding the whole display does not
        // change it.
        slots.push_back({{"color", ColorJson(slot->color())},
                         {"lit", Yellow(slot->color())},
                         {"scale", slot->transform().localScale().x},
                         {"mark", mark != nullptr && mark->gameObject().activeSelf()}});
    }
    Json restart = nullptr;
    if (const qt::RestartController* controller = hud->m_RestartController.get()) {
        const platform::RectTransform* button = controller->m_RectTransform.get();
        // "beating" is the part of state 1 in which the controller's time is still below zero.
        // "icon_angle" is the plain Euler angle, not folded to -180..180 as the angles on the
        // level select screen are.
        restart = {
            {"scale", button != nullptr ? button->transform().localScale().x : 0.0f},
            {"state", controller->m_State},
            {"beating", controller->m_State == 1 && controller->m_Time < 0.0f},
            {"icon_angle",
             hud->restartImage ? hud->restartImage->transform().localEulerAngles().z : 0.0f}};
    }
    Json bolt = nullptr;
    if (const platform::RectTransform* panel = hud->bolt.get()) {
        // "y" is where the panel is now and "shown_y" the position held by its fade animation, so
        // the two can be compared.
        bolt = {
            {"y", panel->anchoredPosition().y},
            {"shown_y",
             hud->m_BoltController ? hud->m_BoltController->m_FadeAnimation->m_Position.y : 0.0f},
            {"text", TextOf(hud->boltText.get())},
            {"text_scale", hud->boltText ? hud->boltText->transform().localScale().x : 1.0f}};
    }
    return {{"shown", Shown(hud)},
            {"stars", std::move(slots)},
            {"restart", std::move(restart)},
            {"bolt", std::move(bolt)}};
}

Json Panel() {
    const qt::LevelPanel* panel = OnCanvas<qt::LevelPanel>(qt::CanvasManager::Type::LevelPanel);
    if (panel == nullptr) {
        return nullptr;
    }
    Json lit = Json::array();
    for (const auto& slot : panel->starSlots) {
        // Not the same test as Yellow: green must stay below 0.99 and blue below 0.01. (1, 0.8, 0)
        // is lit, white is not, and an empty slot reads as false.
        lit.push_back(slot && slot->color().r > 0.99f && slot->color().b < 0.01f &&
                      slot->color().g < 0.99f);
    }
    const platform::Button* next = panel->nextLevelBtn.get();
    // "next_interactable" is false for a missing button as well as a disabled one; "next_icon" is
    // null without an icon.
    return {
        {"shown", Shown(panel)},
        {"level_text", TextOf(panel->levelText.get())},
        {"lit", std::move(lit)},
        {"next_interactable", next != nullptr && next->interactable()},
        {"next_icon", panel->nextLevelIcon ? ColorJson(panel->nextLevelIcon->color()) : Json()}};
}

Json Select() {
    qt::LevelSelect* screen = OnCanvas<qt::LevelSelect>(qt::CanvasManager::Type::LevelSelect);
    if (screen == nullptr) {
        return nullptr;
    }
    // One flat list across the pages, in page and then slot order: if the first page holds 6
    // slots, the second page starts at index 6. Empty slots stay in as null to keep that count.
    Json photos = Json::array();
    for (const qt::Page& page : screen->GetPages()) {
        for (const auto& ref : page.m_PhotoSlots) {
            const qt::PhotoSlot* slot = ref.get();
            if (slot == nullptr) {
                photos.push_back(nullptr);
                continue;
            }
            Json stars = Json::array();
            for (const auto& mark : slot->starImage) {
                stars.push_back(mark && Yellow(mark->color()));
            }
            const auto* button = slot->gameObject().GetComponent<platform::Button>();
            // "lock" is the lock's own active flag and keeps its value while the screen is hidden,
            // whereas "condition" also needs every parent active and turns false with the screen.
            photos.push_back(
                {{"level_text", TextOf(slot->starText.get())},
                 {"lock", slot->lockImage && slot->lockImage->gameObject().activeSelf()},
                 {"lock_angle", slot->lockImage ? Angle(*slot->lockImage) : 0.0f},
                 {"condition_angle",
                  slot->conditionText ? Angle(slot->conditionText->transform()) : 0.0f},
                 {"condition", Shown(slot->conditionText.get())},
                 {"condition_text", TextOf(slot->conditionText.get())},
                 {"stars", std::move(stars)},
                 {"interactable", button != nullptr && button->interactable()},
                 {"alpha", slot->photoImage ? slot->photoImage->color().a : 1.0f}});
        }
    }
    const qt::PageTurner* turner = screen->GetPageTurner();
    const platform::Image* sound = screen->soundImage.get();
    Json soundSprite = nullptr;
    // Told by comparing sprite pointers: the soundOff sprite means "off", any other sprite "on".
    // Without an image or a sprite it stays null.
    if (sound != nullptr && sound->sprite() != nullptr) {
        soundSprite = sound->sprite() == screen->soundOff.get() ? "off" : "on";
    }
    return {{"shown", Shown(screen)},
            {"star_text", TextOf(screen->starText.get())},
            {"bolt_text", TextOf(screen->blotText.get())},
            {"page", turner != nullptr ? turner->m_CurrentPage : 0},
            {"scroll", turner != nullptr ? turner->m_CurrentT : 0.0f},
            {"moving", turner != nullptr && turner->IsBusy()},
            {"sound", soundSprite},
            {"turn_sound_playing", screen->turnPageSound && screen->turnPageSound->isPlaying()},
            {"photos", std::move(photos)}};
}

// A canvas without a shop is left out rather than held open by null, so readers must go by
// "canvas" and not by position.
Json Shops() {
    Json shops = Json::array();
    for (const auto type : {qt::CanvasManager::Type::HUD, qt::CanvasManager::Type::LevelSelect}) {
        const qt::Purchase* shop = OnCanvas<qt::Purchase>(type);
        if (shop == nullptr) {
            continue;
        }
        const platform::Button* ads = shop->m_AdsBtn.get();
        const auto* graphic =
            ads != nullptr ? ads->gameObject().GetComponent<platform::Graphic>() : nullptr;
        shops.push_back({{"canvas", type == qt::CanvasManager::Type::HUD ? "HUD" : "LevelSelect"},
                         {"shown", Shown(shop)},
                         {"ads_interactable", ads != nullptr && ads->interactable()},
                         {"ads_color", graphic != nullptr ? ColorJson(graphic->color()) : Json()}});
    }
    return shops;
}

Json Video() {
    const platform::SampleVideoService& service = platform::SampleVideoService::Instance();
    return {{"ready", service.IsReady("rewardedVideo")},
            {"showing", service.IsShowing()},
            {"seconds_left", service.SecondsLeft()}};
}

// Null when there is no audio manager or no music source, false when there is one that is not
// playing.
Json Music() {
    const qt::AudioMgr* audio = qt::AudioMgr::Instance;
    const platform::AudioSource* music = audio != nullptr ? audio->BackgroundMusic() : nullptr;
    return music != nullptr ? Json(music->isPlaying()) : Json(nullptr);
}

}  // namespace

// Gives null before a game exists. The check has to come first, because the screen builders reach
// their canvases through GameApp.
Json UiSnapshot() {
    if (!qt::GameApp::HasInstance()) {
        return nullptr;
    }
    return {{"hud", Hud()},    {"panel", Panel()}, {"level_select", Select()},
            {"shop", Shops()}, {"video", Video()}, {"music_playing", Music()}};
}

}  // namespace runner
