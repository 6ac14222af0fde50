#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/core/json.h"

namespace platform {

// Reads and parses a JSON data file. An unreadable file or a syntax error is
// logged with the file and the place in it, and gives nothing.
std::optional<Json> ReadJsonFile(const std::filesystem::path& file);

// Parses JSON text; `source` names it in the error line.
std::optional<Json> ParseJsonText(std::string_view text, std::string_view source);

}  // namespace platform
