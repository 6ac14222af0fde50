/*
 * Checks how a program finds the folders it reads assets from: one named on the command line, a
 * list kept in the build tree, or the share folder next to the program's own. The fixture tests
 * lay out files under a scratch root, pass LocateAssets a program path and an optional folder, and
 * then read either the roots or the failure text of the result. The program path is only a path
 * here, as no test creates a file there. The tests at the end cover taking the option out of the
 * arguments and finding the running binary.
 */
#include "main/asset_location.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A scratch folder with a program and asset folders laid out as a test needs them.
class AssetLocationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's name is part of the path, so two tests of this fixture never share a folder,
        // even when run side by side.
        root_ = fs::temp_directory_path() /
                ("asset_location_" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // An aborted run skips TearDown, so whatever it left behind is cleared before the new
        // layout is made.
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    static void Write(const fs::path& file, const std::string& text) {
        // An ofstream does not create folders, so without this the write would fail silently.
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    // A folder holding the one resource every asset folder has.
    static fs::path AssetFolder(const fs::path& folder) {
        // The text must not be empty: the "hollow" case below shows that a scene file of zero
        // length does not count.
        Write(folder / assets::kMainSceneFile, "{}");
        return folder;
    }

    fs::path root_;
};

TEST_F(AssetLocationTest, AssetsOptionNamesTheOnlyRoot) {
    const fs::path chosen = AssetFolder(root_ / "chosen");
    // An installed folder beside the program does not count once --assets is given.
    AssetFolder(root_ / "share" / "quarterturn");
    const assets::AssetLocation location =
        assets::LocateAssets(root_ / "bin" / "quarterturn", chosen);
    EXPECT_EQ(location.roots, std::vector<fs::path>{chosen});
    EXPECT_TRUE(location.failure.empty());
}

TEST_F(AssetLocationTest, BadAssetFoldersFailInOneLineNamingTheFolder) {
    Write(root_ / "a_file", "not a folder");
    fs::create_directories(root_ / "empty");
    Write(root_ / "hollow" / assets::kMainSceneFile, "");
    const struct {
        const char* folder;
        const char* says;
    } cases[] = {
        {"missing", "no folder"},
        {"a_file", "is not a folder"},
        {"empty", "holds no Scenes/Main.json"},
        {"hollow", "holds no Scenes/Main.json"},
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.folder);
        const assets::AssetLocation location =
            assets::LocateAssets(root_ / "bin" / "quarterturn", root_ / bad.folder);
        EXPECT_TRUE(location.roots.empty());
        EXPECT_NE(location.failure.find(bad.says), std::string::npos) << location.failure;
        // The quoted full path must appear, so the reader sees exactly which folder was tried.
        EXPECT_NE(location.failure.find("'" + (root_ / bad.folder).string() + "'"),
                  std::string::npos)
            << location.failure;
        EXPECT_EQ(location.failure.find('\n'), std::string::npos);
    }
}

TEST_F(AssetLocationTest, InstalledProgramReadsShareBesideItsFolder) {
    const fs::path share = AssetFolder(root_ / "prefix" / "share" / "quarterturn");
    const assets::AssetLocation location =
        assets::LocateAssets(root_ / "prefix" / "bin" / "quarterturn", {});
    EXPECT_EQ(location.roots, std::vector<fs::path>{share});
}

TEST_F(AssetLocationTest, ProgramWithoutAssetsNamesWhereItLooked) {
    fs::create_directories(root_ / "prefix" / "bin");
    const assets::AssetLocation location =
        assets::LocateAssets(root_ / "prefix" / "bin" / "quarterturn", {});
    EXPECT_TRUE(location.roots.empty());
    EXPECT_NE(
        location.failure.find("'" + (root_ / "prefix" / "share" / "quarterturn").string() + "'"),
        std::string::npos)
        << location.failure;
    EXPECT_NE(location.failure.find("--assets DIR"), std::string::npos) << location.failure;
}

TEST_F(AssetLocationTest, BuildFolderListsItsRootsInOrder) {
    const fs::path handMade = AssetFolder(root_ / "source" / "assets");
    fs::create_directories(root_ / "build" / "generated_assets");
    // The list skips the "#" line, takes an absolute path as it stands and resolves a relative one
    // from the list's own folder. From build/src, "../generated_assets" becomes
    // build/generated_assets. Paths compare by their text, so the result must hold no "..".
    Write(root_ / "build" / "src" / assets::kBuildTreeRootsFile,
          "# the roots\n" + handMade.string() + "\n../generated_assets\n");
    const assets::AssetLocation location =
        assets::LocateAssets(root_ / "build" / "src" / "quarterturn", {});
    EXPECT_EQ(location.roots,
              (std::vector<fs::path>{handMade, root_ / "build" / "generated_assets"}));
}

TEST_F(AssetLocationTest, BuildFolderWithAMissingRootNamesItAndTheList) {
    AssetFolder(root_ / "source" / "assets");
    const fs::path list = root_ / "build" / "src" / assets::kBuildTreeRootsFile;
    // The first root is good and the second was never created. One bad entry fails the whole list,
    // so no roots come back at all.
    Write(list, (root_ / "source" / "assets").string() + "\n../generated_assets\n");
    const assets::AssetLocation location =
        assets::LocateAssets(root_ / "build" / "src" / "quarterturn", {});
    EXPECT_TRUE(location.roots.empty());
    EXPECT_NE(location.failure.find("'" + (root_ / "build" / "generated_assets").string() + "'"),
              std::string::npos)
        << location.failure;
    EXPECT_NE(location.failure.find("'" + list.string() + "'"), std::string::npos)
        << location.failure;
}

TEST(AssetsOptionTest, IsTakenOutOfTheArguments) {
    const struct {
        std::vector<std::string> arguments;
        bool read;
        std::vector<std::string> left;
        const char* dir;
    } cases[] = {
        {{"--headless", "--assets", "/a", "--script", "-"},
         true,
         {"--headless", "--script", "-"},
         "/a"},
        {{"--assets", "/a", "--check-levels", "--assets", "/b"}, true, {"--check-levels"}, "/b"},
        {{"--headless"}, true, {"--headless"}, ""},
        {{"--headless", "--assets"}, false, {}, ""},
        {{"--assets", "", "--headless"}, false, {}, ""},
    };
    // When the option is repeated the last folder wins, so "/a" then "/b" gives "/b", and both
    // pairs leave the arguments. A missing or empty value fails, and then only the reason is
    // compared.
    for (const auto& test : cases) {
        std::vector<std::string> arguments = test.arguments;
        std::filesystem::path dir;
        std::string why;
        EXPECT_EQ(assets::TakeAssetsOption(arguments, dir, why), test.read);
        if (test.read) {
            EXPECT_EQ(arguments, test.left);
            EXPECT_EQ(dir, std::filesystem::path(test.dir));
        } else {
            EXPECT_EQ(why, "--assets needs a folder");
        }
    }
}

TEST(ProgramPathTest, IsThisTestBinary) {
    const fs::path self = assets::ProgramPath("ignored");
    EXPECT_TRUE(self.is_absolute());
    // This is the file name of the test binary itself, so renaming the test target means changing
    // it here too.
    EXPECT_EQ(self.filename(), "asset_location_tests");
}

}  // namespace
