#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/render/texture2d.h"

namespace qt {

// Makes the level select's photographs: captures the screen at the end of a
// frame, shrinks it to a quarter of the width and height and writes it as
// JPEG to the data folder's "/Resources/UI/Screenshot/{level}.jpg", which the
// resource loader reads before the shipped assets. It can hide the in-level
// display and the player's car for a clean picture. Nothing in the game
// starts a capture; `quarterturn --capture-photos` does.
class Screenshot final : public platform::Component {
  public:
    // JPEG quality of the photographs. At 70 a card shows no difference from the
    // lossless picture (ringing shows only at four times the size, around the
    // sign's digits), and the 24 photographs weigh a third of their PNGs.
    static constexpr int kPhotoQuality = 70;

    void Configure(const platform::ComponentSettings& settings) override;

    // Not read by the game.
    bool grab = false;

    // Starts one capture named by `levelIndex` (the level number from 1).
    void StartCapture(int levelIndex) { StartRoutine(Capture(levelIndex)); }
    void Show(bool show) { ShowUI(show); }
    // Whether a capture is still waiting for its frame.
    bool capturing() const { return capturing_; }

    static std::unique_ptr<platform::Texture2D> Scale(const platform::Texture2D& source,
                                                      int targetWidth, int targetHeight) {
        return ScaleTexture(source, targetWidth, targetHeight);
    }

  protected:
    platform::Routine Capture(int levelIndex);
    void ShowUI(bool show);
    // A copy resized by bilinear samples at the pixels' lower-left corners.
    static std::unique_ptr<platform::Texture2D> ScaleTexture(const platform::Texture2D& source,
                                                             int targetWidth, int targetHeight);

  private:
    bool capturing_ = false;
};

}  // namespace qt
