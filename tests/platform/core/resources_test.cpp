/*
 * Exercises the path rules, root search order, caching and failure messages of Resources against
 * real files written through TempAssets. Resources is used through static calls, so its state
 * would carry over between tests; the fixture points it at a folder of its own and empties it
 * again afterwards. TextAsset and its loader ReadText supply a second resource type beside
 * GameObjectTemplate, which lets a test load one file as two types. Messages are observed through
 * a LogCapture created before the load in question.
 */
#include "platform/core/resources.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/temp_assets.h"
#include "testing/log_capture.h"

namespace {

using core_resources_test::TempAssets;
using platform::GameObjectTemplate;
using platform::LogLevel;
using platform::Resource;
using platform::Resources;
using testing_support::LogCapture;

// A resource type of the test's own: the text of a file.
class TextAsset final : public Resource {
  public:
    explicit TextAsset(std::string text) : text_(std::move(text)) {}
    const std::string& text() const { return text_; }

  private:
    std::string text_;
};

// Binary mode keeps the bytes as they are, with no newline translation. A file that can't be
// opened gives an asset with empty text, not null.
std::unique_ptr<Resource> ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Stream buffer iterators copy everything up to the end of the file, whitespace included,
    // which formatted reading with >> would skip.
    return std::make_unique<TextAsset>(
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

int CountLines(const LogCapture& log, LogLevel level, const std::string& fragment) {
    int count = 0;
    for (const auto& line : log.lines()) {
        // Counts lines, not occurrences: a line that holds the fragment twice adds one. The level
        // must match exactly.
        if (line.level == level && line.text.find(fragment) != std::string::npos) {
            ++count;
        }
    }
    return count;
}

class ResourcesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Resources::SetRoots({assets.root()});
        // Taking .json as well as .txt lets a template file also be loaded as text.
        Resources::RegisterLoader<TextAsset>({".txt", ".json"}, ReadText);
    }
    void TearDown() override {
        Resources::UnloadAll();
        Resources::SetRoots({});
    }

    // Destroyed with the fixture, after TearDown has run, so Resources lets go of this folder
    // before the member goes.
    TempAssets assets;
};

TEST_F(ResourcesTest, PathsThatCouldLeaveTheRootsAreRefused) {
    struct Case {
        std::string path;
        bool safe;
    };
    // Accepted paths are relative, with non-empty segments between single forward slashes. Refused
    // are the empty path, a leading, doubled or trailing slash, "." and ".." segments,
    // backslashes, a drive prefix and an embedded null character. The last case passes its length,
    // 13, because a string made from the bare literal would stop at the null and become the
    // acceptable "Prefabs/Car".
    const std::vector<Case> cases = {
        {"Prefabs/Vehicles/SM_Veh_Car_Medium_01", true},
        {"Audios/Clickup", true},
        {"UI/Screenshot/3", true},
        {"Name with spaces/and-dashes_1", true},
        {"", false},
        {"/etc/passwd", false},
        {"..", false},
        {"../outside", false},
        {"Prefabs/../../outside", false},
        {"Prefabs/..", false},
        {"Prefabs//Car", false},
        {"Prefabs/Car/", false},
        {"./Prefabs/Car", false},
        {"Prefabs\\Car", false},
        {"C:/Windows/win", false},
        {std::string("Prefabs/Car\0x", 13), false},
    };
    // One loop covers the whole table, so the path is added to the message to tell which case
    // failed.
    for (const Case& c : cases) {
        EXPECT_EQ(Resources::IsSafePath(c.path), c.safe) << "path \"" << c.path << "\"";
    }
}

TEST_F(ResourcesTest, UnsafePathLogsAWarningAndLoadsNothingEvenWhenTheFileExists) {
    // The roots are a folder inside the temporary one; the file lies beside them.
    assets.Write("secret.json", R"({"name": "Secret"})");
    assets.Write("assets/Prefabs/Box.json", R"({"name": "Box"})");
    // From this root, "../secret" with .json added would lead to the existing file. A null result
    // therefore comes from the path check and not from a missing file.
    Resources::SetRoots({assets.root() / "assets"});

    LogCapture log;
    EXPECT_EQ(Resources::LoadTemplate("../secret"), nullptr);
    EXPECT_FALSE(Resources::Resolve("Prefabs/../../secret", ".json").has_value());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"../secret\""));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"Prefabs/../../secret\""));
    // An ordinary path under the same root still loads, so the refusals above aren't caused by a
    // wrong root.
    EXPECT_NE(Resources::LoadTemplate("Prefabs/Box"), nullptr);
}

