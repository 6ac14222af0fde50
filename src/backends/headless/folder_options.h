#pragma once

#include <string>
#include <string_view>

namespace headless {

// What is wrong with the folder an option names, or empty when nothing is: "--data-dir"
// and "--levels" refuse an empty name (which would quietly mean the default folder), and
// "--levels" a folder that does not exist, since it would give 24 empty levels. A data
// folder that does not exist yet is created by the first save. Other flags: empty.
std::string FolderOptionFault(std::string_view flag, const std::string& value);

}  // namespace headless
