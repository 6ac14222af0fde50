#pragma once

#include "platform/core/object.h"

namespace platform {
class Image;
class RectTransform;
}  // namespace platform

namespace qt {

class LevelSelect;
class PhotoSlot;

// Makes the level select pages: the template page and two copies beside it,
// each with eight photographs in two columns and four rows.
class PageBuilder {
  public:
    explicit PageBuilder(LevelSelect& levelSelect) : m_LevelSelect(levelSelect) {}

    void Init();
    void Rebuild();
    // Refreshes every photograph of every page.
    void UpdatePages();
    // Refreshes one photograph from its level record.
    static void UpdatePhoto(PhotoSlot* photoSlot);

    PhotoSlot* CreatePhoto(platform::RectTransform& parent, int levelIndex);

    LevelSelect& m_LevelSelect;
    platform::Ref<platform::RectTransform> m_PageTransform;
    platform::Ref<platform::Image> m_PageImage;
};

}  // namespace qt
