#pragma once

#include "platform/core/json.h"

namespace runner {

// What the interface screens show, for `dump`'s "ui" section: the in-level
// display, the level-complete panel, the level select screen, the shop panels
// and the sample video service.
platform::Json UiSnapshot();

}  // namespace runner
