#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// What a read found: the file's bytes, no file at all, or a file that exists but
// could not be read (which callers must not mistake for a fresh start).
enum class ReadStatus { Found, Missing, Unreadable };

struct ReadResult {
    ReadStatus status = ReadStatus::Missing;
    std::string bytes;  // the whole content when status is Found, empty otherwise
};

// The place where the game keeps its files: a folder on desktop, browser storage on the
// web. Names are plain file names inside that place; a name that could reach outside it
// (see IsPlainFileName) is refused by every operation.
class Storage {
  public:
    // The largest file Read returns; a larger one is Unreadable.
    static constexpr std::size_t kMaxReadBytes = 1024 * 1024;

    virtual ~Storage();

    // Only a regular file of at most kMaxReadBytes is Found; anything else that exists
    // (a folder, a FIFO, a device, a larger file) is Unreadable.
    virtual ReadResult Read(std::string_view name) = 0;
    // Replaces the file as a whole: a reader sees either the old bytes or the new ones,
    // and on failure the old bytes stay.
    virtual bool WriteAtomically(std::string_view name, std::string_view bytes) = 0;
    // Renames a file within the storage; refuses to replace an existing newName.
    virtual bool MoveAside(std::string_view name, std::string_view newName) = 0;
    virtual bool Exists(std::string_view name) = 0;
    // A human-readable location of the file, for log lines.
    virtual std::string Describe(std::string_view name) const = 0;
    // Removes what interrupted writes of `name` left behind, never a write still running.
    virtual void RemoveLeftovers(std::string_view name);
};

// True for a non-empty name without path separators that is neither "." nor "..".
bool IsPlainFileName(std::string_view name);

}  // namespace platform
