/*
 * Runs a settings store against real files in a temporary folder. A typical test sets values,
 * saves, and then loads the folder into a second store, so it checks what reached the disk and not
 * what memory still holds. The fixture supplies the folder, a storage over it and a helper that
 * stands for the next start. Bad input is written straight to disk, past the store, and a log
 * capture created just before the step under test shows what was reported. Where a write or a move
 * has to fail, a wrapper storage between the store and the files refuses it on demand.
 */
#include "platform/prefs/settings_store.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/prefs/file_storage.h"
#include "testing/log_capture.h"
#include "testing/temp_folder.h"

namespace platform {
namespace {

using testing_support::FolderEntries;
using testing_support::LogCapture;
using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

// A file storage whose writes or moves can be made to fail, as a full disk or a
// storage quota would.
class FailingStorage : public Storage {
  public:
    // Only a reference is kept, so the wrapped storage must outlive this object; the tests declare
    // it first.
    explicit FailingStorage(Storage& inner) : inner_(inner) {}

    ReadResult Read(std::string_view name) override { return inner_.Read(name); }
    bool WriteAtomically(std::string_view name, std::string_view bytes) override {
        // The flag is tested before the inner call, so a refused write never reaches the disk and
        // the folder stays exactly as it was.
        return !failWrites && inner_.WriteAtomically(name, bytes);
    }
    bool MoveAside(std::string_view name, std::string_view newName) override {
        return !failMoves && inner_.MoveAside(name, newName);
    }
    bool Exists(std::string_view name) override { return inner_.Exists(name); }
    std::string Describe(std::string_view name) const override { return inner_.Describe(name); }

    // The two flags are independent and can be flipped between calls, so one test can load
    // normally, refuse one save and let the next one through.
    bool failWrites = false;
    bool failMoves = false;

  private:
    Storage& inner_;
};

class SettingsStoreTest : public ::testing::Test {
  protected:
    std::filesystem::path PrefsPath() const { return temp_.path() / "prefs.json"; }
    std::string PrefsText() const { return ReadFile(PrefsPath()); }

    // What a fresh start of the game would read from the folder.
    SettingsStore Reloaded() {
        // Loading can change the folder: it moves a refused file aside and removes stale temporary
        // files. Some tests call this only for that effect and drop the result.
        SettingsStore store(storage_);
        store.Load();
        return store;
    }

