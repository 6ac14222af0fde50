#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/actors/level_tutorial.h"
#include "game/app/game_app.h"
#include "game/ui/canvas_manager.h"
#include "game/vehicles/path_info.h"
#include "game/vehicles/player.h"
#include "game/world/game_level.h"
#include "game/world/game_scene.h"
#include "game/world/level_file.h"
#include "game/world/level_world.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"
#include "testing/log_capture.h"

namespace {

using level_testing::LevelWorldTest;
using platform::Json;
using platform::Vector2;
using platform::Vector3;
using qt::GameApp;

// The first level's board: the car starts on (2, 0); (2, 1) and (2, 3) stand across the
// road until tapped, so the car waits on (2, 0) and again on (2, 2).
std::string TutorialLevel(const std::string& targets) {
    // `targets` is pasted in as it stands, so it must be a complete JSON array.
    return R"({"lines": ["P . S0 . P", "P . S1 . P", "P . S0 . P", "P . S1 . P", "P . S0 . P"],
               "tutorial": )" +
           targets + "}";
}

const std::string kTapTheFarTile =
    R"([{"gridX": 2, "gridY": 3, "conditionGridX": 2, "conditionGridY": 2}])";
// The order of the entries is the order in which the hints appear.
const std::string kBothTiles =
    R"([{"gridX": 2, "gridY": 1, "conditionGridX": 2, "conditionGridY": 0},
        {"gridX": 2, "gridY": 3, "conditionGridX": 2, "conditionGridY": 2}])";

class LevelTutorialTest : public LevelWorldTest {
  protected:
    // Null when there is no HUD or no child of that name. Finger() and Circle() dereference the
    // result, so they need a level that has been entered.
    static platform::RectTransform* Element(const char* name) {
        platform::GameObject* display =
            GameApp::CanvasMgr().GetObject(qt::CanvasManager::Type::HUD);
        platform::Transform* found = display != nullptr ? display->transform().Find(name) : nullptr;
        return found != nullptr ? found->gameObject().GetComponent<platform::RectTransform>()
                                : nullptr;
    }
    static platform::RectTransform& Finger() { return *Element("tutorialFinger"); }
    static platform::RectTransform& Circle() { return *Element("tutorialCircle"); }
    static bool Shown(const platform::RectTransform& element) {
        return element.gameObject().activeSelf();
    }
    static float Alpha(const platform::RectTransform& element) {
        return element.gameObject().GetComponent<platform::Image>()->color().a;
    }
    // The grid index of the player's current path, -1 without one.
    static int PlayerCell() {
        // Null-tolerant because it is polled every frame; the -1 satisfies neither "== 202" nor ">
        // 202", so a missing car or path just keeps the wait going.
        qt::Player* player = GameApp::GameScene().m_Player.get();
        const qt::PathInfo* path =
            player != nullptr ? player->GetPathInfo(qt::BBKey::CurrentPathInfo) : nullptr;
        return path != nullptr ? path->m_GridIndex : -1;
    }
    static float Now() { return platform::Time::time(); }

    // Frames until `done` holds, at most `seconds` of game time; whether it came to hold.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        const float until = Now() + seconds;
        // The condition is looked at before the clock: if it already holds, no frame runs, and if
        // it comes true on the last frame, that still counts. Tests that want no hint rely on the
        // false, which means it was not seen in any frame of the whole time span.
        while (!done()) {
            if (Now() > until) {
                return false;
            }
            Frame();
        }
        return true;
    }

    // Screen pixels of the element's pivot, and of the hint point over a cell of level 1.
    static Vector2 OnScreen(const platform::RectTransform& element) {
        // The element and the road are seen by different cameras, so both are turned into screen
        // pixels before they are compared.
        return platform::RectTransformUtility::WorldToScreenPoint(GameApp::UICamera(),
                                                                  element.transform().position());
    }
    static Vector2 HintPointOnScreen(int column, int line) {
        const Vector3 screen = platform::Camera::main()->WorldToScreenPoint(
            {static_cast<float>(column) + 0.5f, 0.0f, static_cast<float>(line) + 0.75f});
        return {screen.x, screen.y};
    }
    static void ExpectOver(const platform::RectTransform& element, int column, int line) {
        const Vector2 at = OnScreen(element);
        const Vector2 expected = HintPointOnScreen(column, line);
        EXPECT_NEAR(at.x, expected.x, 1.0f);
        EXPECT_NEAR(at.y, expected.y, 1.0f);
    }

    // Plays level 1 until the car has come to (2, 2); returns the time it got there.
    float DriveToTheSecondWait() {
        EnterAndPlay(1);
        // Opens the first crossing only; (2, 3) still stands across the road, so the car stops on
        // (2, 2).
        TapCell(2, 1);
        // EXPECT and not ASSERT, as GoogleTest's fatal assertions cannot be used in a function
        // that returns a value.
        EXPECT_TRUE(RunUntil([] { return PlayerCell() == 202; }, 5.0f));
        return Now();
    }
};

