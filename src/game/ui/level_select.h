#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "game/ui/page.h"
#include "game/ui/page_builder.h"
#include "game/ui/page_turner.h"
#include "game/ui/photo_slot.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/math/color.h"
#include "platform/ui/ui_event.h"

namespace platform {
class AudioSource;
class GameObjectTemplate;
class Image;
class MeshRenderer;
class RectTransform;
class Sprite;
class Text;
}  // namespace platform

namespace qt {

class TweenBehaviour;

// The home screen: total stars, bolts (or the refill countdown at none), three
// pages of eight level photographs, the sound toggle and the shop. A tap on a
// photograph spends a bolt and enters the level, or shakes what keeps it shut.
//
// Template settings: "photoSlotTemplate" (a template path), "starText",
// "page", "lowpolyBackground", "pageTopColors", "pageBottomColors",
// "turnPageSound", "soundImage", "soundOn", "soundOff" (sprite paths),
// "blotText", "blotTween", "soundTween". Buttons call "OnShop" and "OnMute".
class LevelSelect final : public platform::Component, public platform::IMessageReceiver {
  public:
    static constexpr int perpageLevelNum = 8;
    static constexpr int pageGap = -150;
    static constexpr float pageScale = 0.95f;
    static constexpr int pageBorderX = 50;
    static constexpr int pageBorderY = 30;
    static constexpr float pageAlphaScale = 0.1f;

    LevelSelect();
    ~LevelSelect() override;

    void Configure(const platform::ComponentSettings& settings) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    bool ReceiveMessage(std::string_view method) override;

    // A photograph was tapped: ignored while the pages move.
    void OnClickItem(PhotoSlot* photoSlot);

    enum class EnterResult { NotShown, NoRecord, NeedStars, Locked, NoBolt, Entered };
    // The tap's work from the level record on: shake what blocks the level, offer
    // the shop without a bolt, or spend a bolt and enter the level. Taps that
    // come once the screen is being left (a level is being entered, its
    // photographs fading out) do nothing.
    static EnterResult EnterLevel(const PhotoSlot& photoSlot);

    static void OnShop();
    // Mutes or unmutes the game (the sound button and the M key), showing it here.
    static void OnMute();
    // The sound button's icon follows the one mute state.
    void ShowSound();
    // Refreshes the bolt text of the screen, when there is one.
    static void UpdateBoltCount();
    void UpdateStartCount();

    void Add(Page newPage) { pages.push_back(std::move(newPage)); }
    std::vector<Page>& GetPages() { return pages; }
    PageTurner* GetPageTurner() const { return pageTurner.get(); }

    // The screen made last (there is one, under the level select canvas).
    static LevelSelect* Current();

    platform::Ref<platform::GameObjectTemplate> photoSlotTemplate;
    platform::Ref<platform::Text> starText;
    platform::Ref<platform::RectTransform> page;
    platform::Ref<platform::MeshRenderer> lowpolyBackground;
    std::vector<platform::Color> pageTopColors;
    std::vector<platform::Color> pageBottomColors;
    platform::Ref<platform::AudioSource> turnPageSound;
    platform::Ref<platform::Image> soundImage;
    platform::Ref<platform::Sprite> soundOn;
    platform::Ref<platform::Sprite> soundOff;
    platform::Ref<platform::Text> blotText;
    platform::Ref<TweenBehaviour> blotTween;
    platform::Ref<TweenBehaviour> soundTween;

    std::unique_ptr<PageTurner> pageTurner;
    std::unique_ptr<PageBuilder> pageBuilder;
    std::vector<Page> pages;

  private:
    void ShowBolts();
};

}  // namespace qt