    // Must stay declared before the storage below: members are initialised in declaration order,
    // and the storage takes its path from this folder.
    TempFolder temp_;
    FileStorage storage_{temp_.path()};
};

TEST_F(SettingsStoreTest, ValuesSurviveSaveAndLoad) {
    SettingsStore store(storage_);
    store.Load();
    store.SetInt("bolt", 3);
    store.SetInt("l0_lock", 0);
    store.SetInt("lowest", INT_MIN);
    store.SetInt("highest", INT_MAX);
    store.SetInt("negative", -7);
    // As a number this would not fit in 32 bits, so it travels as a string.
    store.SetString("bolt_time", "63871234567");
    store.SetString("empty", "");
    // Mixes characters that JSON has to escape (quote, newline, tab, backslash) with a two-byte
    // UTF-8 letter.
    store.SetString("quoted", "say \"hi\"\n\ttab \\ slash \xc3\xa9");
    ASSERT_TRUE(store.Save());

    const SettingsStore loaded = Reloaded();
    EXPECT_EQ(loaded.GetInt("bolt"), 3);
    // The default differs from the stored 0, so a lost key could not pass for a saved one.
    EXPECT_EQ(loaded.GetInt("l0_lock", 1), 0);
    EXPECT_EQ(loaded.GetInt("lowest"), INT_MIN);
    EXPECT_EQ(loaded.GetInt("highest"), INT_MAX);
    EXPECT_EQ(loaded.GetInt("negative"), -7);
    EXPECT_EQ(loaded.GetString("bolt_time"), "63871234567");
    // An empty string is a value: the key exists, and the caller's default is not used in its
    // place.
    EXPECT_TRUE(loaded.HasKey("empty"));
    EXPECT_EQ(loaded.GetString("empty", "default"), "");
    EXPECT_EQ(loaded.GetString("quoted"), "say \"hi\"\n\ttab \\ slash \xc3\xa9");

    // A value of the other kind, or no value, reads as the caller's default.
    EXPECT_EQ(loaded.GetInt("bolt_time", -1), -1);
    EXPECT_EQ(loaded.GetString("bolt", "none"), "none");
    EXPECT_FALSE(loaded.HasKey("l1_lock"));
    EXPECT_EQ(loaded.GetInt("l1_lock", 1), 1);
}

TEST_F(SettingsStoreTest, FileIsOnePrettyObjectWithSortedKeys) {
    SettingsStore store(storage_);
    // The keys go in as l1_start, bolt_time, bolt, so the sorted text expected below cannot come
    // from insertion order. The store also saves without ever having loaded.
    store.SetInt("l1_start", 2);
    store.SetString("bolt_time", "12");
    store.SetInt("bolt", 5);
    ASSERT_TRUE(store.Save());

    EXPECT_EQ(PrefsText(), "{\n  \"bolt\": 5,\n  \"bolt_time\": \"12\",\n  \"l1_start\": 2\n}\n");
    // The exact listing also shows that a successful save leaves no temporary file behind.
    EXPECT_EQ(FolderEntries(temp_.path()), std::vector<std::string>{"prefs.json"});
}

TEST_F(SettingsStoreTest, OnlySaveWritesTheFile) {
    SettingsStore store(storage_);
    store.SetInt("bolt", 1);
    ASSERT_TRUE(store.Save());

    store.SetInt("bolt", 2);
    store.SetString("name", "unsaved");
    EXPECT_EQ(Reloaded().GetInt("bolt"), 1);
    EXPECT_FALSE(Reloaded().HasKey("name"));

    store.DeleteKey("bolt");
    // Deleting a key that was never set is allowed and does not disturb the save that follows.
    store.DeleteKey("never-set");
    EXPECT_FALSE(store.HasKey("bolt"));
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(Reloaded().HasKey("bolt"));
    EXPECT_EQ(Reloaded().GetString("name"), "unsaved");

    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("name"));
    ASSERT_TRUE(store.Save());
    // Clearing everything and saving leaves a file that holds an empty object; the file itself is
    // not removed.
    EXPECT_EQ(nlohmann::json::parse(PrefsText()), nlohmann::json::object());
}

TEST_F(SettingsStoreTest, LoadReplacesWhatWasInMemory) {
    SettingsStore store(storage_);
    store.SetInt("bolt", 4);
    ASSERT_TRUE(store.Save());
    // Memory now differs from the file in two ways, a changed value and an added key; loading has
    // to undo both, not merge them.
    store.SetInt("bolt", 0);
    store.SetInt("stray", 1);

    store.Load();
    EXPECT_EQ(store.GetInt("bolt"), 4);
    EXPECT_FALSE(store.HasKey("stray"));
}

TEST_F(SettingsStoreTest, MissingFileIsAnEmptyStore) {
    LogCapture log;
    SettingsStore store(storage_);
    // Set before loading to show that even a missing file clears what memory held.
    store.SetInt("before-load", 1);
    store.Load();

    EXPECT_FALSE(store.HasKey("before-load"));
    EXPECT_EQ(store.GetInt("bolt", 5), 5);
    // Loading neither creates the file nor logs anything, since a first start without settings is
    // a normal case.
    EXPECT_TRUE(FolderEntries(temp_.path()).empty());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SettingsStoreTest, AcceptsEveryWellFormedFile) {
    struct Case {
        const char* name;
        const char* text;
        const char* key;
        int expected;
    };
    const Case cases[] = {
        {"largest int", R"({"k": 2147483647})", "k", INT_MAX},
        {"smallest int", R"({"k": -2147483648})", "k", INT_MIN},
        {"compact, no newline", R"({"k":1,"s":"x"})", "k", 1},
        {"empty object", "{}", "k", -1},
        {"surrounding blanks", " \n{ \"k\" : 0 }\n\n", "k", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(PrefsPath(), c.text);
        LogCapture log;
        const SettingsStore store = Reloaded();
        // The default of -1 is also the expected result for the empty object, where the key is
        // absent.
        EXPECT_EQ(store.GetInt(c.key, -1), c.expected);
        EXPECT_TRUE(log.lines().empty());
        // Loading a good file does not rewrite it in the store's own layout; only a save does
        // that.
        EXPECT_EQ(PrefsText(), c.text);
    }
}

TEST_F(SettingsStoreTest, CorruptFileIsSetAsideUntouched) {
    struct Case {
        const char* name;
        // A std::string and not a C string, because the binary case starts with a zero byte and
        // needs its length of 4 given explicitly.
        std::string bytes;
    };
    const Case cases[] = {
        {"not JSON", "{\"bolt\": 3"},
        {"empty file", ""},
        {"binary", std::string("\0\x01\xff\xfe", 4)},
        {"a byte that is not UTF-8 outside any string", "{\"bolt\": 3\xff}"},
        {"a JSON array", "[1, 2, 3]"},
        {"a JSON string", "\"bolt\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case keeps the name of the file set aside at "corrupt-1".
        TempFolder folder;
        FileStorage storage(folder.path());
        const std::filesystem::path prefs = folder.path() / "prefs.json";
        const std::filesystem::path aside = folder.path() / "prefs.json.corrupt-1";
        WriteFile(prefs, c.bytes);

        LogCapture log;
        SettingsStore store(storage);
        store.Load();

        // The original name is gone from the folder, so the file was moved and not copied.
        EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"prefs.json.corrupt-1"});
        EXPECT_EQ(ReadFile(aside), c.bytes);
        ASSERT_EQ(log.lines().size(), 1u);
        // The trailing space matters: the path of the file set aside begins with the same text,
        // and without the space it alone would satisfy this check.
        EXPECT_TRUE(log.Contains(LogLevel::Error, prefs.string() + " "));
        EXPECT_TRUE(log.Contains(LogLevel::Error, aside.string()));
        EXPECT_FALSE(store.HasKey("bolt"));

        store.SetInt("bolt", 2);
        ASSERT_TRUE(store.Save());
        SettingsStore again(storage);
        again.Load();
        EXPECT_EQ(again.GetInt("bolt"), 2);
        // The later save writes a new file under the original name and leaves the one set aside as
        // it was.
        EXPECT_EQ(ReadFile(aside), c.bytes);
    }
}

// One value the store cannot read costs that value, never the rest of the file: every
// readable key is kept, and a value it does not read is written back as it was.
TEST_F(SettingsStoreTest, ValuesItCannotReadAreSkippedKeyByKey) {
    struct Case {
        const char* name;
        // Key and value are spliced into the JSON text as raw bytes, so they can hold what a JSON
        // writer would refuse to produce.
        std::string key;    // as written in the file
        std::string value;  // as written in the file
        // The key as the log shows it, in quotes, with a byte that is not UTF-8 replaced by U+FFFD
        // (ef bf bd).
        const char* shownKey;
        bool keptInTheFile;  // written back by the next save
    };
    // An integer must be written as one and fit in 32 bits: 2.0 is not taken as 2, and -2147483649
    // is one below the lowest int. Values that parse but are of no known kind go back into the
    // file; those with invalid UTF-8, too deep a nesting or a number beyond a double do not.
    const Case cases[] = {
        {"a fraction", "bolt", "3.5", "\"bolt\"", true},
        {"a float written like an integer", "bolt", "2.0", "\"bolt\"", true},
        {"true", "bolt", "true", "\"bolt\"", true},
        {"null", "bolt", "null", "\"bolt\"", true},
        {"an exponent past 32 bits", "l0_start", "1e10", "\"l0_start\"", true},
        {"an integer above 32 bits", "bolt_time", "63871234567", "\"bolt_time\"", true},
        {"an integer below 32 bits", "bolt_time", "-2147483649", "\"bolt_time\"", true},
        {"a huge integer", "bolt_time", "123456789012345678901234567890", "\"bolt_time\"", true},
        {"an object", "extra", R"({"count": 1, "list": [1, "x"]})", "\"extra\"", true},
        {"a list", "extra", "[1]", "\"extra\"", true},
        {"a string with a byte that is not UTF-8", "name", "\"bad \xff byte\"", "\"name\"", false},
        {"an overlong form", "name", "\"\xc0\xaf\"", "\"name\"", false},
        {"a surrogate", "name", "\"\xed\xa0\x80\"", "\"name\"", false},
        {"a sequence cut short", "name", "\"euro \xe2\x82\"", "\"name\"", false},
        {"a list holding such a string", "extra", "[\"\xff\"]", "\"extra\"", false},
        {"a key with a byte that is not UTF-8", "na\xffme", "1", "\"na\xef\xbf\xbdme\"", false},
        {"a value nested 100 deep", "deep", std::string(100, '[') + std::string(100, ']'),
         "\"deep\"", false},
        // Valid JSON, but past what a double holds: the reader would refuse the whole file.
        {"a number too large for a double", "bolt", "1e400", "\"bolt\"", false},
        {"an integer of 400 digits", "bolt", std::string(400, '9'), "\"bolt\"", false},
        {"a list holding such a number", "extra", "[1, -1E+400]", "\"extra\"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        FileStorage storage(folder.path());
        const std::filesystem::path prefs = folder.path() / "prefs.json";
        // The unreadable entry sits between readable ones, so a reader that stopped at the first
        // problem would lose "text" and "l1_lock".
        const std::string bytes =
            "{\"good\": 1, \"" + c.key + "\": " + c.value + ", \"text\": \"x\", \"l1_lock\": 0}";
        WriteFile(prefs, bytes);

        LogCapture log;
        SettingsStore store(storage);
        store.Load();
        EXPECT_EQ(store.GetInt("good"), 1);
        EXPECT_EQ(store.GetString("text"), "x");
        EXPECT_EQ(store.GetInt("l1_lock", 1), 0);
        EXPECT_FALSE(store.HasKey(c.key));
        // One warning is expected for a value that is kept; a value that cannot be written back
        // brings a second line along with its copy.
        ASSERT_EQ(log.lines().size(), c.keptInTheFile ? 1u : 2u);
        EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, prefs.string() + ": "));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string(c.shownKey)))
            << log.lines()[0].text;

        // What cannot be written back is first kept, byte for byte, beside the file.
        const std::vector<std::string> expectedEntries =
            c.keptInTheFile ? std::vector<std::string>{"prefs.json"}
                            : std::vector<std::string>{"prefs.json", "prefs.json.corrupt-1"};
        EXPECT_EQ(FolderEntries(folder.path()), expectedEntries);
        if (!c.keptInTheFile) {
            EXPECT_EQ(ReadFile(folder.path() / "prefs.json.corrupt-1"), bytes);
        }

        // Sets a key that no case uses, so the save rewrites the file without replacing the value
        // under test.
        store.SetInt("bolt_count", 4);
        ASSERT_TRUE(store.Save());
        const nlohmann::json saved = nlohmann::json::parse(ReadFile(prefs));
        EXPECT_EQ(saved["good"], 1);
        EXPECT_EQ(saved["text"], "x");
        EXPECT_EQ(saved["bolt_count"], 4);
        if (c.keptInTheFile) {
            // Both sides go through the same parser, so this compares values and not spelling. The
            // 30-digit integer becomes the same double on each side.
            EXPECT_EQ(saved[c.key], nlohmann::json::parse(c.value));
        } else {
            // The four are good, text, l1_lock and bolt_count; the entry that could not be kept is
            // gone.
            EXPECT_EQ(saved.size(), 4u);
        }
    }

    // A key the game sets again replaces the value it could not read.
    WriteFile(PrefsPath(), R"({"bolt": 3.5, "extra": [1, 2]})");
    SettingsStore store(storage_);
    store.Load();
    store.SetInt("bolt", 5);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(nlohmann::json::parse(PrefsText()),
              nlohmann::json::parse(R"({"bolt": 5, "extra": [1, 2]})"));
    // Deleting works on a kept value too, although HasKey reports such a key as absent.
    store.DeleteKey("extra");
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(nlohmann::json::parse(PrefsText()), nlohmann::json::parse(R"({"bolt": 5})"));
}

