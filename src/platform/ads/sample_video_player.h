#pragma once

#include <functional>

#include "platform/ads/advertisement.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {

class Image;
class Text;

// The canvas of one sample video, made in code on a root object of its own:
// "Sample video", the seconds left, a progress bar and a close button over a
// dark full screen that keeps touches from the screens below.
class SampleVideoPlayer final : public Component {
  public:
    static constexpr int kSortingOrder = 1000;
    // The close button takes no tap pressed before the video has shown this long, so
    // a second tap on the button that opened the video does not close it at once.
    static constexpr float kCloseAfterSeconds = 1.5f;

    // Builds the canvas and starts counting down; without `show`, nothing is
    // built and the video fails at once.
    static SampleVideoPlayer& Create(float seconds, std::function<void(ShowResult)> onResult,
                                     bool show = true);

    void Update() override;

    float SecondsLeft() const;
    bool ended() const { return ended_; }
    // Ends the video now; the result is handed over in the next frame.
    void End(ShowResult result);

    // Seconds the video has been on the screen.
    float SecondsShown() const { return elapsed_; }

  private:
    void Build();
    // The close button's tap: a skip, when its press came late enough.
    void OnClose();

    float length_ = 5.0f;
    float elapsed_ = 0.0f;
    bool ended_ = false;
    bool delivered_ = false;
    int ended_frame_ = 0;
    ShowResult result_ = ShowResult::Failed;
    std::function<void(ShowResult)> on_result_;
    Ref<Image> bar_;
    Ref<Text> countdown_;
    int shown_seconds_ = -1;
    // Whether the close button's current press began once it could be taken.
    bool close_press_taken_ = false;
    friend class CloseButtonPress;
};

}  // namespace platform
