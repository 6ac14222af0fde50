#include "platform/prefs/file_storage.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>
#include <utility>

#include "platform/core/log.h"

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

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

FileStorage::FileStorage(std::filesystem::path folder) : folder_(std::move(folder)) {}

ReadResult FileStorage::Read(std::string_view name) {
    if (!IsPlainFileName(name)) {
        LogRefusedName("read", name);
        return {ReadStatus::Unreadable, {}};
    }
    const fs::path path = PathOf(name);
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (status.type() == fs::file_type::not_found) {
        return {ReadStatus::Missing, {}};
    }
    if (error) {
        Log::Error("Could not read " + Describe(name) + ": " + error.message());
        return {ReadStatus::Unreadable, {}};
    }
    if (!fs::is_regular_file(status)) {
        Log::Error("Could not read " + Describe(name) + ": not a regular file");
        return {ReadStatus::Unreadable, {}};
    }

    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        const int openError = errno;
        if (openError == ENOENT) {
            return {ReadStatus::Missing, {}};
        }
        Log::Error("Could not open " + Describe(name) + ": " + ErrnoText(openError));
        return {ReadStatus::Unreadable, {}};
    }
    ReadResult result{ReadStatus::Found, {}};
    char buffer[16 * 1024];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        result.bytes.append(buffer, count);
    }
    if (std::ferror(file.get())) {
        Log::Error("Could not read " + Describe(name) + ": " + ErrnoText(errno));
        return {ReadStatus::Unreadable, {}};
    }
    return result;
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
    const fs::path temporary = PathOf(std::string(name) + ".tmp-" + std::to_string(getpid()));

    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) {
        Log::Error("Could not create " + temporary.string() + ": " + ErrnoText(errno));
        return false;
    }
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    ok = ok && std::fflush(file) == 0 && fsync(fileno(file)) == 0;
    int failure = ok ? 0 : errno;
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
    SyncFolder();
    return true;
}

bool FileStorage::MoveAside(std::string_view name, std::string_view newName) {
    if (!IsPlainFileName(name) || !IsPlainFileName(newName)) {
        LogRefusedName("move", IsPlainFileName(name) ? newName : name);
        return false;
    }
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