TEST_F(SettingsStoreTest, NumbersTooLargeToReadAreFoundOnlyOutsideStrings) {
    // The largest double is about 1.8e308, so only the bare 1e400 is too large. The second key
    // holds an escaped quote: a scan that took it for the end of the string would mistake the
    // digits after it for a number.
    WriteFile(PrefsPath(), R"({"a": "1e400", "b\"1e400": 2, "c": 1e400, "d": 1e-400, "e": 1e308})");
    LogCapture log;
    const SettingsStore store = Reloaded();
    EXPECT_EQ(store.GetString("a"), "1e400");
    EXPECT_EQ(store.GetInt("b\"1e400"), 2);
    EXPECT_FALSE(store.HasKey("c"));
    // A number that is too large is reported as spelled in the file, while one that was parsed is
    // shown as the double prints: 1e308 becomes 1e+308.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"c\" is the number 1e400, too large to read"));
    // A number too small for a double reads as 0.0, and one that fits as a double: both are
    // values of an unknown kind, written back.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"d\" is the number 0.0"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"e\" is the number 1e+308"));
}

// What a save writes, the next start must read: the same limit holds on both sides.
TEST_F(SettingsStoreTest, ASaveNeverWritesAFileTheNextStartWouldRefuse) {
    // A compact file just under the limit takes half as much again when pretty-printed.
    std::string compact = "{";
    // Each entry takes 13 bytes compact, as in "k0000042":2, with its comma, and 17 when
    // pretty-printed with indent, space and newline. Stopping 100 bytes short leaves room for the
    // last entry and the closing brace.
    for (int i = 0; compact.size() < Storage::kMaxReadBytes - 100; ++i) {
        char entry[24];
        std::snprintf(entry, sizeof entry, "\"k%07d\":%d,", i, i % 10);
        compact += entry;
    }
    compact += "\"bolt\":2}";
    ASSERT_LE(compact.size(), Storage::kMaxReadBytes);
    WriteFile(PrefsPath(), compact);
    SettingsStore store(storage_);
    store.Load();
    ASSERT_EQ(store.GetInt("bolt"), 2);
    // Going from 2 to 3 keeps the length, so the compact form still fits although the pretty one
    // would not.
    store.SetInt("bolt", 3);
    ASSERT_TRUE(store.Save());
    // The save has to fall back to a tighter layout here, since the pretty form would pass the
    // limit.
    EXPECT_LE(PrefsText().size(), Storage::kMaxReadBytes);
    LogCapture log;
    const SettingsStore again = Reloaded();
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(again.GetInt("bolt"), 3);
    // Comparing all keys shows that nothing was dropped to make the file fit.
    EXPECT_EQ(again.Keys(), store.Keys());

    // Values that do not fit even compact are not saved; the file stays as it was.
    const std::string before = PrefsText();
    // The padding alone is as long as the limit, so with its key and quotes no layout can fit.
    store.SetString("pad", std::string(Storage::kMaxReadBytes, 'x'));
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(log.Contains(
        LogLevel::Error, "Did not save the settings to " + PrefsPath().string() + ": they take"));
    EXPECT_EQ(PrefsText(), before);
    // The size is refused before anything is left on disk: there is no temporary file and no copy.
    EXPECT_EQ(FolderEntries(temp_.path()), std::vector<std::string>{"prefs.json"});
}

