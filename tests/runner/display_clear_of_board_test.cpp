// What a player needs at a level's start lies clear of the in-level display: the car, the
// level's sign and every tile of its first line show beside the star slots and buttons on
// the phone and tablet screens we lay out for, and the bolt panel that slides in after a
// restart covers none of the level's tiles.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "game/actors/level_sign.h"
#include "game/actors/road.h"
#include "game/app/game_app.h"
#include "game/ui/canvas_manager.h"
#include "game/vehicles/player.h"
#include "game/world/game_level.h"
#include "game/world/game_scene.h"
#include "platform/core/game_object.h"
#include "platform/core/json.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "runner/game_session.h"
#include "testing/temp_folder.h"

namespace {

using platform::Json;
using runner_testing::GameSession;

// A box on the screen in pixels, origin at the lower left.
struct ScreenBox {
    // The edges start inside out, so the first point added sets all four: min(1e9, x) and
    // max(-1e9, x) both give x.
    float left = 1e9f;
    float bottom = 1e9f;
    float right = -1e9f;
    float top = -1e9f;

    void Add(platform::Vector2 point) {
        left = std::min(left, point.x);
        right = std::max(right, point.x);
        bottom = std::min(bottom, point.y);
        top = std::max(top, point.y);
    }
    // Holds until a point is added. One single point gives left == right, which does not count as
    // empty.
    bool Empty() const { return left > right; }
    // The comparisons are strict, so boxes that merely touch do not overlap: one ending at x = 100
    // clears one starting at 100. An empty box overlaps nothing on the screen, because its left of
    // 1e9 is below no real right edge; a check that relies on a false result needs a box with
    // points in it.
    bool Overlaps(const ScreenBox& other) const {
        return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
    }
    // For failure messages: the casts drop the fractions, while Overlaps compares the full floats.
    std::string Text() const {
        return "(" + std::to_string(static_cast<int>(left)) + ", " +
               std::to_string(static_cast<int>(bottom)) + ") to (" +
               std::to_string(static_cast<int>(right)) + ", " +
               std::to_string(static_cast<int>(top)) + ")";
    }
};

// Where the main camera draws everything an object and its children show.
ScreenBox DrawnBox(const platform::GameObject& object) {
    ScreenBox box;
    // The box holds for the camera's pose at the time of the call, so it has to be taken after the
    // frames that move the camera.
    const platform::Camera* camera = platform::Camera::main();
    std::vector<platform::Renderer*> renderers;
    // An object without renderers leaves the list, and so the returned box, empty.
    object.GetComponentsInChildren(renderers);
    for (const platform::Renderer* renderer : renderers) {
        const platform::Bounds bounds = renderer->bounds();
        const platform::Vector3 low = bounds.min();
        const platform::Vector3 high = bounds.max();
        // The three bits of the number pick low or high for x, y and z: corner 5 is binary 101 and
        // takes high.x, low.y, high.z. All eight are projected because which of them lies
        // outermost on the screen depends on the camera's angle. The result encloses the bounds
        // and not the exact shape, so it errs towards being too large.
        for (int corner = 0; corner < 8; ++corner) {
            const platform::Vector3 point((corner & 1) ? high.x : low.x,
                                          (corner & 2) ? high.y : low.y,
                                          (corner & 4) ? high.z : low.z);
            const platform::Vector3 seen = camera->WorldToScreenPoint(point);
            box.Add({seen.x, seen.y});
        }
    }
    return box;
}

// Where the display shows a rectangle of its canvas.
ScreenBox DisplayBox(const platform::RectTransform& rect) {
    std::array<platform::Vector3, 4> corners;
    rect.GetWorldCorners(corners);
    // The rectangle must sit under a canvas, which turns its corners into screen points. That puts
    // the result in the same space as DrawnBox, so the two can be compared.
    const platform::Canvas* canvas = rect.gameObject().GetComponentInParent<platform::Canvas>();
    ScreenBox box;
    for (const platform::Vector3& corner : corners) {
        box.Add(canvas->WorldToScreenPoint(corner));
    }
    return box;
}

// Finds a part by its path of child names below the HUD object. A missing HUD and a missing part
// both give nullptr, so a caller has to check before using the result.
platform::GameObject* DisplayPart(const char* path) {
    platform::GameObject* hud = qt::GameApp::CanvasMgr().GetObject(qt::CanvasManager::Type::HUD);
    if (hud == nullptr) {
        return nullptr;
    }
    platform::Transform* part = hud->transform().Find(path);
    return part != nullptr ? &part->gameObject() : nullptr;
}

struct Thing {
    std::string name;
    ScreenBox box;
};

// The level's tiles: `firstLineOnly` keeps those of its first line.
std::vector<Thing> Tiles(const qt::GameLevel& level, bool firstLineOnly) {
    std::vector<Thing> tiles;
    for (const qt::GameLevel::ActorEntry& entry : level.m_Actors) {
        const qt::Actor* actor = entry.actor.get();
        // rfind with position 0 can match at the very start only, which makes this a prefix test
        // on the object's name.
        if (actor == nullptr || actor->gameObject().name().rfind("Tile", 0) != 0) {
            continue;
        }
        const float z = actor->transform().position().z;
        // Line n spans z from n to n + 1, both ends excluded: with m_BeginLine 4, a tile at z 4.5
        // is kept and one at 5.0 belongs to the next line.
        const bool firstLine = z > static_cast<float>(level.m_BeginLine) &&
                               z < static_cast<float>(level.m_BeginLine + 1);
        if (!firstLineOnly || firstLine) {
            tiles.push_back({actor->gameObject().name(), DrawnBox(actor->gameObject())});
        }
    }
    return tiles;
}

struct Screen {
    const char* name;
    int width;
    int height;
};

// The two 9:16 entries differ in pixel count but not in shape; 9:19.5 is the narrowest shape and
// 3:4 the widest.
constexpr Screen kScreens[] = {
    {"9:16", 1080, 1920}, {"9:16", 720, 1280}, {"9:19.5", 1080, 2340}, {"3:4", 1536, 2048}};
// Numbered from 1, as the enter command takes them, while the stored keys count from 0: level 24
// is stored under l23.
constexpr int kLevels[] = {1, 9, 24};

class DisplayClearOfBoardTest : public ::testing::Test {
  protected:
    // Stores all 24 levels as unlocked with three stars, so that a session can enter any of
    // kLevels directly. The file has to be there before a GameSession is built, since its
    // constructor starts the game.
    void SetUp() override {
        Json stored = Json::object();
        for (int i = 0; i < 24; ++i) {
            stored["l" + std::to_string(i) + "_lock"] = 0;
            stored["l" + std::to_string(i) + "_start"] = 3;
        }
        testing_support::WriteFile(data_.path() / "prefs.json", stored.dump());
    }
    // Starts the level on the screen and lets the camera come to rest.
    static void Enter(GameSession& game, const Screen& screen, int level) {
        // The size is set before the level is entered. At the session's default of 1/30 s a frame,
        // the last 60 frames give the camera 2 s.
        game.Run("screen " + std::to_string(screen.width) + " " + std::to_string(screen.height) +
                 "\nframes 30\nenter " + std::to_string(level) + "\nframes 60\n");
    }

