#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Image;
class Text;
class Transform;
}  // namespace platform

namespace qt {

// One level's photograph on the level select pages: its number, star marks,
// lock, star requirement and picture. The builder sets `m_LevelIndex`.
//
// Template settings: "starText", "starImage" (a list of image paths),
// "lockImage", "photoImage", "conditionStarImage", "conditionText"; every one
// may be missing.
class PhotoSlot final : public platform::Component {
  public:
    void Configure(const platform::ComponentSettings& settings) override;

    platform::Ref<platform::Text> starText;
    std::vector<platform::Ref<platform::Image>> starImage;
    platform::Ref<platform::Transform> lockImage;
    platform::Ref<platform::Image> photoImage;
    platform::Ref<platform::Image> conditionStarImage;
    platform::Ref<platform::Text> conditionText;
    int m_LevelIndex = 0;
};

}  // namespace qt
