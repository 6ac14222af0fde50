#include "platform/ui/canvas_system.h"

#include <algorithm>

#include "platform/ui/canvas.h"

namespace platform {

namespace {

constexpr std::size_t kExpectedCanvases = 16;

// True when `a` is drawn below `b`.
bool DrawnBelow(const Canvas& a, const Canvas& b) {
    if (a.sortingOrder() != b.sortingOrder()) {
        return a.sortingOrder() < b.sortingOrder();
    }
    const bool aOverlay = a.renderMode() == RenderMode::ScreenSpaceOverlay;
    const bool bOverlay = b.renderMode() == RenderMode::ScreenSpaceOverlay;
    return !aOverlay && bOverlay;
}

}  // namespace

CanvasSystem::CanvasSystem() {
    canvases_.reserve(kExpectedCanvases);
    ordered_.reserve(kExpectedCanvases);
}

void CanvasSystem::Add(Canvas& canvas) {
    for (const Ref<Canvas>& known : canvases_) {
        if (known.get() == &canvas) {
            return;
        }
    }
    canvases_.emplace_back(&canvas);
}

void CanvasSystem::Remove(Canvas& canvas) {
    std::erase_if(canvases_,
                  [&canvas](const Ref<Canvas>& known) { return !known || known.get() == &canvas; });
}

void CanvasSystem::UpdatePlacements() {
    for (const Ref<Canvas>& canvas : canvases_) {
        if (canvas && canvas->isActiveAndEnabled()) {
            canvas->UpdatePlacement();
        }
    }
}

const std::vector<Canvas*>& CanvasSystem::RootCanvasesInDrawOrder() {
    ordered_.clear();
    for (const Ref<Canvas>& known : canvases_) {
        Canvas* canvas = known.get();
        if (canvas == nullptr || !canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) {
            continue;
        }
        // Insertion keeps equal canvases in the order they were enabled and
        // allocates nothing once the list has grown to its working size.
        auto place = ordered_.end();
        while (place != ordered_.begin() && DrawnBelow(*canvas, **(place - 1))) {
            --place;
        }
        ordered_.insert(place, canvas);
    }
    return ordered_;
}

void CanvasSystem::OnFramePhase(FramePhase phase) {
    // The event system places the canvases itself before it dispatches input.
    if (phase == FramePhase::Render) {
        UpdatePlacements();
    }
}

void CanvasSystem::OnShutdown() {
    canvases_.clear();
    ordered_.clear();
}

}  // namespace platform