// "Kept as it is" holds until the game sets the key: then the first save keeps the file as
// it was beside it, once, and says what the values became.
TEST_F(SettingsStoreTest, AnUnreadValueTheGameSetsIsKeptAsideWithWhatReplacedIt) {
    // Three values the store cannot use and one it can. Two of the three are set below; "extra"
    // stays untouched until later.
    const std::string original = R"({"bolt": 3.5, "l0_start": 2.5, "extra": [1], "l1_lock": 0})";
    WriteFile(PrefsPath(), original);
    SettingsStore store(storage_);
    store.Load();
    // Loading alone makes no copy, because all three values can still be written back.
    EXPECT_TRUE(FolderEntries(temp_.path()) == std::vector<std::string>{"prefs.json"});

    // Starts after the load, so the warnings given there do not count towards the single line
    // expected below.
    LogCapture log;
    store.SetInt("bolt", 5);
    store.SetInt("l0_start", 0);
    ASSERT_TRUE(store.Save());
    const std::filesystem::path aside = temp_.path() / "prefs.json.corrupt-1";
    EXPECT_EQ(ReadFile(aside), original);
    // One warning covers both replaced values and names the copy.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"bolt\" held 3.5, now 5"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"l0_start\" held 2.5, now 0"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, aside.string()));
    EXPECT_EQ(nlohmann::json::parse(PrefsText())["extra"], nlohmann::json::parse("[1]"));

    // Saving the same values again keeps no second copy.
    store.SetInt("bolt", 4);
    // By now "bolt" is an ordinary integer, so overwriting it loses nothing unread.
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(FolderEntries(temp_.path()).size(), 2u);

    // The last unread value set: the copy is of the file the game wrote last.
    const std::string lastSaved = PrefsText();
    store.SetString("extra", "now read");
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadFile(temp_.path() / "prefs.json.corrupt-2"), lastSaved);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"extra\" held [1], now \"now read\""));

    // A file already kept aside at load, for a value that cannot be written back, is not
    // kept twice.
    TempFolder folder;
    FileStorage files(folder.path());
    // One value of each sort: 3.5 could be written back, but the name cannot, so loading already
    // copies the whole file aside.
    const std::string both = "{\"bolt\": 3.5, \"name\": \"\xff\"}";
    WriteFile(folder.path() / "prefs.json", both);
    SettingsStore other(files);
    other.Load();
    other.SetInt("bolt", 5);
    ASSERT_TRUE(other.Save());
    // That copy also holds the old 3.5, so replacing it needs no "corrupt-2"; the warning points
    // to the existing copy.
    EXPECT_EQ(FolderEntries(folder.path()),
              (std::vector<std::string>{"prefs.json", "prefs.json.corrupt-1"}));
    EXPECT_EQ(ReadFile(folder.path() / "prefs.json.corrupt-1"), both);
    EXPECT_TRUE(log.Contains(
        LogLevel::Warning,
        "the file as it was is kept in " + (folder.path() / "prefs.json.corrupt-1").string()));

    // Without a copy the value is not replaced: the save fails and the file stays.
    TempFolder third;
    FileStorage thirdFiles(third.path());
    FailingStorage failing(thirdFiles);
    WriteFile(third.path() / "prefs.json", original);
    SettingsStore refused(failing);
    refused.Load();
    refused.SetInt("bolt", 5);
    // Switched on only after the load. The copy aside is itself a write, so the save stops at that
    // step.
    failing.failWrites = true;
    EXPECT_FALSE(refused.Save());
    EXPECT_EQ(ReadFile(third.path() / "prefs.json"), original);
    failing.failWrites = false;
    // The failed save kept the new value and the pending copy in memory, so trying again needs no
    // further set.
    EXPECT_TRUE(refused.Save());
    EXPECT_EQ(ReadFile(third.path() / "prefs.json.corrupt-1"), original);
}

