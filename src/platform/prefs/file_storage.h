#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/prefs/storage.h"

namespace platform {

// Storage in a folder of the local file system. The folder (with its parents) is created
// on the first write, so that merely reading never leaves folders behind.
class FileStorage : public Storage {
  public:
    // Makes the process ignore SIGXFSZ, so that a write past the file size limit
    // (ulimit -f) fails with EFBIG like a full disk instead of ending the program.
    explicit FileStorage(std::filesystem::path folder);

    ReadResult Read(std::string_view name) override;
    // Writes "<name>.tmp-<pid>" beside the target, syncs it, renames it over the target
    // and syncs the folder, so that a crash or power loss leaves the old or the new file.
    bool WriteAtomically(std::string_view name, std::string_view bytes) override;
    bool MoveAside(std::string_view name, std::string_view newName) override;
    bool Exists(std::string_view name) override;
    std::string Describe(std::string_view name) const override;
    // Removes the "<name>.tmp-<pid>" files of processes that are no longer running and
    // that nothing has written for a while (a process of another PID namespace sharing
    // the folder may still be writing its own).
    void RemoveLeftovers(std::string_view name) override;

    const std::filesystem::path& folder() const { return folder_; }

  private:
    std::filesystem::path PathOf(std::string_view name) const;
    bool EnsureFolder();
    // Makes a rename or a new file in the folder durable.
    void SyncFolder();

    std::filesystem::path folder_;
};

}  // namespace platform
