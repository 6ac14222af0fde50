/*
 * Gives the device interface's virtual destructor its one out-of-line definition.
 */
#include "platform/audio/audio_device.h"

namespace platform {

AudioDevice::~AudioDevice() = default;

}  // namespace platform