TEST_F(SettingsStoreTest, AValueOfTheOtherKindReadsAsTheDefaultWithAWarning) {
    WriteFile(PrefsPath(), R"({"bolt": "3", "bolt_time": 12})");
    LogCapture log;
    const SettingsStore store = Reloaded();
    // Both values are of kinds the store reads, so loading is silent; the mismatch shows only when
    // a getter asks for the other kind.
    EXPECT_TRUE(log.lines().empty());

    EXPECT_EQ(store.GetInt("bolt", 5), 5);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"bolt\" holds a string, not an integer"));
    EXPECT_EQ(store.GetString("bolt_time", "none"), "none");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"bolt_time\" holds an integer, not a string"));
    // Each mismatched read above added one line.
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(SettingsStoreTest, OnlyARegularFileOfAtMostOneMiBIsRead) {
    // Valid JSON past the limit: the size alone refuses it, and it is moved aside whole.
    const std::string large =
        R"({"bolt": 2, "pad": ")" + std::string(Storage::kMaxReadBytes, 'x') + "\"}";
    WriteFile(PrefsPath(), large);
    LogCapture log;
    SettingsStore store(storage_);
    store.Load();
    EXPECT_FALSE(store.HasKey("bolt"));
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, PrefsPath().string() + ": it is larger than 1048576"));
    EXPECT_EQ(ReadFile(temp_.path() / "prefs.json.corrupt-1"), large);

    // The largest file still reads.
    std::string largest = R"({"bolt": 2, "pad": ""})";
    // The template is 22 bytes long, and inserting two from its end lands inside the empty pad
    // string. That adds 1048554 characters and brings the file to exactly 1048576 bytes.
    largest.insert(largest.size() - 2, std::string(Storage::kMaxReadBytes - largest.size(), 'x'));
    ASSERT_EQ(largest.size(), Storage::kMaxReadBytes);
    WriteFile(PrefsPath(), largest);
    EXPECT_EQ(Reloaded().GetInt("bolt"), 2);

    // A link to an endless device, and a FIFO no one writes to, are set aside unread.
    std::filesystem::remove(PrefsPath());
    std::filesystem::create_symlink("/dev/zero", PrefsPath());
    EXPECT_FALSE(Reloaded().HasKey("bolt"));
    // The link itself was renamed, not the device it points to. "corrupt-1" is already taken by
    // the oversized file.
    EXPECT_TRUE(std::filesystem::is_symlink(temp_.path() / "prefs.json.corrupt-2"));
    // Opening a FIFO for reading normally blocks until a writer appears, so a loader that opened
    // it before checking its type could hang this test instead of failing it.
    ASSERT_EQ(mkfifo(PrefsPath().c_str(), 0600), 0);
    EXPECT_FALSE(Reloaded().HasKey("bolt"));
    EXPECT_TRUE(std::filesystem::is_fifo(temp_.path() / "prefs.json.corrupt-3"));
}

