#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace platform {

// One running game owns a data folder: a second one on the same folder would store its own
// older progress over the first's when it quits. The lock is an advisory lock (flock) on
// "<folder>/prefs.json.lock", held while this object lives; the system lets go of it
// when the process ends however it ends, so a crashed game leaves no lock behind.
class DataFolderLock {
  public:
    enum class Outcome {
        Taken,
        // Another process holds the folder.
        HeldElsewhere,
        // No lock could be made (a read-only folder): nothing is known about others.
        Unavailable,
    };

    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Creates the folder when it is missing and takes its lock without waiting. The lock
    // on success, else null with the outcome and, for Unavailable, why.
    static std::unique_ptr<DataFolderLock> Take(const std::filesystem::path& folder,
                                                Outcome& outcome, std::string& why);

    static constexpr const char* kFileName = "prefs.json.lock";

  private:
    explicit DataFolderLock(int descriptor) : descriptor_(descriptor) {}

    int descriptor_;
};

}  // namespace platform
