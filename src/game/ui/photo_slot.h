#pragma once

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/math/rect.h"
#include "platform/render/sprite.h"

namespace platform {
class Image;
class Text;
class Transform;
}  // namespace platform

namespace qt {

// The part of a photograph `source` that a card of the shape `aspect` (width
// over height) shows. A photograph taller than the card keeps its top, where
// the level itself lies (the camera looks at the level from beyond its far
// end, so its first lines are at the top of the screen and the next level
// fills the bottom); a wider one keeps its middle. The whole photograph for a
// shape that is not positive.
platform::Rect CardCrop(platform::Rect source, float aspect);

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
    // The level is open and its photograph is still being decoded.
    bool m_PhotoPending = false;

    // A sprite showing the part of `photo` that fits the shape of `photoImage`: the
    // photographs are taken of an upright screen, the cards are wider than
    // tall, and a whole photograph squeezed into one would look flattened.
    // Kept by the slot and made again only when the photograph changes.
    platform::Sprite* CardPhoto(platform::Sprite& photo);

  private:
    std::unique_ptr<platform::Sprite> m_CardPhoto;
    platform::Ref<platform::Sprite> m_CardPhotoSource;
};

}  // namespace qt
