/*
 * Keeps named blobs of bytes as files in one folder and replaces them so that readers see either
 * the old or the new content. Names are checked before they become paths, so a refused name never
 * reaches the file system through the read, write, move or clean-up calls. A write goes to a
 * temporary file carrying the process id, which is synced, renamed over the target and followed by
 * a sync of the folder. RemoveLeftovers later reads that id back from the file name to find
 * temporaries whose writer has gone. Failures are logged here and reported to the caller as a
 * status or false.
 */
#include "platform/prefs/file_storage.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <system_error>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/read_file.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

std::string ErrnoText(int error) {
    return std::generic_category().message(error);
}

void LogRefusedName(std::string_view action, std::string_view name) {
    Log::Error(std::string("Refused to ") + std::string(action) + " \"" + std::string(name) +
               "\": not a plain file name");
}

// A temporary file untouched for this long belongs to no write still running.
constexpr auto kLeftoverAge = std::chrono::seconds(10);

// The process id of "<name>.tmp-<pid>", or 0 for any other name.
pid_t TemporaryOwner(const std::string& fileName, const std::string& prefix) {
    // A name equal to the prefix is turned away too, since it has no digits to parse.
    if (fileName.size() <= prefix.size() || fileName.compare(0, prefix.size(), prefix) != 0) {
        return 0;
    }
    const char* first = fileName.data() + prefix.size();
    const char* last = fileName.data() + fileName.size();
    pid_t pid = 0;
    const auto [stop, error] = std::from_chars(first, last, pid);
    // The digits must reach the end of the name: with prefix "save.tmp-", "save.tmp-412" gives
    // 412, but "save.tmp-412x" stops early and gives 0.
    return error == std::errc() && stop == last && pid > 0 ? pid : 0;
}

bool ProcessRuns(pid_t pid) {
    // EPERM: it runs, under another user.
    return kill(pid, 0) == 0 || errno == EPERM;
}

}  // namespace

FileStorage::FileStorage(std::filesystem::path folder) : folder_(std::move(folder)) {
    std::signal(SIGXFSZ, SIG_IGN);
}

ReadResult FileStorage::Read(std::string_view name) {
    if (!IsPlainFileName(name)) {
        LogRefusedName("read", name);
        return {ReadStatus::Unreadable, {}};
    }
    FileRead file = ReadRegularFile(PathOf(name), kMaxReadBytes);
    switch (file.status) {
        case FileReadStatus::Missing:
            // Not logged, unlike a refused read: the caller learns from the status that there is
            // no such file.
            return {ReadStatus::Missing, {}};
        case FileReadStatus::Refused:
            Log::Error("Could not read " + Describe(name) + ": " + file.reason);
            return {ReadStatus::Unreadable, {}};
        case FileReadStatus::Read:
            break;
    }
    return {ReadStatus::Found, std::move(file.bytes)};
}

bool FileStorage::WriteAtomically(std::string_view name, std::string_view bytes) {
    if (!IsPlainFileName(name)) {
        LogRefusedName("write", name);
        return false;
    }
    if (!EnsureFolder()) {
        return false;
    }
    const fs::path target = PathOf(name);
    // Being in the same folder keeps the rename within one file system, and the process id keeps
    // two processes from writing to one temporary.
    const fs::path temporary = PathOf(std::string(name) + ".tmp-" + std::to_string(getpid()));

    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) {
        Log::Error("Could not create " + temporary.string() + ": " + ErrnoText(errno));
        return false;
    }
    // Empty content skips fwrite and still produces an empty file.
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // The order matters: fflush hands the buffered bytes to the kernel, and only then can fsync
    // put them on disk. Both come before the rename, so the target name never points at content
    // that is not yet stored.
    ok = ok && std::fflush(file) == 0 && fsync(fileno(file)) == 0;
    // Saved now because fclose and the later clean-up may change errno.
    int failure = ok ? 0 : errno;
    // Closing happens even after a failure, to release the handle; its own error counts only if
    // nothing failed earlier.
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    if (ok && std::rename(temporary.c_str(), target.c_str()) != 0) {
        ok = false;
        failure = errno;
    }
    if (!ok) {
        std::remove(temporary.c_str());
        Log::Error("Could not write " + Describe(name) + ": " + ErrnoText(failure) +
                   "; its previous content is kept");
        return false;
    }
    // A problem here only logs a warning; the new content is already in place, so the write still
    // succeeds.
    SyncFolder();
    return true;
}

