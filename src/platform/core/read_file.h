#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace platform {

// What reading a file from outside the program found.
enum class FileReadStatus { Read, Missing, Refused };

struct FileRead {
    FileReadStatus status = FileReadStatus::Missing;
    std::string bytes;   // the whole content when Read
    std::string reason;  // why it was refused, for a log line
};

// Reads a file only when it is a regular file (a link is followed) of at most `maxBytes`
// bytes. A folder, a FIFO, a device or a file that grows past the limit while it is read
// is refused without reading more than `maxBytes` + 1 bytes of it, and never blocks.
FileRead ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes);

}  // namespace platform
