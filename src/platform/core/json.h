#pragma once

// The JSON reader the engine's data files (templates, scenes, settings) use.
#include <nlohmann/json.hpp>

namespace platform {
using Json = nlohmann::json;
}
