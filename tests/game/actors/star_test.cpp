/*
 * Follows a star pick-up from its template through its two ways out: collected by the player's
 * car, or knocked away by another car. The tests raise the JumpUp key or fill in the crash record,
 * as collision handling would, then step frames and watch position, material, active flag and the
 * player's star count. The remaining tests cover how these reactions meet each other, a turning
 * tile, an early finish and a level restart. Timings assume 30 frames per second, and the star
 * count carries over between the cases of one test unless it is reset.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/actors/crash_info.h"
#include "game/actors/props.h"
#include "game/actors/road.h"
#include "game/app/game_app.h"
#include "game/app/game_define.h"
#include "game/audio/audio_mgr.h"
#include "game/behaviour/bb_value.h"
#include "game/behaviour/road_state.h"
#include "game/progress/player_state.h"
#include "game/vehicles/vehicle.h"
#include "game/world/board/grid_system.h"
#include "platform/core/application.h"
#include "platform/core/component_settings.h"
#include "platform/core/game_object.h"
#include "platform/core/json.h"
#include "platform/core/resources.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "testing/log_capture.h"
#include "tile_fixture.h"

namespace tiles_testing {
namespace {

using qt::BBKey;
using qt::Props;
using qt::RoadState;

class StarTest : public TileTest {
  protected:
    // A star from the game's template lying on the tile at `cell`, assembled as the level
    // does: initialised, posed and recorded as its slot's pick-up.
    Props& MakeStar(qt::Road& tile) {
        const platform::GameObjectTemplate* star =
            platform::Resources::LoadTemplate("Prefabs/Props/Star");
        EXPECT_NE(star, nullptr);
        GameObject* object =
            platform::Instantiate(*star, tile.transform().position(), Quaternion::identity());
        Props& props = *object->GetComponent<Props>();
        Assemble(props);
        // The slot is looked up by position, so the tile has to be on the grid before its star is
        // made.
        qt::GameContext::GridSystem().GetGrid(tile.transform().position())->m_Props = &props;
        return props;
    }

    static platform::Material& MaterialOf(Props& star) {
        // The search includes inactive objects, because the tests still read the material after
        // the star has been switched off.
        return *star.gameObject().GetComponentInChildren<platform::MeshRenderer>(true)->material();
    }
    static float Alpha(Props& star) { return MaterialOf(star).color().a; }
    static bool Dissolving(Props& star) {
        return MaterialOf(star).IsKeywordEnabled("DISSOLVE_EFFECT");
    }
    static float Threshold(Props& star) { return MaterialOf(star).GetFloat("_DissolveThreshold"); }
    static int State(Props& star) {
        return star.GetBBValue<qt::BBValue_Int>(BBKey::RoadState).value;
    }
    static int Stars() { return qt::GameContext::PlayerState().m_Star; }

    // What the collision handling does when a car that is not the player's meets the star.
    static void RunInto(Props& star, qt::Actor& car) {
        star.GetBBValue<qt::BBValue_Object>(BBKey::CrashInfo).Get<qt::CrashInfo>()->m_Collider =
            &car;
    }
    // A car standing still, facing `yaw`; only its heading matters to the star.
    static qt::Vehicle& StandingCar(Vector3 position, float yaw) {
        GameObject* object = GameObject::Create("Car");
        object->transform().set_position(position);
        object->transform().set_eulerAngles({0.0f, yaw, 0.0f});
        return object->AddComponent<qt::Vehicle>();
    }
    // The touch dispatcher's rule for the pick-up of a tapped tile's slot.
    static void TapTileWithStar(qt::Road& tile, Props& star) {
        Tap(tile);
        // The tile gets its tap regardless, but the star is passed one only while its road state
        // is ElevatorRise. The state is read after the tile's tap and before any frame has run.
        if (State(star) == static_cast<int>(RoadState::ElevatorRise)) {
            Tap(star);
        }
    }
    // Restores the star as a level restart does.
    static void Restart(Props& star, Vector3 position) {
        star.gameObject().SetActive(true);
        star.transform().set_position(position);
        star.transform().set_rotation(Quaternion::identity());
        star.UpdatePose();
    }
};

TEST_F(StarTest, ThePlayersCarCollectsAStarOnceItRisesFliesToTheCounterAndFades) {
    qt::Road& tile = MakeRoad({2.5f, 0.0f, 4.5f});
    Props& star = MakeStar(tile);
    // A second star that nobody touches. It shows at the end that fading one star leaves the
    // material of the others alone.
    Props& other = MakeStar(MakeRoad({1.5f, 0.0f, 4.5f}));
    const Vector3 start = star.transform().position();

    SetKey(star, BBKey::JumpUp, true);
    Frame();
    EXPECT_TRUE(qt::AudioMgr::Instance->IsPlaying(qt::GameDefine::CollectStar01));
    EXPECT_GT(Height(star), 0.0f);
    // Straight up to 1.5 in 0.4 s...
    for (int frame = 0; frame < 11; ++frame) {
        // Together with the frame above these make 12 frames, the full 0.4 s of the rise. The star
        // must not drift sideways or start to fade before that.
        Frame();
        EXPECT_NEAR(star.transform().position().x, start.x, 1e-5f);
        EXPECT_NEAR(star.transform().position().z, start.z, 1e-5f);
    }
    EXPECT_NEAR(Height(star), 1.5f, 0.02f);
    EXPECT_EQ(Alpha(star), 1.0f);
    // ...then toward the top edge of the screen, 100 px from its left.
    const Vector3 top(start.x, 1.5f, start.z);
    const platform::Camera& camera = *platform::Camera::main();
    // Used as the depth of the screen point, so that the corner is projected about as far from the
    // camera as the star is when its flight begins.
    const float distance = (camera.transform().position() - top).magnitude();
    const Vector3 corner = camera.ScreenToWorldPoint(
        {100.0f, static_cast<float>(platform::Screen::height()), distance});
    // The flight takes an eighth of a second per unit and covers three quarters of the way. With
    // the corner 8 units off, that is 0.125 * 0.75 * 8 = 0.75 s.
    const float flight = 0.125f * 0.75f * (corner - top).magnitude();

    float lastAlpha = 1.0f;
    // Stops short of the arrival, so the star must still be uncounted in each pass. For a flight
    // of 0.75 s the loop runs six times, to 0.6 s, and the 0.2 s after it carries the star past
    // its arrival at 0.75 s.
    for (float t = 0.1f; t < flight - 0.1f; t += 0.1f) {
        Seconds(0.1f);
        EXPECT_LT(Alpha(star), lastAlpha) << t;  // fading as it flies
        lastAlpha = Alpha(star);
        EXPECT_EQ(Stars(), 0);
        EXPECT_TRUE(star.gameObject().activeSelf());
    }
    Seconds(0.2f);
    // Three quarters of the way to the corner, counted once and hidden.
    const Vector3 target = top + (corner - top) * 0.75f;
    EXPECT_NEAR((star.transform().position() - target).magnitude(), 0.0f, 0.2f);
    const Vector3 seen = camera.WorldToScreenPoint(star.transform().position());
    // Screen x may not grow by more than a pixel and screen y must grow, so the star is seen to
    // move up and not to the right, whatever the camera's angle.
    EXPECT_LT(seen.x, camera.WorldToScreenPoint(start).x + 1.0f);
    EXPECT_GT(seen.y, camera.WorldToScreenPoint(start).y);
    EXPECT_TRUE(qt::AudioMgr::Instance->IsPlaying(qt::GameDefine::CollectStar02));
    EXPECT_EQ(Stars(), 1);
    EXPECT_FALSE(star.gameObject().activeSelf());
    EXPECT_FALSE(Key(star, BBKey::JumpUp));
    EXPECT_GE(Alpha(star), 0.0f);  // never driven below transparent
    // Long enough for a repeated delivery to show up as a second count.
    Seconds(2.0f);
    EXPECT_EQ(Stars(), 1);
    // Each star fades its own copy of the material.
    EXPECT_EQ(Alpha(other), 1.0f);
    EXPECT_TRUE(other.gameObject().activeSelf());
}

// The knock is one unit along the car's heading: yaw 0 sends the star toward +z, yaw 90 toward +x.
// The hop takes 0.5 s and the dissolve another 0.5 s, and neither adds to the star count.
TEST_F(StarTest, AnotherCarKnocksTheStarForwardInAHopAndItDissolvesUncounted) {
    struct Case {
        float carYaw;
        Vector3 knock;
    };
    const Case cases[] = {{0.0f, {0.0f, 0.0f, 1.0f}}, {90.0f, {1.0f, 0.0f, 0.0f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.carYaw);
        // Gives each case its own cell: z is 4.5 for yaw 0 and 4.5 + 3 = 7.5 for yaw 90.
        qt::Road& tile = MakeRoad({2.5f, 0.0f, 4.5f + 3.0f * c.carYaw / 90.0f});
        Props& star = MakeStar(tile);
        const Vector3 start = star.transform().position();
        RunInto(star, StandingCar(start - c.knock, c.carYaw));

        float highest = 0.0f;
        for (int frame = 0; frame < 15; ++frame) {  // the 0.5 s hop
            Frame();
            // The star is back at its starting height when the hop ends, so the peak has to be
            // caught on the way. The tolerance below allows for a peak that falls between two
            // frames.
            highest = std::max(highest, Height(star));
            EXPECT_FALSE(Dissolving(star));
        }
        // Two frames of slack for the change from hop to dissolve, since the end of the hop may
        // only be noticed on a later frame.
        Frame(2);
        EXPECT_NEAR(highest, 0.5f, 0.05f);
        EXPECT_NEAR((star.transform().position() - (start + c.knock)).magnitude(), 0.0f, 1e-3f);
        EXPECT_TRUE(Dissolving(star));
        // The template's noise and colours drive the dissolve.
        EXPECT_EQ(MaterialOf(star).GetTexture("_DissolveMap"), star.dissolveMap.get());
        EXPECT_EQ(MaterialOf(star).GetColor("_DissolveColor"), star.dissolveColor);
        EXPECT_EQ(MaterialOf(star).GetColor("_DissolveEdgeColor"), star.dissolveEdgeColor);
        float lastThreshold = Threshold(star);
        for (int frame = 0; frame < 12; ++frame) {  // most of the 0.5 s dissolve
            Frame();
            EXPECT_GT(Threshold(star), lastThreshold);
            lastThreshold = Threshold(star);
        }
        // By now 15 + 2 + 12 + 6 = 35 frames have run, against the 30 that hop and dissolve need
        // together. The keyword must be off again by then, so that the star doesn't come back half
        // dissolved.
        Seconds(0.2f);
        EXPECT_FALSE(star.gameObject().activeSelf());
        EXPECT_FALSE(Dissolving(star));
        // Gone for good until a restart: no second hop, no count.
        const Vector3 gone = star.transform().position();
        Seconds(3.0f);
        EXPECT_FALSE(star.gameObject().activeSelf());
        EXPECT_NEAR((star.transform().position() - gone).magnitude(), 0.0f, 1e-5f);
        EXPECT_EQ(Stars(), 0);
    }
}

TEST_F(StarTest, TheDissolveLookComesFromTheSettings) {
    Props& star = MakeStar(MakeRoad({2.5f, 0.0f, 4.5f}));
    ASSERT_NE(star.dissolveMap.get(), nullptr);  // the template's noise picture
    EXPECT_EQ(star.dissolveColor, platform::Color(1.0f, 0.74f, 0.0f, 1.0f));
    EXPECT_EQ(star.dissolveEdgeColor, platform::Color(1.0f, 0.0f, 0.0f, 1.0f));

    testing_support::LogCapture log;
    GameObject* object = GameObject::Create("Star");
    // Configured by hand with one texture that doesn't exist, one valid colour and one key left
    // out. The three outcomes differ: the missing texture gives null and a warning, the colour is
    // parsed with full alpha, and the absent key leaves the default alone.
    Props& custom = object->AddComponent<Props>();
    custom.Configure(platform::ComponentSettings(
        platform::Json{{"dissolveMap", "Textures/Nowhere"}, {"dissolveEdgeColor", "#0000FF"}},
        *object, *object, "star test"));
    EXPECT_EQ(custom.dissolveMap.get(), nullptr);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "Textures/Nowhere"));
    EXPECT_EQ(custom.dissolveColor, platform::Color(1.0f, 0.74f, 0.0f, 1.0f));  // kept
    EXPECT_EQ(custom.dissolveEdgeColor, platform::Color(0.0f, 0.0f, 1.0f, 1.0f));
}

TEST_F(StarTest, AStarWithoutABodyIgnoresAKnockOut) {
    qt::Road& tile = MakeRoad({2.5f, 0.0f, 4.5f});
    Props& star = MakeStar(tile);
    // Removed at once rather than at the end of the frame, so the star has no body when it first
    // sees the crash.
    platform::DestroyImmediate(star.gameObject().GetComponent<platform::Rigidbody>());
    const Vector3 start = star.transform().position();
    RunInto(star, StandingCar(start - Vector3(0.0f, 0.0f, 1.0f), 0.0f));
    // Twice the second that hop and dissolve would take, so a reaction that was merely late would
    // still be noticed.
    Seconds(2.0f);
    EXPECT_TRUE(star.gameObject().activeSelf());
    EXPECT_NEAR((star.transform().position() - start).magnitude(), 0.0f, 1e-5f);
    EXPECT_FALSE(Dissolving(star));
}

// Two conflicts: a collection requested 0.2 s into the 0.5 s hop replaces the knock-out, and one
// requested during a turn is held back until the turn is over, with JumpUp left set meanwhile.
TEST_F(StarTest, ACollectionOutranksAKnockOutAndWaitsForATurn) {
    {
        SCOPED_TRACE("player's car during the hop");
        Props& star = MakeStar(MakeRoad({2.5f, 0.0f, 4.5f}));
        RunInto(star, StandingCar(star.transform().position(), 0.0f));
        Seconds(0.2f);
        SetKey(star, BBKey::JumpUp, true);
        Seconds(2.5f);
        EXPECT_EQ(Stars(), 1);
        EXPECT_FALSE(star.gameObject().activeSelf());
        EXPECT_FALSE(Dissolving(star));
    }
    {
        SCOPED_TRACE("player's car during the tile's turn");
        qt::Road& tile = MakeRoad({1.5f, 0.0f, 4.5f});
        Props& star = MakeStar(tile);
        // A tap would also press the star below road level, and the height checks in the loop
        // would then fail for a reason that has nothing to do with the collection.
        SetKey(star, BBKey::Rotate, true);  // the turn alone, without the press
        Frame();
        SetKey(star, BBKey::JumpUp, true);
        int turning = 0;
        // The limit of 15 keeps the loop from hanging if the turn never ends. A quarter second is
        // 7.5 frames, so the turn needs about 8, one of which has already run; the bounds below
        // leave room on both sides.
        for (; turning < 15 && Key(star, BBKey::Rotate); ++turning) {
            EXPECT_NEAR(Height(star), 0.0f, 1e-5f);  // no rise while the turn runs
            EXPECT_TRUE(Key(star, BBKey::JumpUp));
            Frame();
        }
        EXPECT_GE(turning, 5);  // the rest of the quarter second
        EXPECT_LE(turning, 9);
        // The rise starts in the frame the turn ends.
        EXPECT_GT(Height(star), 0.0f);
        Seconds(2.5f);
        // Two, because the star collected in the first block still counts: both blocks share one
        // game.
        EXPECT_EQ(Stars(), 2);
    }
}

// FinishCollection must deliver a pending star at once, whether it is rising, flying or still
// waiting for a turn. It adds nothing for a star that was already counted, and it leaves one that
// was never picked up visible and uncounted.
TEST_F(StarTest, AFinishedCollectionCountsOnceAtWhateverStepItStood) {
    struct Case {
        const char* when;
        float after;   // seconds since JumpUp was set, or below 0 for no JumpUp at all
        bool turning;  // JumpUp set while the tile still turns: the collection waits
        int counted;
    };
    const Case cases[] = {
        {"rising", 0.2f, false, 1},
        {"flying", 0.6f, false, 1},
        {"waiting for the turn", 0.0f, true, 1},
        {"already counted", 3.0f, false, 1},
        {"never picked up", -1.0f, false, 0},
    };
    float line = 1.5f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        // Reset for each row, so that the expected count is that of this star alone.
        qt::GameContext::PlayerState().m_Star = 0;
        Props& star = MakeStar(MakeRoad({2.5f, 0.0f, line}));
        // Moves on two cells, so that no row reuses the tile and slot of an earlier one.
        line += 2.0f;
        if (c.turning) {
            // The frame lets the turn get under way before JumpUp is set, which puts the
            // collection in its waiting step.
            SetKey(star, BBKey::Rotate, true);
            Frame();
        }
        if (c.after >= 0.0f) {
            SetKey(star, BBKey::JumpUp, true);
            Frame();
            Seconds(c.after);
        }
        star.FinishCollection();
        EXPECT_EQ(Stars(), c.counted);
        // A star is hidden exactly when it has been counted; the row without a pick-up is the only
        // one that stays active.
        EXPECT_EQ(star.gameObject().activeSelf(), c.counted == 0);
        EXPECT_FALSE(Key(star, BBKey::JumpUp));
        // Later frames, and a second call, deliver nothing more.
        star.FinishCollection();
        Seconds(3.0f);
        EXPECT_EQ(Stars(), c.counted);
    }
}

// After 0.3 s the collected star is still in its 0.4 s rise and the knocked one in its 0.5 s hop,
// so the tap arrives in mid-air in both cases. Only the tile may respond to it.
TEST_F(StarTest, AStarOnItsWayOutNoLongerTurnsWithItsTile) {
    struct Case {
        const char* reaction;
        bool collected;
    };
    for (const Case& c : {Case{"collected", true}, Case{"knocked out", false}}) {
        SCOPED_TRACE(c.reaction);
        qt::Road& tile = MakeRoad({c.collected ? 2.5f : 1.5f, 0.0f, 4.5f});
        Props& star = MakeStar(tile);
        if (c.collected) {
            SetKey(star, BBKey::JumpUp, true);
        } else {
            RunInto(star, StandingCar(star.transform().position(), 0.0f));
        }
        Seconds(0.3f);
        const Vector3 midway = star.transform().position();
        TapTileWithStar(tile, star);
        Frame();
        EXPECT_FALSE(Key(star, BBKey::Rotate));
        EXPECT_FALSE(Key(star, BBKey::Busy));  // not pressed down with the tile either
        EXPECT_TRUE(Key(tile, BBKey::Busy));
        Seconds(2.0f);
        // It still went the whole way out instead of stopping mid-air to turn.
        EXPECT_FALSE(star.gameObject().activeSelf());
        // Being switched off alone could also mean the star was cut short where it stood; the
        // distance shows that it kept moving after the tap.
        EXPECT_GT((star.transform().position() - midway).magnitude(), 0.1f);
    }
    // Only the collected star adds to the count, not the one that was knocked out.
    EXPECT_EQ(Stars(), 1);
}

TEST_F(StarTest, ARestartBringsBackAStarWhateverItWasDoing) {
    struct Case {
        const char* when;
        bool collect;
        float after;
    };
    // The times pick the step that is interrupted: 0.6 s is past the 0.4 s rise, 0.25 s is halfway
    // through the hop, 0.8 s is 0.3 s into the dissolve, and after 3 s either way out is complete.
    const Case cases[] = {
        {"mid-flight", true, 0.6f},    {"collected", true, 3.0f},    {"mid-hop", false, 0.25f},
        {"mid-dissolve", false, 0.8f}, {"knocked out", false, 3.0f},
    };
    float line = 1.5f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        qt::Road& tile = MakeRoad({2.5f, 0.0f, line});
        line += 2.0f;
        Props& star = MakeStar(tile);
        const Vector3 start = star.transform().position();
        if (c.collect) {
            SetKey(star, BBKey::JumpUp, true);
        } else {
            RunInto(star, StandingCar(start - Vector3(0.0f, 0.0f, 1.0f), 0.0f));
        }
        Seconds(c.after);
        // Taken before the restart and compared afterwards, because the count runs on from row to
        // row. A star caught in mid-flight must not be counted once it has been put back.
        const int counted = Stars();

        Restart(star, start);
        // Longer than a whole hop and dissolve, so a reaction that went on running after the
        // restart would move, fade or hide the star before the checks.
        Seconds(1.5f);
        EXPECT_TRUE(star.gameObject().activeSelf());
        EXPECT_NEAR((star.transform().position() - start).magnitude(), 0.0f, 1e-5f);
        EXPECT_EQ(Alpha(star), 1.0f);
        EXPECT_FALSE(Dissolving(star));
        EXPECT_EQ(State(star), static_cast<int>(RoadState::ElevatorRise));
        EXPECT_EQ(Stars(), counted);
        // Touchable again: a tap on its tile presses and turns it with the tile.
        TapTileWithStar(tile, star);
        Frame();
        // Pressed to the bottom within the frame of the tap, just as the tile is.
        EXPECT_NEAR(Height(star), -0.2f, 1e-5f);
        EXPECT_TRUE(Key(star, BBKey::Rotate));
        // Enough for the quarter-second turn and for the press, which holds for half a second and
        // rises for 0.2 s.
        Seconds(1.0f);
        EXPECT_FALSE(Key(star, BBKey::Rotate));
        EXPECT_NEAR(Height(star), 0.0f, 1e-5f);
    }
}

}  // namespace
}  // namespace tiles_testing
