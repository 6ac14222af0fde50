/*
 * Keeps one pointer to the installed advertising service and falls back to the sample one while it
 * is null. Current reads the pointer on every call, so a reference obtained earlier does not
 * follow a later Install.
 */
#include "platform/ads/advertisement.h"

#include "platform/ads/sample_video_service.h"

namespace platform {

namespace {
AdvertisingService* installed = nullptr;
}  // namespace

const char* ToString(ShowResult result) {
    switch (result) {
        case ShowResult::Failed:
            return "failed";
        case ShowResult::Skipped:
            return "skipped";
        case ShowResult::Finished:
            return "finished";
    }
    // Reached only by a value outside the enum, which is reported as a failure.
    return "failed";
}

AdvertisingService& Advertisement::Current() {
    return installed != nullptr ? *installed : SampleVideoService::Instance();
}

void Advertisement::Install(AdvertisingService* service) {
    installed = service;
}

}  // namespace platform