TEST_F(SettingsStoreTest, EachCorruptFileGetsTheNextFreeName) {
    // Occupies the second name in advance, so the three files below must take 1, 3 and 4 and must
    // not overwrite this one.
    WriteFile(temp_.path() / "prefs.json.corrupt-2", "kept from long ago");
    const std::string firstBytes = "first [";
    const std::string secondBytes = "second [";
    const std::string thirdBytes = "third [";

    LogCapture log;
    WriteFile(PrefsPath(), firstBytes);
    // Called for its effect of moving the bad file aside, which frees the name for the next one.
    Reloaded();
    WriteFile(PrefsPath(), secondBytes);
    Reloaded();
    WriteFile(PrefsPath(), thirdBytes);
    Reloaded();

    EXPECT_EQ(ReadFile(temp_.path() / "prefs.json.corrupt-1"), firstBytes);
    EXPECT_EQ(ReadFile(temp_.path() / "prefs.json.corrupt-2"), "kept from long ago");
    EXPECT_EQ(ReadFile(temp_.path() / "prefs.json.corrupt-3"), secondBytes);
    EXPECT_EQ(ReadFile(temp_.path() / "prefs.json.corrupt-4"), thirdBytes);
    EXPECT_FALSE(std::filesystem::exists(PrefsPath()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "prefs.json.corrupt-3"));
}

