// Every template element the screens may do without, taken out of the real
// templates: the game still plays a level, restarts it, shows its panel, turns
// the level select pages, toggles the sound and runs a video, without a crash.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "game/game_fixture.h"
#include "screens_fixture.h"

namespace screens_testing {
namespace {

// The settings each component may go without, by template and component type.
struct Stripped {
    const char* path;
    const char* component;
    std::vector<const char*> settings;
};

const std::vector<Stripped> kOptional = {
    {"UI/HUD", "HUD", {"restartImage", "tutorialCircle", "tutorialFinger", "boltText"}},
    // Star slot lists that are not three long switch the slots off.
    {"UI/HUD", "HUD", {"starSlotChilds"}},
    {"UI/LevelPanel",
     "LevelPanel",
     {"starSlots", "starSlotChilds", "starSpark", "levelText", "nextLevelBtn", "nextLevelIcon"}},
    {"UI/LevelSelect",
     "LevelSelect",
     {"starText", "lowpolyBackground", "pageTopColors", "pageBottomColors", "turnPageSound",
      "soundImage", "soundOn", "soundOff", "blotText", "blotTween", "soundTween"}},
    {"UI/PhotoSlot",
     "PhotoSlot",
     {"starText", "starImage", "lockImage", "photoImage", "conditionStarImage", "conditionText"}},
    {"UI/Shop", "Purchase", {"m_AdsBtn", "m_AdsTransform"}},
};

void Strip(Json& node, const char* component, const std::vector<const char*>& settings) {
    for (Json& entry : node["components"]) {
        if (entry["type"] == component) {
            for (const char* key : settings) {
                entry.erase(key);
            }
        }
    }
    if (node.contains("children")) {
        for (Json& child : node["children"]) {
            Strip(child, component, settings);
        }
    }
}

class OptionalElementsTest : public ScreensTest {
  protected:
    // The real templates less the settings of `strip`, in a root searched first.
    void WriteStripped(const std::vector<Stripped>& strip) {
        const std::filesystem::path assets = game_testing::TestAssetRoots().front();
        for (const Stripped& entry : strip) {
            const std::filesystem::path file =
                std::filesystem::exists(root_.path() / (std::string(entry.path) + ".json"))
                    ? root_.path() / (std::string(entry.path) + ".json")
                    : assets / (std::string(entry.path) + ".json");
            Json description = Json::parse(testing_support::ReadFile(file));
            Strip(description, entry.component, entry.settings);
            std::filesystem::create_directories(root_.path() / "UI");
            testing_support::WriteFile(root_.path() / (std::string(entry.path) + ".json"),
                                       description.dump());
        }
    }
    GameRun PlayStripped(const std::string& script) {
        GameRun run = runner_testing::RunGame(data_.path(), script, levels_.path(), 1.0f / 30.0f,
                                              root_.path());
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        return run;
    }
    testing_support::TempFolder root_;
};

constexpr const char* kTwoStars = R"({"lines": ["P . S0 . P", "P . S0 . P", "P . S0 . P",
    "P . S0 . P"], "stars": [[2, 1], [2, 2]]})";

TEST_F(OptionalElementsTest, TheScreensPlayOnWithoutTheirOptionalElements) {
    UseLevels({{1, kTwoStars}, {2, kPlainLevel}, {3, kPlainLevel}, {4, kPlainLevel}});
    // One element set at a time, then all of them together.
    std::vector<std::vector<Stripped>> sets;
    for (const Stripped& entry : kOptional) {
        sets.push_back({entry});
    }
    sets.push_back(kOptional);
    for (const std::vector<Stripped>& set : sets) {
        SCOPED_TRACE(std::string(set.front().path) + " " + set.front().settings.front() +
                     (set.size() > 1 ? " and all others" : ""));
        std::filesystem::remove_all(root_.path() / "UI");
        WriteStripped(set);
        const GameRun run = PlayStripped(
            "frames 40\nclick Photo1\nframes 40\nclick Restart\nframes 20\nclick ShopButton\n"
            "frames 2\nclick Close\nframes 200\ndump\nframes 30\nclick Next\nframes 90\n"
            "click LevelList\nframes 60\ndrag 800 900 400 900 10\nframes 60\nclick Sound\n"
            "frames 2\nads ready\nclick Bolts\nframes 2\nads finish\nframes 2\n"
            "click ShopButton\nframes 2\nclick Ads\nframes 2\nads skip\nframes 2\n"
            "click Close\nframes 5\ndump\n");
        ASSERT_EQ(run.dumps.size(), 2u);
        // The first level was finished and its panel came up; the list came back.
        EXPECT_EQ(State(run.dumps[0], 1), "LevelPanelState");
        EXPECT_FALSE(run.dumps[1]["levels"][1]["locked"].get<bool>());
        EXPECT_EQ(State(run.dumps[1], 0), "LevelSelectState");
        if (set.size() > 1) {
            // The stripped templates were the ones used.
            EXPECT_TRUE(Panel(run.dumps[0])["level_text"].is_null());
            EXPECT_TRUE(Hud(run.dumps[0])["bolt"]["text"].is_null());
            EXPECT_TRUE(Select(run.dumps[1])["bolt_text"].is_null());
        }
    }
}

}  // namespace
}  // namespace screens_testing