bool FileStorage::MoveAside(std::string_view name, std::string_view newName) {
    if (!IsPlainFileName(name) || !IsPlainFileName(newName)) {
        LogRefusedName("move", IsPlainFileName(name) ? newName : name);
        return false;
    }
    // rename would silently replace an existing file, so the target has to be checked first.
    if (Exists(newName)) {
        Log::Error("Could not move " + Describe(name) + " to " + Describe(newName) +
                   ": the target exists");
        return false;
    }
    if (std::rename(PathOf(name).c_str(), PathOf(newName).c_str()) != 0) {
        Log::Error("Could not move " + Describe(name) + " to " + Describe(newName) + ": " +
                   ErrnoText(errno));
        return false;
    }
    SyncFolder();
    return true;
}

bool FileStorage::Exists(std::string_view name) {
    if (!IsPlainFileName(name)) {
        return false;
    }
    std::error_code error;
    // A file whose state cannot be determined counts as present, so that nothing
    // unknown is ever overwritten.
    return fs::symlink_status(PathOf(name), error).type() != fs::file_type::not_found;
}

void FileStorage::RemoveLeftovers(std::string_view name) {
    if (!IsPlainFileName(name)) {
        return;
    }
    const std::string prefix = std::string(name) + ".tmp-";
    // An empty folder path means the working directory, which has to be spelled "." to be listed.
    const fs::path folder = folder_.empty() ? fs::path(".") : folder_;
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    if (error) {
        return;  // no folder yet, nothing left behind
    }
    const auto now = fs::file_time_type::clock::now();
    for (const fs::directory_entry& entry : entries) {
        const pid_t owner = TemporaryOwner(entry.path().filename().string(), prefix);
        // This process's own temporary is skipped as it may be in use. If a dead writer's id now
        // belongs to another process, the file simply stays until a later call.
        if (owner == 0 || owner == getpid() || ProcessRuns(owner)) {
            continue;
        }
        std::error_code ignored;
        // Directories and links are left alone even when their names match.
        if (fs::symlink_status(entry.path(), ignored).type() != fs::file_type::regular) {
            continue;
        }
        std::error_code timeError;
        const fs::file_time_type written = fs::last_write_time(entry.path(), timeError);
        // A file written 4 seconds ago stays, one written 15 seconds ago goes; a time that cannot
        // be read, or lies in the future, also keeps the file.
        if (timeError || written > now - kLeftoverAge) {
            continue;
        }
        if (fs::remove(entry.path(), ignored)) {
            Log::Info("Removed " + entry.path().string() + ", left by an interrupted save");
        }
    }
}

std::string FileStorage::Describe(std::string_view name) const {
    return PathOf(name).string();
}

std::filesystem::path FileStorage::PathOf(std::string_view name) const {
    return folder_ / fs::path(std::string(name));
}

bool FileStorage::EnsureFolder() {
    if (folder_.empty()) {
        return true;
    }
    std::error_code error;
    fs::create_directories(folder_, error);
    // The error code decides, not the return value, which is also false when the folder already
    // exists.
    if (error) {
        Log::Error("Could not create the folder " + folder_.string() + ": " + error.message());
        return false;
    }
    return true;
}

void FileStorage::SyncFolder() {
    const fs::path folder = folder_.empty() ? fs::path(".") : folder_;
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (descriptor < 0) {
        Log::Warning("Could not open " + folder.string() + " to sync it: " + ErrnoText(errno));
        return;
    }
    // Some file systems cannot sync a folder (EINVAL); the rename has happened either way,
    // only its survival of a power loss is less certain.
    if (fsync(descriptor) != 0 && errno != EINVAL) {
        Log::Warning("Could not sync the folder " + folder.string() + ": " + ErrnoText(errno));
    }
    close(descriptor);
}

}  // namespace platform
