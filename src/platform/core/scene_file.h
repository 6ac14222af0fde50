#pragma once

#include <string>

#include "platform/core/scene.h"

namespace platform {

// A scene stored as a resource "<path>.json":
//   { "name": "Main", "roots": [ { ...object description... }, ... ] }
// Each root is described like a template (and may copy one with "template").
// All roots are built and configured before any of them wakes. The builder
// returns false, after logging why, when the file is missing or unreadable.
SceneBuilder SceneFromFile(std::string path);

}  // namespace platform