    // Made once per test and not per loop turn, so the sessions of one test share this folder.
    testing_support::TempFolder data_;
    testing_support::TempFolder noLevels_;
};

TEST_F(DisplayClearOfBoardTest, TheCarTheSignAndTheFirstLineShowBesideTheDisplay) {
    const char* display[] = {"StarSlots/StarSlot0", "StarSlots/StarSlot1",
                             "StarSlots/StarSlot2", "Restart",
                             "LevelList",           "ShopButton"};
    for (const Screen& screen : kScreens) {
        for (const int levelNumber : kLevels) {
            SCOPED_TRACE(std::string(screen.name) + " " + std::to_string(screen.width) + " x " +
                         std::to_string(screen.height) + ", level " + std::to_string(levelNumber));
            // Each pair of screen and level gets its own session, 12 in all; the level and car
            // pointers below must not outlive it.
            GameSession game(data_.path(), {});
            ASSERT_TRUE(game.started());
            Enter(game, screen, levelNumber);
            const qt::GameLevel* level = qt::GameApp::GameScene().m_ActiveLevel;
            const qt::Player* car = qt::GameApp::GameScene().m_Player.get();
            ASSERT_NE(level, nullptr);
            // Makes sure the boxes are measured on the level asked for.
            ASSERT_EQ(level->m_LevelIndex, levelNumber);
            ASSERT_NE(car, nullptr);
            ASSERT_NE(level->m_LevelSign.get(), nullptr);

            std::vector<Thing> seen = Tiles(*level, true);
            ASSERT_FALSE(seen.empty());
            seen.push_back({"the car", DrawnBox(car->gameObject())});
            seen.push_back({"the sign", DrawnBox(level->m_LevelSign->gameObject())});
            for (const char* path : display) {
                const platform::GameObject* part = DisplayPart(path);
                ASSERT_NE(part, nullptr) << path;
                // A hidden part would still have a rectangle, and comparing it would say nothing
                // about what the player sees.
                ASSERT_TRUE(part->activeInHierarchy()) << path;
                const ScreenBox shown = DisplayBox(*part->GetComponent<platform::RectTransform>());
                for (const Thing& thing : seen) {
                    // An empty box would pass the overlap check below without having been compared
                    // with anything.
                    ASSERT_FALSE(thing.box.Empty()) << thing.name;
                    EXPECT_FALSE(shown.Overlaps(thing.box))
                        << path << " at " << shown.Text() << " covers " << thing.name << " at "
                        << thing.box.Text();
                }
            }
        }
    }
}

TEST_F(DisplayClearOfBoardTest, TheBoltPanelAfterARestartCoversNoTile) {
    for (const Screen& screen : kScreens) {
        for (const int levelNumber : kLevels) {
            SCOPED_TRACE(std::string(screen.name) + " " + std::to_string(screen.width) + " x " +
                         std::to_string(screen.height) + ", level " + std::to_string(levelNumber));
            GameSession game(data_.path(), {});
            ASSERT_TRUE(game.started());
            Enter(game, screen, levelNumber);
            // The panel slides in over 0.7 s and stays 3.5 s.
            const std::vector<Json> dumps = game.Run("click Restart\nframes 45\ndump\n");
            ASSERT_EQ(dumps.size(), 1u);
            const Json& bolt = dumps[0]["ui"]["hud"]["bolt"];
            // Confirms the panel has reached its resting height; while still above the screen it
            // would cover nothing and the test would pass for no reason.
            ASSERT_FLOAT_EQ(bolt["y"].get<float>(), bolt["shown_y"].get<float>())
                << dumps[0]["bolts"] << " " << dumps[0]["states"];
            const qt::GameLevel* level = qt::GameApp::GameScene().m_ActiveLevel;
            ASSERT_NE(level, nullptr);
            // Takes the tiles of all lines, not just the first, with the boxes measured on the
            // same frame as the panel's.
            std::vector<Thing> seen = Tiles(*level, false);
            seen.push_back({"the car", DrawnBox(qt::GameApp::GameScene().m_Player->gameObject())});
            const platform::GameObject* panel = DisplayPart("Bolt");
            ASSERT_NE(panel, nullptr);
            const ScreenBox shown = DisplayBox(*panel->GetComponent<platform::RectTransform>());
            for (const Thing& thing : seen) {
                EXPECT_FALSE(shown.Overlaps(thing.box))
                    << "the bolt panel at " << shown.Text() << " covers " << thing.name << " at "
                    << thing.box.Text();
            }
        }
    }
}

}  // namespace
