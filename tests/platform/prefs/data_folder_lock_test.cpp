#include "platform/prefs/data_folder_lock.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "testing/temp_folder.h"

namespace platform {
namespace {

using Outcome = DataFolderLock::Outcome;
using testing_support::TempFolder;

// A process of its own that takes the folder's lock, says so on a pipe and then holds it
// until it is killed.
pid_t HoldInAnotherProcess(const std::filesystem::path& folder) {
    int ready[2];
    if (pipe(ready) != 0) {
        return -1;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(ready[0]);
        Outcome outcome{};
        std::string why;
        const std::unique_ptr<DataFolderLock> lock = DataFolderLock::Take(folder, outcome, why);
        const char taken = lock ? 'y' : 'n';
        static_cast<void>(write(ready[1], &taken, 1));
        for (;;) {
            pause();
        }
    }
    close(ready[1]);
    char taken = 'n';
    const bool told = read(ready[0], &taken, 1) == 1 && taken == 'y';
    close(ready[0]);
    return told ? child : -1;
}

TEST(DataFolderLockTest, OneProcessOwnsAFolderAndACrashLeavesNoLockBehind) {
    TempFolder temp;
    const std::filesystem::path folder = temp.path() / "new" / "data";
    const pid_t other = HoldInAnotherProcess(folder);
    ASSERT_GT(other, 0);
    EXPECT_TRUE(std::filesystem::is_directory(folder));

    Outcome outcome{};
    std::string why;
    EXPECT_EQ(DataFolderLock::Take(folder, outcome, why), nullptr);
    EXPECT_EQ(outcome, Outcome::HeldElsewhere);

    // Killed as a crash would end it: the system lets go of its lock.
    ASSERT_EQ(kill(other, SIGKILL), 0);
    ASSERT_EQ(waitpid(other, nullptr, 0), other);
    std::unique_ptr<DataFolderLock> lock = DataFolderLock::Take(folder, outcome, why);
    ASSERT_NE(lock, nullptr) << why;
    EXPECT_EQ(outcome, Outcome::Taken);

    // Held here, it is held against other processes, and free again once it goes.
    const pid_t refused = fork();
    if (refused == 0) {
        Outcome seen{};
        std::string ignored;
        const bool held = DataFolderLock::Take(folder, seen, ignored) == nullptr &&
                          seen == Outcome::HeldElsewhere;
        _exit(held ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(refused, &status, 0), refused);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    lock.reset();
    EXPECT_NE(DataFolderLock::Take(folder, outcome, why), nullptr);
}

TEST(DataFolderLockTest, AFolderThatCannotBeMadeIsUnavailableWithTheReason) {
    TempFolder temp;
    testing_support::WriteFile(temp.path() / "file", "");
    Outcome outcome{};
    std::string why;
    EXPECT_EQ(DataFolderLock::Take(temp.path() / "file" / "data", outcome, why), nullptr);
    EXPECT_EQ(outcome, Outcome::Unavailable);
    EXPECT_NE(why.find((temp.path() / "file" / "data").string()), std::string::npos) << why;
}

}  // namespace
}  // namespace platform
