#pragma once

#include <functional>
#include <string_view>

namespace platform {

// How a shown advertisement ended.
enum class ShowResult { Failed, Skipped, Finished };

const char* ToString(ShowResult result);

// A rewarded-video service. Everything runs on the main thread: a service
// whose own callbacks arrive elsewhere hands them over before calling back.
class AdvertisingService {
  public:
    virtual ~AdvertisingService() = default;

    // Whether the service can run on this device at all.
    virtual bool IsSupported() const = 0;
    virtual void Initialize(std::string_view gameId, bool testMode) = 0;
    virtual bool IsInitialized() const = 0;
    // Whether a video for the placement can be shown now.
    virtual bool IsReady(std::string_view placementId) const = 0;
    // Shows the placement's video; `onResult` runs once, in a later frame, on
    // the main thread. A placement that is not ready reports Failed.
    virtual void Show(std::string_view placementId, std::function<void(ShowResult)> onResult) = 0;
};

// The service the game talks to: the one installed, or else the built-in
// sample video service (SampleVideoService), which works offline.
namespace Advertisement {
AdvertisingService& Current();
// Installs a service (null goes back to the sample one); the caller keeps it alive.
void Install(AdvertisingService* service);
}  // namespace Advertisement

}  // namespace platform
