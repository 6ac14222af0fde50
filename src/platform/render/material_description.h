#pragma once

#include <memory>
#include <string_view>

#include "platform/core/json.h"
#include "platform/math/color.h"
#include "platform/render/material.h"

namespace platform {

// Materials written as data, in templates and in ".mat" files:
//
//   { "shader": "Custom/Star", "name": "Star", "color": "#FFD200",
//     "floats": { "_DissolveThreshold": 1 }, "colors": { "_TopColor": [1, 0.5, 0] },
//     "vectors": { "_Wind": [1, 0, 0, 0] }, "textures": { "_MainTex": "Textures/Numbers/0" },
//     "keywords": [ "DISSOLVE_EFFECT" ], "renderQueue": 3000, "passCount": 4 }
//
// Every field is optional ("shader" defaults to "Standard"); "passCount" sets the
// shader's. A bad field is reported with `source` and its place and skipped.
std::unique_ptr<Material> MaterialFromJson(const Json& description, std::string_view source);

// A material setting: an inline description (the new material goes into `owned`
// and is returned) or a resource path of a ".mat" file (the cached material is
// returned). Null, after reporting, for anything else.
Material* MaterialFromSetting(const Json& value, std::string_view source,
                              std::unique_ptr<Material>& owned);

// "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a] in 0..1.
bool ParseColor(const Json& value, Color& out);

}  // namespace platform
