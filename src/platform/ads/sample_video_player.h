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

    // Builds the canvas and starts counting down; without `show`, nothing is
    // built and the video fails at once.
    static SampleVideoPlayer& Create(float seconds, std::function<void(ShowResult)> onResult,
                                     bool show = true);

    void Update() override;

    float SecondsLeft() const;
    bool ended() const { return ended_; }
    // Ends the video now; the result is handed over in the next frame.
    void End(ShowResult result);

  private:
    void Build();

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
};

}  // namespace platform