// Opens the tutorial's task list for inspection.
class TutorialProbe : public qt::LevelTutorial {
  public:
    using LevelTutorial::m_ClickTaskNodes;
};

TEST_F(LevelTutorialTest, TasksTakeTheirCellsOnTheLevelsOwnLines) {
    struct Case {
        qt::LevelTutorial::TaskTarget target;
        int beginLine;
        int targetIndex;
        int conditionIndex;
    };
    const Case cases[] = {
        {{2, 1, 2, 0}, 0, 102, 2},
        {{2, 3, 1, 2}, 7, 1002, 901},
        {{4, 0, 0, 5}, 12, 1204, 1700},
    };
    for (const Case& c : cases) {
        TutorialProbe& tutorial =
            platform::GameObject::Create("Tutorial")->AddComponent<TutorialProbe>();
        // The same target twice must give two tasks, not one.
        tutorial.m_TargetIndices = {c.target, c.target};
        tutorial.InitTaskList(c.beginLine);
        ASSERT_EQ(tutorial.m_ClickTaskNodes.size(), 2u);
        for (const auto& task : tutorial.m_ClickTaskNodes) {
            EXPECT_EQ(task->m_TargetIndex, c.targetIndex);
            EXPECT_EQ(task->m_ConditionIndex, c.conditionIndex);
        }
    }
}

TEST_F(LevelTutorialTest, TheLevelCarriesItsTutorialWithTheTargetsOfItsFile) {
    UseLevelFiles({R"({"lines": ["P . S0 . P", "P . S0 . P"]})", TutorialLevel(kBothTiles)});
    EXPECT_EQ(Assemble(1).m_LevelTutorial.get(), nullptr);
    qt::GameLevel& level = Assemble(2);
    const qt::LevelTutorial* tutorial = level.m_LevelTutorial.get();
    ASSERT_NE(tutorial, nullptr);
    ASSERT_EQ(tutorial->m_TargetIndices.size(), 2u);
    EXPECT_EQ(tutorial->m_TargetIndices[1].gridY, 3);
    EXPECT_EQ(tutorial->m_TargetIndices[1].conditionGridY, 2);
    // The tutorial is also entered among the level's actors.
    EXPECT_NE(level.FindActorInfo(tutorial), nullptr);
}

