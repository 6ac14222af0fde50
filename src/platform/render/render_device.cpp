#include "platform/render/render_device.h"

namespace platform {

RenderDevice::~RenderDevice() = default;

}  // namespace platform
