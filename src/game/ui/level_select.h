#pragma once

#include <memory>

#include "game/ui/page_turner.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class GameObject;
}

namespace qt {

// One photograph on the level select pages.
struct PhotoSlot {
    int m_LevelIndex = 0;
    platform::Ref<platform::GameObject> conditionText;
    platform::Ref<platform::GameObject> lockImage;
};

// The level select screen. Its pages and photographs come later; what a tap on
// a photograph does is here already.
class LevelSelect final : public platform::Component {
  public:
    LevelSelect() : pageTurner(std::make_unique<PageTurner>()) {}

    // A photograph was tapped: ignored while the pages move.
    void OnClickItem(const PhotoSlot* photoSlot);

    enum class EnterResult { NotShown, NoRecord, NeedStars, Locked, NoBolt, Entered };
    // The tap's work from the level record on: shake what blocks the level, offer
    // the shop without a bolt, or spend a bolt and enter the level. Taps that
    // come once the screen is being left (a level is being entered, its
    // photographs fading out) do nothing.
    static EnterResult EnterLevel(const PhotoSlot& photoSlot);

    static void OnShop();
    static void UpdateBoltCount() {}

    std::unique_ptr<PageTurner> pageTurner;
};

}  // namespace qt
