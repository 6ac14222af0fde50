#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include "platform/core/engine.h"

namespace platform {

// Reads resources ahead of need, one a frame at the end of the frame, so that
// no frame decodes many pictures at once. What is cached by its turn is
// skipped; a path with no file is dropped without a word.
class ResourcePrefetch final : public EngineSystem {
  public:
    // Queued last, or first when `soon`.
    template <class T>
    void Request(std::string_view path, bool soon = false) {
        Request(std::type_index(typeid(T)), path, soon);
    }
    void Request(std::type_index type, std::string_view path, bool soon = false);

    // Loads the next resource not cached yet; false when none was left.
    bool LoadNext();
    std::size_t queued() const { return queue_.size(); }

    // Switched off, requests are dropped and nothing is read ahead: a game that draws
    // nothing (the level checker plays hundreds of them) need not decode pictures.
    void set_enabled(bool enabled);
    bool enabled() const { return enabled_; }

    void OnFramePhase(FramePhase phase) override;

  private:
    std::deque<std::pair<std::type_index, std::string>> queue_;
    bool enabled_ = true;
};

}  // namespace platform