TEST_F(LevelTutorialTest, TheHintComesTwoSecondsAfterTheCarArrivesAndPulsesEveryThree) {
    UseLevelFiles({TutorialLevel(kTapTheFarTile)});
    const float arrived = DriveToTheSecondWait();
    EXPECT_FALSE(Shown(Finger()));
    EXPECT_FALSE(Shown(Circle()));
    // Read before the hint shows, because the pulse changes the circle's size.
    const Vector2 restingSize = Circle().sizeDelta();

    ASSERT_TRUE(RunUntil([] { return Shown(Finger()); }, 3.0f));
    // The task starts in the frame after the car is seen on the cell, and waits more than 2 s.
    const float hinted = Now();
    EXPECT_GT(hinted - arrived, 2.0f);
    EXPECT_LE(hinted - arrived, 2.0f + 3.0f * kFrameTime);
    EXPECT_TRUE(Shown(Circle()));
    ExpectOver(Finger(), 2, 3);
    ExpectOver(Circle(), 2, 3);

    // One pulse: in over 0.2 s, out over 0.8 s, while the circle grows to 2.5 times.
    struct Sample {
        float at;
        float alpha;
        float circleWidth;
    };
    std::vector<Sample> samples;
    // Seven seconds take in the pulses that start near 0, 3 and 6 s and end before a fourth, due
    // near 9 s. The samples are collected first and judged afterwards.
    while (Now() - hinted < 7.0f) {
        samples.push_back({Now() - hinted, Alpha(Finger()), Circle().sizeDelta().x});
        Frame();
    }
    float peak = 0.0f;
    float widest = 0.0f;
    // A start is found as a step from alpha 0 to above 0. The first pulse has no earlier sample to
    // step from, so it is entered by hand.
    std::vector<float> pulseStarts = {0.0f};
    for (std::size_t i = 1; i < samples.size(); ++i) {
        if (samples[i].at < 1.0f) {
            peak = std::max(peak, samples[i].alpha);
            widest = std::max(widest, samples[i].circleWidth);
        }
        if (samples[i - 1].alpha == 0.0f && samples[i].alpha > 0.0f) {
            pulseStarts.push_back(samples[i].at);
        }
        // The extra frame at the lower end allows for a pulse that finishes between two frames.
        if (samples[i].at > 1.0f + kFrameTime && samples[i].at < 3.0f) {
            EXPECT_FLOAT_EQ(samples[i].alpha, 0.0f) << "resting at " << samples[i].at;
            EXPECT_FLOAT_EQ(samples[i].circleWidth, restingSize.x) << samples[i].at;
        }
    }
    // The margins here are needed because samples are taken once a frame and can miss the exact
    // top of the curve.
    EXPECT_NEAR(peak, 1.0f, 0.05f);
    EXPECT_NEAR(widest, restingSize.x * 2.5f, restingSize.x * 0.1f);
    // A pulse lasts 1 s and the rest 2 s, counted from the frame after the pulse ended.
    ASSERT_EQ(pulseStarts.size(), 3u);
    EXPECT_NEAR(pulseStarts[1], 3.0f, 3.0f * kFrameTime);
    EXPECT_NEAR(pulseStarts[2] - pulseStarts[1], 3.0f, 3.0f * kFrameTime);
    EXPECT_TRUE(Shown(Finger()));
}

TEST_F(LevelTutorialTest, TappingTheTileDuringTheHintFadesItOutAndTheNextTaskFollows) {
    UseLevelFiles({TutorialLevel(kBothTiles)});
    EnterAndPlay(1);
    ASSERT_TRUE(RunUntil([] { return Shown(Finger()); }, 3.0f));
    ExpectOver(Finger(), 2, 1);
    // Past the 0.2 s rise and inside the 0.8 s fall, so the tap catches the finger partly faded.
    Seconds(0.3f);
    const float alphaAtTap = Alpha(Finger());
    ASSERT_GT(alphaAtTap, 0.0f);

    TapCell(2, 1);
    const float tapped = Now();
    // It fades out over 0.8 s from where it was, then the two elements go.
    Seconds(0.4f);
    // Halfway through the 0.8 s fade: still there, but fainter than at the tap.
    EXPECT_TRUE(Shown(Finger()));
    EXPECT_GT(Alpha(Finger()), 0.0f);
    EXPECT_LT(Alpha(Finger()), alphaAtTap);
    ASSERT_TRUE(RunUntil([] { return !Shown(Finger()) && !Shown(Circle()); }, 1.0f));
    EXPECT_NEAR(Now() - tapped, 0.8f, 3.0f * kFrameTime);

    // The car drives on to (2, 2), and the hint then points at (2, 3).
    ASSERT_TRUE(RunUntil([] { return PlayerCell() == 202; }, 5.0f));
    const float arrived = Now();
    ASSERT_TRUE(RunUntil([] { return Shown(Finger()); }, 3.0f));
    EXPECT_GT(Now() - arrived, 2.0f);
    ExpectOver(Finger(), 2, 3);
}

