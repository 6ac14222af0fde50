#pragma once

#include <string>

#include "platform/ads/advertisement.h"
#include "platform/core/component.h"

namespace qt {

// The one component that talks to the rewarded-video service: it initialises
// the service at start, answers whether a video is ready, shows one, and hands
// out the reward when the video was watched to the end.
//
// Template settings: "gameId", "testMode", and for the offline sample video
// "sampleVideoReadyAfter" and "sampleVideoSeconds" (seconds).
class AdsScript final : public platform::Component {
  public:
    static constexpr int kRewardBolts = 3;

    // Set when the component is made; nothing clears it but its own destruction.
    static AdsScript* Instance;

    ~AdsScript() override;

    void Configure(const platform::ComponentSettings& settings) override;
    void Awake() override;
    void Start() override;

    bool IsReady() const;
    void ShowAd();

    bool testMode = true;
    std::string gameId = "1234567";
    std::string placementId = "rewardedVideo";
    float sampleVideoReadyAfter = 3.0f;
    float sampleVideoSeconds = 5.0f;

  private:
    void HandleShowResult(platform::ShowResult result);
};

}  // namespace qt
