/*
 * Answers the advertising calls offline through one shared instance that decides readiness and
 * refers to the last player made. IsReady needs Initialize first; after that a forced readiness
 * wins over the delay on the game clock. Show creates a player in either case and leaves it to
 * report the outcome, failure included.
 */
#include "platform/ads/sample_video_service.h"

#include "platform/ads/sample_video_player.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

#include <string>

namespace platform {

SampleVideoService& SampleVideoService::Instance() {
    static SampleVideoService service;
    return service;
}

void SampleVideoService::Initialize(std::string_view gameId, bool testMode) {
    initialized_ = true;
    game_id_.assign(gameId);
    test_mode_ = testMode;
    Log::Info("sample video service: offline, ready " + std::to_string(ready_delay_) +
              " s after start-up");
}

void SampleVideoService::SetTiming(float readyDelay, float videoSeconds) {
    // Negative and NaN values become 0, for the delay as for the length.
    ready_delay_ = readyDelay > 0.0f ? readyDelay : 0.0f;
    video_seconds_ = videoSeconds > 0.0f ? videoSeconds : 0.0f;
}

bool SampleVideoService::IsReady(std::string_view placementId) const {
    (void)placementId;
    // Comes before the forced readiness, so even Ready gives false while IsShowing holds.
    if (!initialized_ || IsShowing()) {
        return false;
    }
    switch (readiness_) {
        case Readiness::Ready:
            return true;
        case Readiness::Unready:
            return false;
        case Readiness::AfterDelay:
            break;
    }
    // The clock is read only when an engine exists. With the default delay of 3, this is false at
    // 2.9 seconds and true from 3.0.
    return Engine::HasCurrent() && Time::time() >= ready_delay_;
}

void SampleVideoService::Show(std::string_view placementId,
                              std::function<void(ShowResult)> onResult) {
    // A video that cannot play shows nothing and fails in the next frame.
    const bool ready = IsReady(placementId);
    player_ = &SampleVideoPlayer::Create(video_seconds_, std::move(onResult), ready);
}

bool SampleVideoService::IsShowing() const {
    const SampleVideoPlayer* player = player_.get();
    return player != nullptr && !player->ended();
}

float SampleVideoService::SecondsLeft() const {
    const SampleVideoPlayer* player = player_.get();
    return player != nullptr ? player->SecondsLeft() : 0.0f;
}

bool SampleVideoService::End(ShowResult result) {
    SampleVideoPlayer* player = player_.get();
    if (player == nullptr || player->ended()) {
        return false;
    }
    player->End(result);
    return true;
}

void SampleVideoService::Reset() {
    // Timing, game id and test mode keep their values, and the player gets no End call.
    initialized_ = false;
    readiness_ = Readiness::AfterDelay;
    player_ = nullptr;
}

}  // namespace platform
