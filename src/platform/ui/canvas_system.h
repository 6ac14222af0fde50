#pragma once

#include <vector>

#include "platform/core/engine.h"
#include "platform/core/object.h"

namespace platform {

class Canvas;

// Keeps the enabled canvases of one engine: refreshes the placement of the
// root canvases before drawing (the event system does it again before it
// dispatches pointer events) and hands them out in draw order.
class CanvasSystem final : public EngineSystem {
  public:
    CanvasSystem();

    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);

    // Places every enabled root canvas again from the screen, scalers and cameras.
    void UpdatePlacements();

    // The enabled root canvases from the bottom of the screen stack to the top:
    // lower sorting order first; at equal order camera and world canvases go
    // below overlays, then earlier enabled below later enabled. The list is
    // rebuilt in place, so it stays valid until the next call.
    const std::vector<Canvas*>& RootCanvasesInDrawOrder();

    void OnFramePhase(FramePhase phase) override;
    void OnShutdown() override;

  private:
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Canvas*> ordered_;
};

}  // namespace platform
