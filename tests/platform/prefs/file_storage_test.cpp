/*
 * Exercises file storage against real temporary folders: which names it accepts, how reads report
 * their outcome, and what stays on disk when a write or move fails. Most tests arrange the folder
 * directly, call the storage, then inspect the folder again, so results are judged by the bytes
 * and names left there and not only by return values. Captured log lines show that failures are
 * reported with the path concerned.
 */
#include "platform/prefs/file_storage.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <string>

#include "testing/log_capture.h"
#include "testing/temp_folder.h"

namespace platform {
namespace {

using testing_support::FolderEntries;
using testing_support::LogCapture;
using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

// Matches the marker anywhere in a name, so the check does not depend on what follows it, such as
// a process id.
bool HasTemporaryFile(const std::filesystem::path& folder) {
    for (const std::string& name : FolderEntries(folder)) {
        if (name.find(".tmp-") != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(FileStorageTest, RefusesNamesThatLeaveItsFolder) {
    TempFolder temp;
    const std::filesystem::path folder = temp.path() / "data";
    FileStorage storage(folder);
    // This write also creates the folder, and gives the moves below an existing source, so that
    // only the bad name can make them fail.
    ASSERT_TRUE(storage.WriteAtomically("prefs.json", "{}"));
    WriteFile(temp.path() / "outside.json", "outside");

    for (const char* name :
         {"../outside.json", "..", ".", "", "sub/prefs.json", "/tmp/x.json", "sub\\prefs.json"}) {
        SCOPED_TRACE(name);
        // A new capture per name makes each one produce its own error instead of passing on an
        // earlier one's.
        LogCapture log;
        EXPECT_EQ(storage.Read(name).status, ReadStatus::Unreadable);
        EXPECT_FALSE(storage.Exists(name));
        EXPECT_FALSE(storage.WriteAtomically(name, "overwritten"));
        // The name is tried as destination and then as source, as either could reach outside the
        // folder.
        EXPECT_FALSE(storage.MoveAside("prefs.json", name));
        EXPECT_FALSE(storage.MoveAside(name, "moved.json"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "not a plain file name"));
    }
    EXPECT_EQ(ReadFile(temp.path() / "outside.json"), "outside");
    EXPECT_EQ(ReadFile(folder / "prefs.json"), "{}");
    // Neither a moved file nor a temporary one may remain after the refusals.
    EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"prefs.json"});
    EXPECT_EQ(FolderEntries(temp.path()), (std::vector<std::string>{"data", "outside.json"}));
}

TEST(FileStorageTest, ReadTellsMissingFromUnreadable) {
    TempFolder temp;
    FileStorage storage(temp.path());

    EXPECT_EQ(storage.Read("absent.json").status, ReadStatus::Missing);
    EXPECT_FALSE(storage.Exists("absent.json"));

    // A directory under that name exists but has no bytes to read, which must not be mistaken for
    // a missing file.
    std::filesystem::create_directory(temp.path() / "folder.json");
    LogCapture log;
    EXPECT_EQ(storage.Read("folder.json").status, ReadStatus::Unreadable);
    EXPECT_TRUE(log.Contains(LogLevel::Error, (temp.path() / "folder.json").string()));

    // The length is given because the text holds a zero byte: without it the string would end
    // after the 6 characters of "binary".
    const std::string bytes("binary\0\xff\n bytes", 15);
    WriteFile(temp.path() / "present.bin", bytes);
    const ReadResult present = storage.Read("present.bin");
    EXPECT_EQ(present.status, ReadStatus::Found);
    EXPECT_EQ(present.bytes, bytes);
    EXPECT_TRUE(storage.Exists("present.bin"));
}

TEST(FileStorageTest, MissingFolderIsOnlyCreatedByAWrite) {
    TempFolder temp;
    const std::filesystem::path folder = temp.path() / "a" / "b" / "quarterturn";
    FileStorage storage(folder);

    EXPECT_EQ(storage.Read("prefs.json").status, ReadStatus::Missing);
    // Not even the topmost missing parent may appear after a read.
    EXPECT_FALSE(std::filesystem::exists(temp.path() / "a"));

    ASSERT_TRUE(storage.WriteAtomically("prefs.json", "first"));
    ASSERT_TRUE(storage.WriteAtomically("prefs.json", "second, longer than the first"));
    EXPECT_EQ(ReadFile(folder / "prefs.json"), "second, longer than the first");
    ASSERT_TRUE(storage.WriteAtomically("prefs.json", ""));
    // An empty file counts as found with no bytes, which differs from a missing one.
    EXPECT_EQ(storage.Read("prefs.json").status, ReadStatus::Found);
    EXPECT_EQ(storage.Read("prefs.json").bytes, "");
    EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"prefs.json"});
    EXPECT_EQ(storage.Describe("prefs.json"), (folder / "prefs.json").string());
}

TEST(FileStorageTest, FailedWriteRemovesItsTemporaryFile) {
    TempFolder temp;
    FileStorage storage(temp.path());
    // A folder in the target's place makes the final rename fail.
    std::filesystem::create_directories(temp.path() / "prefs.json" / "inside");

    LogCapture log;
    EXPECT_FALSE(storage.WriteAtomically("prefs.json", "new"));
    // The new bytes were already in a temporary file when the rename failed, so the failure path
    // has to delete it.
    EXPECT_FALSE(HasTemporaryFile(temp.path()));
    EXPECT_TRUE(std::filesystem::is_directory(temp.path() / "prefs.json" / "inside"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, (temp.path() / "prefs.json").string()));
}

// A write past the process's file size limit (ulimit -f) fails like a full disk: logged,
// the old file kept, the program running.
TEST(FileStorageTest, AWritePastTheFileSizeLimitFailsAndKeepsTheOldFile) {
    TempFolder temp;
    FileStorage storage(temp.path());
    ASSERT_TRUE(storage.WriteAtomically("prefs.json", "old"));

    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit small = previous;
    // Only the soft limit is lowered. The hard limit stays, which lets the process raise the soft
    // one back afterwards.
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    LogCapture log;
    // 65536 bytes against a limit of 64. The result is kept and checked later, so the limit is
    // restored before the test does anything else. Crossing the limit raises SIGXFSZ, whose
    // default action ends the process, so the write has to survive that too.
    const bool written = storage.WriteAtomically("prefs.json", std::string(64 * 1024, 'x'));
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &previous), 0);

    EXPECT_FALSE(written);
    EXPECT_EQ(ReadFile(temp.path() / "prefs.json"), "old");
    EXPECT_FALSE(HasTemporaryFile(temp.path()));
    EXPECT_TRUE(log.Contains(
        LogLevel::Error,
        (temp.path() / "prefs.json").string() + ": File too large; its previous content is kept"));
}

