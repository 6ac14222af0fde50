/*
 * Moves render targets between a list in use and an idle list, making a new one only when no idle
 * target has the wanted description. The pool owns the textures in both lists, so callers hold
 * plain pointers, which Clear invalidates even for targets still in use.
 */
#include "platform/render/render_texture_pool.h"

#include <algorithm>

namespace platform {

RenderTexturePool::~RenderTexturePool() = default;

RenderTexture* RenderTexturePool::Get(const RenderTextureDescriptor& wanted) {
    RenderTextureDescriptor descriptor = wanted;
    // Clamped as the RenderTexture constructor does it. A request with antiAliasing 0 would
    // otherwise never match the stored 1 and would make a new target each time.
    descriptor.width = std::max(descriptor.width, 0);
    descriptor.height = std::max(descriptor.height, 0);
    descriptor.antiAliasing = std::max(descriptor.antiAliasing, 1);
    auto match = std::find_if(idle_.begin(), idle_.end(), [&descriptor](const Idle& idle) {
        return idle.texture->descriptor() == descriptor;
    });
    if (match != idle_.end()) {
        live_.push_back(std::move(match->texture));
        // Order of the idle list does not matter: swap the hole to the end.
        *match = std::move(idle_.back());
        idle_.pop_back();
        return live_.back().get();
    }
    auto made = std::make_unique<RenderTexture>(descriptor);
    made->temporary_ = true;
    made->set_name("TempBuffer");
    made->Create();
    ++created_count_;
    live_.push_back(std::move(made));
    return live_.back().get();
}

bool RenderTexturePool::Release(RenderTexture* texture) {
    auto match = std::find_if(live_.begin(), live_.end(),
                              [texture](const auto& live) { return live.get() == texture; });
    if (match == live_.end()) {
        return false;
    }
    idle_.push_back({std::move(*match), 0});
    *match = std::move(live_.back());
    live_.pop_back();
    return true;
}

void RenderTexturePool::EndFrame() {
    for (std::size_t i = 0; i < idle_.size();) {
        // A target released with a count of 0 is kept through the 15th call and dropped on the
        // 16th. The index stays put after a drop, as the entry moved in has not been aged yet.
        if (++idle_[i].idleFrames > kIdleFramesBeforeDrop) {
            idle_[i] = std::move(idle_.back());
            idle_.pop_back();
        } else {
            ++i;
        }
    }
}

void RenderTexturePool::Clear() {
    live_.clear();
    idle_.clear();
}

}  // namespace platform
