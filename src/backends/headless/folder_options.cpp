/*
 * Checks the value of a folder option before it is used and returns the first fault as a message
 * ready to show.
 */
#include "backends/headless/folder_options.h"

#include <filesystem>
#include <system_error>

#include "platform/core/log.h"

namespace headless {

std::string FolderOptionFault(std::string_view flag, const std::string& value) {
    if (flag != "--data-dir" && flag != "--levels") {
        return {};
    }
    const std::string shown = "'" + platform::EscapeControlCharacters(value) + "'";
    if (value.empty()) {
        return std::string(flag) + " needs a folder, not an empty name";
    }
    if (flag == "--levels") {
        std::error_code error;
        const std::filesystem::file_status status = std::filesystem::status(value, error);
        // Tested before the error code, which may be set for a missing path as well and would give
        // the vaguer message. The status follows symbolic links, so a link to a folder passes.
        if (status.type() == std::filesystem::file_type::not_found) {
            return "--levels: no folder " + shown;
        }
        if (error) {
            return "--levels: cannot use " + shown + ": " + error.message();
        }
        if (status.type() != std::filesystem::file_type::directory) {
            return "--levels: " + shown + " is not a folder";
        }
    }
    return {};
}

}  // namespace headless