TEST(FileStorageTest, WriteFailsWhenTheFolderCannotBeMade) {
    TempFolder temp;
    WriteFile(temp.path() / "plain-file", "in the way");
    // The parent is a regular file, so no directory can be created below it.
    FileStorage storage(temp.path() / "plain-file" / "quarterturn");

    LogCapture log;
    EXPECT_FALSE(storage.WriteAtomically("prefs.json", "{}"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "plain-file"));
    EXPECT_EQ(ReadFile(temp.path() / "plain-file"), "in the way");
}

TEST(FileStorageTest, MoveAsideNeverReplacesAFile) {
    TempFolder temp;
    FileStorage storage(temp.path());
    WriteFile(temp.path() / "prefs.json", "current");
    WriteFile(temp.path() / "prefs.json.corrupt-1", "older");

    LogCapture log;
    // A plain POSIX rename would silently replace the older file; here both must keep their
    // content.
    EXPECT_FALSE(storage.MoveAside("prefs.json", "prefs.json.corrupt-1"));
    EXPECT_EQ(ReadFile(temp.path() / "prefs.json"), "current");
    EXPECT_EQ(ReadFile(temp.path() / "prefs.json.corrupt-1"), "older");

    EXPECT_TRUE(storage.MoveAside("prefs.json", "prefs.json.corrupt-2"));
    EXPECT_FALSE(storage.Exists("prefs.json"));
    EXPECT_EQ(ReadFile(temp.path() / "prefs.json.corrupt-2"), "current");

    // The source went away with the previous move, so this fails and leaves no empty target
    // behind.
    EXPECT_FALSE(storage.MoveAside("prefs.json", "prefs.json.corrupt-3"));
    EXPECT_FALSE(storage.Exists("prefs.json.corrupt-3"));
}

}  // namespace
}  // namespace platform