TEST_F(SettingsStoreTest, UnreadableFileIsSetAsideLikeACorruptOne) {
    // A folder where the file should be can be opened by no reader.
    std::filesystem::create_directories(PrefsPath() / "inside");

    LogCapture log;
    SettingsStore store(storage_);
    store.Load();

    // The folder was moved with its contents, which leaves the name free for the save below.
    EXPECT_TRUE(std::filesystem::is_directory(temp_.path() / "prefs.json.corrupt-1" / "inside"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, (temp_.path() / "prefs.json.corrupt-1").string()));
    store.SetInt("bolt", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(Reloaded().GetInt("bolt"), 1);
}

TEST_F(SettingsStoreTest, CorruptFileThatCannotBeMovedIsLoggedAndLeftAlone) {
    FailingStorage failing(storage_);
    failing.failMoves = true;
    WriteFile(PrefsPath(), "not json");

    LogCapture log;
    SettingsStore store(failing);
    store.Load();

    EXPECT_TRUE(log.Contains(LogLevel::Error, "could not move it aside"));
    // A failed move leaves the bytes in place, and the store still starts up empty.
    EXPECT_EQ(PrefsText(), "not json");
    EXPECT_FALSE(store.HasKey("bolt"));
}

// A file the store could not read is never saved over until its bytes are kept elsewhere:
// not while they cannot be moved or copied aside, and at the first save once they can.
TEST_F(SettingsStoreTest, AFileThatWasNotReadIsNeverSavedOverUntilItIsKeptElsewhere) {
    struct Case {
        const char* name;
        std::string bytes;
        // Each case blocks just the route its file needs: a move for a file that does not parse, a
        // write for the copy of one that was partly read.
        bool failWrites;  // a copy aside is a write
        bool failMoves;
    };
    const Case cases[] = {
        {"bad JSON, moved aside", "{\"bolt\": 3, \"l5_lock\": 0", false, true},
        {"a value that cannot be written back, copied aside", "{\"bolt\": 3, \"name\": \"\xff\"}",
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        FileStorage files(folder.path());
        FailingStorage failing(files);
        const std::filesystem::path prefs = folder.path() / "prefs.json";
        WriteFile(prefs, c.bytes);

        // Set before loading, because that is when keeping the file aside is first tried.
        failing.failWrites = c.failWrites;
        failing.failMoves = c.failMoves;
        LogCapture log;
        SettingsStore store(failing);
        store.Load();
        store.SetInt("bolt", 1);
        // In the first case writing would work; the save is refused because the old bytes have no
        // other home yet.
        EXPECT_FALSE(store.Save());
        EXPECT_TRUE(
            log.Contains(LogLevel::Error, "Did not save the settings over " + prefs.string()));
        EXPECT_EQ(ReadFile(prefs), c.bytes);

        failing.failWrites = false;
        failing.failMoves = false;
        // Save tries again to keep the old file aside, and writes the new one only after that has
        // worked.
        EXPECT_TRUE(store.Save());
        EXPECT_EQ(ReadFile(folder.path() / "prefs.json.corrupt-1"), c.bytes);
        EXPECT_EQ(nlohmann::json::parse(ReadFile(prefs))["bolt"], 1);
    }
}

TEST_F(SettingsStoreTest, FailedSaveKeepsTheOldFileAndTheNewValues) {
    FailingStorage failing(storage_);
    SettingsStore store(failing);
    store.SetInt("bolt", 1);
    ASSERT_TRUE(store.Save());
    const std::string savedText = PrefsText();

    failing.failWrites = true;
    store.SetInt("bolt", 4);
    LogCapture log;
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(log.Contains(LogLevel::Error, PrefsPath().string()));
    EXPECT_EQ(store.GetInt("bolt"), 4);
    EXPECT_EQ(PrefsText(), savedText);
    // Reads through the plain storage, so it shows what the next start would get after the
    // failure.
    EXPECT_EQ(Reloaded().GetInt("bolt"), 1);

    failing.failWrites = false;
    // Nothing is set again: the value 4 was still held in memory from the failed attempt.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(Reloaded().GetInt("bolt"), 4);
}

TEST_F(SettingsStoreTest, SaveInterruptedBeforeItsRenameLeavesTheOldFile) {
    SettingsStore store(storage_);
    store.SetInt("bolt", 3);
    ASSERT_TRUE(store.Save());
    // What a crash halfway through writing the temporary file leaves behind.
    WriteFile(temp_.path() / "prefs.json.tmp-99999", "{\n  \"bolt\": ");

    LogCapture log;
    EXPECT_EQ(Reloaded().GetInt("bolt"), 3);
    // The half-written file has just been created, so it is neither read nor reported as removed.
    EXPECT_TRUE(log.lines().empty());

    store.SetInt("bolt", 5);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(Reloaded().GetInt("bolt"), 5);
}

// Runs killed during a save leave "prefs.json.tmp-<pid>" behind; the next start removes
// those of processes that are gone, and never the one a running process is writing.
TEST_F(SettingsStoreTest, LoadRemovesWhatKilledSavesLeftBehind) {
    // A process that has ended, and one that runs (the test's parent).
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Ends the child at once, so it neither carries on with the test nor runs exit handlers
        // inherited from the parent.
        _exit(0);
    }
    // The child must be reaped here: until then it stays a zombie, and its process ID still counts
    // as in use.
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    const std::string gone = std::to_string(child);
    const std::string running = std::to_string(getppid());

    WriteFile(PrefsPath(), R"({"bolt": 3})");
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    // Writes half a save under the given name and, if asked, dates it back an hour so that it
    // counts as old.
    const auto leave = [&](const std::string& name, bool stale) {
        WriteFile(temp_.path() / name, "{\n  \"bolt\": ");
        if (stale) {
            std::filesystem::last_write_time(temp_.path() / name, old);
        }
    };
    // The only leftover that meets all conditions: it belongs to this settings file, its process
    // is gone and it is old. Each of the others breaks one of them.
    leave("prefs.json.tmp-" + gone, true);
    leave("prefs.json.tmp-" + running, true);
    leave("prefs.json.tmp-" + std::to_string(getpid()), true);
    // Just written: a process of another PID namespace may be saving right now.
    leave("other.json.tmp-" + gone, true);
    // The suffix is not a plain number, so it names no process and the file is not taken for a
    // leftover.
    leave("prefs.json.tmp-" + gone + "x", true);
    leave("prefs.json.tmp-1" + gone, false);

    LogCapture log;
    EXPECT_EQ(Reloaded().GetInt("bolt"), 3);
    std::vector<std::string> expected = {
        "other.json.tmp-" + gone,       "prefs.json",
        "prefs.json.tmp-" + running,    "prefs.json.tmp-" + std::to_string(getpid()),
        "prefs.json.tmp-" + gone + "x", "prefs.json.tmp-1" + gone,
    };
    // The process IDs differ from run to run, so the expected order can only be worked out here.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FolderEntries(temp_.path()), expected);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "prefs.json.tmp-" + gone + ", left by"));
}

TEST_F(SettingsStoreTest, TextThatIsNotUtf8StillSaves) {
    SettingsStore store(storage_);
    store.SetInt("bolt", 2);
    // The byte ff never occurs in UTF-8, so this text cannot go into the file unchanged.
    store.SetString("name", "bad \xff byte");
    ASSERT_TRUE(store.Save());

    LogCapture log;
    const SettingsStore loaded = Reloaded();
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(loaded.GetInt("bolt"), 2);
    // The save put U+FFFD in place of the bad byte. The file is therefore valid, and the next load
    // has nothing to warn about.
    EXPECT_EQ(loaded.GetString("name"), "bad \xef\xbf\xbd byte");
}

TEST_F(SettingsStoreTest, FileNameThatLeavesTheFolderIsRefused) {
    WriteFile(PrefsPath(), R"({"bolt": 1})");
    // From this subfolder the name "../prefs.json" would reach the valid file written above, so a
    // store that followed it would read or overwrite that file.
    FileStorage inner(temp_.path() / "data");
    SettingsStore store(inner, "../prefs.json");

    LogCapture log;
    store.Load();
    store.SetInt("bolt", 5);
    EXPECT_FALSE(store.Save());

    EXPECT_EQ(PrefsText(), R"({"bolt": 1})");
    // Refusing the name leaves no trace: no file is set aside, and not even the "data" folder
    // exists.
    EXPECT_EQ(FolderEntries(temp_.path()), std::vector<std::string>{"prefs.json"});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not a plain file name"));
}

}  // namespace
}  // namespace platform
