#include "platform/render/render_device.h"

namespace platform {

RenderDevice::~RenderDevice() = default;

void RenderDevice::CopyDepth(const Camera& /*camera*/, RenderTexture* /*from*/,
                             RenderTexture& /*depthTexture*/) {}

}  // namespace platform
