/*
 * Holds Storage's do-nothing cleanup default and the plain-name test.
 */
#include "platform/prefs/storage.h"

namespace platform {

Storage::~Storage() = default;

void Storage::RemoveLeftovers(std::string_view) {}

bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    // The explicit length 3 keeps the null character in the set.
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

}  // namespace platform
