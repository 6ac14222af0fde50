/*
 * Queues resource requests and, at each EndOfFrame, pops entries until one makes
 * Resources::Preload try a file. Switching it off empties the queue, so nothing old is read when
 * it is switched on again.
 */
#include "platform/core/resource_prefetch.h"

#include "platform/core/resources.h"

namespace platform {

void ResourcePrefetch::Request(std::type_index type, std::string_view path, bool soon) {
    if (!enabled_) {
        return;
    }
    if (soon) {
        queue_.emplace_front(type, std::string(path));
    } else {
        queue_.emplace_back(type, std::string(path));
    }
}

bool ResourcePrefetch::LoadNext() {
    while (!queue_.empty()) {
        const auto [type, path] = std::move(queue_.front());
        queue_.pop_front();
        // True even if the file then fails to load, so that uses up the turn too.
        if (Resources::Preload(type, path)) {
            return true;
        }
    }
    return false;
}

void ResourcePrefetch::set_enabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled_) {
        queue_.clear();
    }
}

void ResourcePrefetch::OnFramePhase(FramePhase phase) {
    if (phase == FramePhase::EndOfFrame) {
        LoadNext();
    }
}

}  // namespace platform
