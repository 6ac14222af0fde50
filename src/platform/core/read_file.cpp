/*
 * Reads a whole file into memory under a size limit and reports failure as a status with a reason
 * instead of throwing its own errors. The file is opened first, and its kind and size are then
 * taken from the open descriptor. The reasons are sentence parts starting with "it", ready to
 * follow a file name in a log line.
 */
#include "platform/core/read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>

namespace platform {
namespace {

std::string ErrnoText(int error) {
    return std::generic_category().message(error);
}

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a FIFO";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "not a regular file";
}

std::string TooLarge(std::size_t maxBytes) {
    return "it is larger than " + std::to_string(maxBytes) + " bytes";
}

// Owns the descriptor, so that every return below closes it. Copying is disabled because two
// owners would close the same number twice.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

}  // namespace

FileRead ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
    // Opening without blocking keeps a FIFO with no writer from holding the game; what was
    // opened is then checked, not the name, so that nothing can be swapped in between.
    Descriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0) {
        // Saved at once, since later calls may overwrite errno.
        const int error = errno;
        if (error == ENOENT) {
            return {FileReadStatus::Missing, {}, "it does not exist"};
        }
        return {FileReadStatus::Refused, {}, "it could not be opened: " + ErrnoText(error)};
    }
    struct stat status {};
    if (fstat(file.get(), &status) != 0) {
        return {FileReadStatus::Refused, {}, "it could not be examined: " + ErrnoText(errno)};
    }
    if (!S_ISREG(status.st_mode)) {
        return {FileReadStatus::Refused, {}, std::string("it is ") + KindOf(status.st_mode)};
    }
    // Refuses early, before any memory is reserved for the content.
    if (static_cast<std::uintmax_t>(status.st_size) > maxBytes) {
        return {FileReadStatus::Refused, {}, TooLarge(maxBytes)};
    }
    FileRead result{FileReadStatus::Read, {}, {}};
    result.bytes.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[16 * 1024];
    for (;;) {
        const ssize_t count = read(file.get(), buffer, sizeof buffer);
        if (count == 0) {
            break;
        }
        if (count < 0) {
            // A signal interrupted the read before any data arrived, so it is simply tried again.
            if (errno == EINTR) {
                continue;
            }
            return {FileReadStatus::Refused, {}, "it could not be read: " + ErrnoText(errno)};
        }
        // Checked again while reading, as the file may have grown since fstat. With a limit of 100
        // and 60 bytes held, a block of 50 is refused; no partial content is returned.
        if (result.bytes.size() + static_cast<std::size_t>(count) > maxBytes) {
            return {FileReadStatus::Refused, {}, TooLarge(maxBytes)};
        }
        result.bytes.append(buffer, static_cast<std::size_t>(count));
    }
    return result;
}

}  // namespace platform
