#pragma once

#include <memory>
#include <vector>

#include "platform/render/render_texture.h"

namespace platform {

// The engine's pool of temporary render targets. Released targets wait to be
// handed out again for the same description; ones nobody asked for during a
// while of frames are dropped, so a change of screen size does not pile up
// targets. In steady play nothing is allocated.
class RenderTexturePool {
  public:
    static constexpr int kIdleFramesBeforeDrop = 15;

    RenderTexturePool() = default;
    ~RenderTexturePool();
    RenderTexturePool(const RenderTexturePool&) = delete;
    RenderTexturePool& operator=(const RenderTexturePool&) = delete;

    RenderTexture* Get(const RenderTextureDescriptor& descriptor);
    // False (and nothing changes) for a target this pool did not hand out or
    // that was already released.
    bool Release(RenderTexture* texture);
    // Once a frame: ages the idle targets and drops the old ones.
    void EndFrame();
    // Drops every target, handed out or not.
    void Clear();

    // Handed out and not yet released.
    int liveCount() const { return static_cast<int>(live_.size()); }
    // Released and waiting.
    int pooledCount() const { return static_cast<int>(idle_.size()); }
    // Targets made since the pool was made (reuses do not count).
    int createdCount() const { return created_count_; }

  private:
    struct Idle {
        std::unique_ptr<RenderTexture> texture;
        int idleFrames;
    };

    std::vector<std::unique_ptr<RenderTexture>> live_;
    std::vector<Idle> idle_;
    int created_count_ = 0;
};

}  // namespace platform
