#pragma once

#include <string>
#include <string_view>

#include "platform/core/component_settings.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace platform {

// Reports a setting this module could not use, in the wording the settings
// reader itself uses.
inline void WarnSetting(const ComponentSettings& settings, std::string_view key,
                        std::string_view expected) {
    std::string line = settings.source();
    line += ": object \"";
    line += settings.owner().name();
    line += "\": setting \"";
    line += key;
    line += "\" should be ";
    line += expected;
    line += "; using the default";
    Log::Warning(line);
}

}  // namespace platform