TEST_F(LevelTutorialTest, ATapDuringTheDelayCompletesTheTaskWithoutAHint) {
    UseLevelFiles({TutorialLevel(kTapTheFarTile)});
    DriveToTheSecondWait();
    // Half of the two-second delay, so the task has started but has not shown anything yet.
    Seconds(1.0f);
    TapCell(2, 3);
    // The car drives off through the turned tile; no hint ever shows.
    const bool hinted = RunUntil([] { return Shown(Finger()) || Shown(Circle()); }, 4.0f);
    EXPECT_FALSE(hinted);
    // Indices grow with the line, so a higher one means the car has driven on.
    EXPECT_GT(PlayerCell(), 202);
}

TEST_F(LevelTutorialTest, ATileTurnedBeforeTheCarArrivesCompletesTheTaskAtOnce) {
    UseLevelFiles({TutorialLevel(kTapTheFarTile)});
    EnterAndPlay(1);
    // The far tile is turned while the car still waits on (2, 0); only then does the second tap
    // let the car go. In the other order the car could reach the condition cell first.
    TapCell(2, 3);
    Seconds(1.0f);
    TapCell(2, 1);
    // The road ahead is open, so the car only passes through (2, 2); polling every frame is what
    // catches it there.
    ASSERT_TRUE(RunUntil([] { return PlayerCell() == 202; }, 5.0f));
    // Longer than the two-second delay, so a hint that was merely late would be seen too.
    const bool hinted = RunUntil([] { return Shown(Finger()) || Shown(Circle()); }, 4.0f);
    EXPECT_FALSE(hinted);
}

TEST_F(LevelTutorialTest, ARestartHidesTheHintAtOnceAndReplaysFromTheFirstTask) {
    UseLevelFiles({TutorialLevel(kBothTiles)});
    EnterAndPlay(1);
    ASSERT_TRUE(RunUntil([] { return Shown(Finger()); }, 3.0f));
    TapCell(2, 1);
    ASSERT_TRUE(RunUntil([] { return PlayerCell() == 202; }, 5.0f));
    ASSERT_TRUE(RunUntil([] { return Shown(Finger()); }, 3.0f));
    // Into the pulse, when the circle has grown, so the size check after the restart has something
    // to detect.
    Seconds(0.2f);
    ASSERT_GT(Alpha(Finger()), 0.0f);

    GameApp::GameScene().Restart();
    // No frame runs between the restart and these checks: the hiding has to happen within Restart
    // itself.
    EXPECT_FALSE(Shown(Finger()));
    EXPECT_FALSE(Shown(Circle()));
    // Back to the resting width, so the next pulse does not start from an enlarged circle.
    EXPECT_FLOAT_EQ(Circle().sizeDelta().x, 120.0f);

    // The car stands at the start again and (2, 1) is back across the road: the first task
    // runs again, from its delay.
    const float restarted = Now();
    ASSERT_TRUE(RunUntil([] { return Shown(Finger()); }, 4.0f));
    EXPECT_GT(Now() - restarted, 2.0f);
    ExpectOver(Finger(), 2, 1);
    ExpectOver(Circle(), 2, 1);
}

TEST_F(LevelTutorialTest, TheFirstShippedLevelPointsAtItsTwoTapsInTurn) {
    // Plays the level that ships with the game instead of a board written here, so a change to its
    // crossings or tutorial targets has to be matched by the cells below.
    UseShippedLevels(1);
    EnterAndPlay(1);
    ASSERT_TRUE(RunUntil([] { return Shown(Finger()); }, 3.0f));
    ExpectOver(Finger(), 2, 1);
    TapCell(2, 1);
    ASSERT_TRUE(RunUntil([] { return PlayerCell() == 202; }, 6.0f));
    ASSERT_TRUE(RunUntil([] { return Shown(Finger()); }, 3.0f));
    ExpectOver(Finger(), 2, 3);
    TapCell(2, 3);
    ASSERT_TRUE(RunUntil([] { return PlayerCell() > 202; }, 3.0f));
}

}  // namespace
