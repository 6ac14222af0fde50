#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/ads/advertisement.h"
#include "platform/core/object.h"

namespace platform {

class GameObject;
class SampleVideoPlayer;

// The offline rewarded video: no network, no real advertisement. It is ready
// `readyDelay` seconds of game time after start-up and shows a full-screen
// canvas saying "Sample video" that counts down `videoSeconds` with a progress
// bar; its close button ends the video early, which is a skip. Results are
// handed to the caller in the frame after the video ended.
//
// Scripts and tests may force the readiness and end a showing video with any
// result (the runner's `ads` command).
class SampleVideoService final : public AdvertisingService {
  public:
    static SampleVideoService& Instance();

    bool IsSupported() const override { return true; }
    void Initialize(std::string_view gameId, bool testMode) override;
    bool IsInitialized() const override { return initialized_; }
    bool IsReady(std::string_view placementId) const override;
    void Show(std::string_view placementId, std::function<void(ShowResult)> onResult) override;

    enum class Readiness { AfterDelay, Ready, Unready };
    void SetReadiness(Readiness readiness) { readiness_ = readiness; }
    void SetTiming(float readyDelay, float videoSeconds);
    float readyDelay() const { return ready_delay_; }
    float videoSeconds() const { return video_seconds_; }

    bool IsShowing() const;
    // Seconds left of the video showing, 0 when none shows.
    float SecondsLeft() const;
    // Ends the video showing with `result`; false when none shows.
    bool End(ShowResult result);

    // Forgets readiness overrides and any showing video (a new engine starts).
    void Reset();

    const std::string& gameId() const { return game_id_; }
    bool testMode() const { return test_mode_; }

  private:
    bool initialized_ = false;
    std::string game_id_;
    bool test_mode_ = true;
    Readiness readiness_ = Readiness::AfterDelay;
    float ready_delay_ = 3.0f;
    float video_seconds_ = 5.0f;
    Ref<SampleVideoPlayer> player_;
};

}  // namespace platform
