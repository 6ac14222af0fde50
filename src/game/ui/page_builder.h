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
    // Refreshes one photograph from its level record. An open level's photograph
    // that has not been decoded yet is decoded now with `decodeNow` (while the
    // screen is built); otherwise the card keeps its picture and waits for it.
    static void UpdatePhoto(PhotoSlot* photoSlot, bool decodeNow = false);
    // Asks for every level's photograph to be decoded ahead of need, one a frame.
    void RequestPhotos();
    // Shows the photographs that cards wait for once they are decoded.
    void ShowArrivedPhotos();

    PhotoSlot* CreatePhoto(platform::RectTransform& parent, int levelIndex);
    // The resource path of a level's photograph.
    static void PhotoPath(int levelIndex, char (&path)[32]);

    LevelSelect& m_LevelSelect;
    platform::Ref<platform::RectTransform> m_PageTransform;
    platform::Ref<platform::Image> m_PageImage;
};

}  // namespace qt