TEST_F(ResourcesTest, RootsAreSearchedInOrder) {
    TempAssets generated;
    assets.Write("Prefabs/Both.json", R"({"name": "FromFirst"})");
    generated.Write("Prefabs/Both.json", R"({"name": "FromSecond"})");
    generated.Write("Prefabs/OnlySecond.json", R"({"name": "Generated"})");
    Resources::SetRoots({assets.root(), generated.root()});
    ASSERT_EQ(Resources::roots().size(), 2u);

    // The file exists under both roots and the first one listed wins. The second root is used only
    // for what the first lacks.
    EXPECT_EQ(Resources::Resolve("Prefabs/Both", ".json"), assets.root() / "Prefabs/Both.json");
    EXPECT_EQ(Resources::Resolve("Prefabs/OnlySecond", ".json"),
              generated.root() / "Prefabs/OnlySecond.json");
    // Resolve gives an empty optional when no root has the file, and the extension has to match
    // too.
    EXPECT_FALSE(Resources::Resolve("Prefabs/Nowhere", ".json").has_value());
    EXPECT_FALSE(Resources::Resolve("Prefabs/Both", ".png").has_value());

    const GameObjectTemplate* both = Resources::LoadTemplate("Prefabs/Both");
    ASSERT_NE(both, nullptr);
    EXPECT_EQ(both->description()["name"], "FromFirst");
}

TEST_F(ResourcesTest, LoadReturnsTheSameObjectForTheSameTypeAndPath) {
    assets.Write("Prefabs/Box.json", R"({"name": "Box"})");
    assets.Write("Notes/Readme.txt", "hello");

    GameObjectTemplate* first = Resources::LoadTemplate("Prefabs/Box");
    ASSERT_NE(first, nullptr);
    // Comparing pointers, not contents, shows that the second load returned the cached object.
    EXPECT_EQ(Resources::LoadTemplate("Prefabs/Box"), first);
    EXPECT_EQ(first->path(), "Prefabs/Box");
    EXPECT_EQ(first->name(), "Box");
    EXPECT_EQ(first->description()["name"], "Box");

    // The same file read as another type is another resource, cached on its own.
    TextAsset* asText = Resources::Load<TextAsset>("Prefabs/Box");
    ASSERT_NE(asText, nullptr);
    // The two types are unrelated, so both pointers are converted to their common base to be
    // comparable.
    EXPECT_NE(static_cast<Resource*>(asText), static_cast<Resource*>(first));
    EXPECT_EQ(Resources::Load<TextAsset>("Prefabs/Box"), asText);

    TextAsset* readme = Resources::Load<TextAsset>("Notes/Readme");
    ASSERT_NE(readme, nullptr);
    EXPECT_EQ(readme->text(), "hello");
    // A .txt file is no template: that type only reads .json.
    LogCapture log;
    EXPECT_EQ(Resources::LoadTemplate("Notes/Readme"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"Notes/Readme\""));
}

TEST_F(ResourcesTest, MissingResourceGivesNullAndIsReportedOnce) {
    LogCapture log;
    EXPECT_EQ(Resources::LoadTemplate("Prefabs/Missing"), nullptr);
    EXPECT_EQ(Resources::LoadTemplate("Prefabs/Missing"), nullptr);
    // Both loads give null but only the first one logs, so asking again for a missing path doesn't
    // repeat the warning.
    EXPECT_EQ(CountLines(log, LogLevel::Warning, "\"Prefabs/Missing\""), 1);
}

TEST_F(ResourcesTest, UnloadAllEmptiesHandlesAndTheNextLoadReadsTheFileAgain) {
    assets.Write("Prefabs/Box.json", R"({"name": "Box"})");
    platform::Ref<GameObjectTemplate> handle(Resources::LoadTemplate("Prefabs/Box"));
    ASSERT_TRUE(handle);

    // The new text is on disk before the unload, so reading "Crate" below proves a second read;
    // "Box" would mean the old object was still in use.
    assets.Write("Prefabs/Box.json", R"({"name": "Crate"})");
    Resources::UnloadAll();
    // The handle turns false when its resource is unloaded, so a holder can test it before use.
    EXPECT_FALSE(handle);

    GameObjectTemplate* reloaded = Resources::LoadTemplate("Prefabs/Box");
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(reloaded->description()["name"], "Crate");
}

TEST_F(ResourcesTest, ChangingTheRootsDropsWhatWasLoadedFromTheOldOnes) {
    TempAssets other;
    assets.Write("Prefabs/Box.json", R"({"name": "Old"})");
    other.Write("Prefabs/Box.json", R"({"name": "New"})");
    platform::Ref<GameObjectTemplate> old(Resources::LoadTemplate("Prefabs/Box"));
    ASSERT_TRUE(old);

    // Both folders hold the same resource path. An entry kept in the cache would answer the next
    // load with "Old", so changing the roots has to drop it and empty the handles to it.
    Resources::SetRoots({other.root()});
    EXPECT_FALSE(old);
    GameObjectTemplate* fresh = Resources::LoadTemplate("Prefabs/Box");
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->description()["name"], "New");
}

TEST_F(ResourcesTest, BrokenTemplateFilesAreLoggedWithTheFileAndGiveNull) {
    assets.Write("Prefabs/Broken.json", "{\n  \"name\": \"Car\",\n  \"layer\": \n}");
    assets.Write("Prefabs/List.json", "[1, 2, 3]");

    LogCapture log;
    EXPECT_EQ(Resources::LoadTemplate("Prefabs/Broken"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Broken.json"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "line 4"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "byte"));

    EXPECT_EQ(Resources::LoadTemplate("Prefabs/List"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "List.json"));
}

}  // namespace
