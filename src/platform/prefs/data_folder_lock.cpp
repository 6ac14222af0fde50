/*
 * Claims a data folder by holding an exclusive flock on a file inside it for as long as the
 * returned object keeps the descriptor open. Failures return null, with any opened descriptor
 * closed again.
 */
#include "platform/prefs/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace platform {

DataFolderLock::~DataFolderLock() {
    // Closing the descriptor lets go of the flock; the lock file itself stays in the folder.
    close(descriptor_);
}

std::unique_ptr<DataFolderLock> DataFolderLock::Take(const std::filesystem::path& folder,
                                                     Outcome& outcome, std::string& why) {
    outcome = Outcome::Unavailable;
    std::error_code error;
    // An empty folder means the working directory: there is nothing to create.
    if (!folder.empty()) {
        std::filesystem::create_directories(folder, error);
        if (error) {
            why = "could not create the folder " + folder.string() + ": " + error.message();
            return nullptr;
        }
    }
    const std::filesystem::path file = folder / kFileName;
    const int descriptor = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0600);
    if (descriptor < 0) {
        why = "could not open " + file.string() + ": " + std::generic_category().message(errno);
        return nullptr;
    }
    while (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once, because close below may overwrite errno.
        const int failure = errno;
        if (failure == EINTR) {
            continue;
        }
        close(descriptor);
        if (failure == EWOULDBLOCK) {
            outcome = Outcome::HeldElsewhere;
        } else {
            why =
                "could not lock " + file.string() + ": " + std::generic_category().message(failure);
        }
        return nullptr;
    }
    outcome = Outcome::Taken;
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(descriptor));
}

}  // namespace platform
