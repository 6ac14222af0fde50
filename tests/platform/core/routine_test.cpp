/*
 * Checks when a routine runs: at once up to its first wait, and afterwards at the point in a frame
 * that the awaited object stands for. Small coroutines write to their owner's log or store a frame
 * number, and the tests step the engine and compare. Where the place within a frame matters,
 * StartsInUpdate starts the routine from its own Update; the other tests start it between frames.
 * The last tests cover what ends a routine early.
 */
#include "platform/core/routine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/recorder.h"
#include "platform/core/resources.h"
#include "platform/core/time.h"
#include "testing/engine_fixture.h"

namespace {

using core_test::Recorder;
using platform::GameObject;
using platform::Routine;
using Log = std::vector<std::string>;

class RoutineTest : public core_test::RecordedLog, public testing_support::EngineTest {
  protected:
    // Each call makes a new object, runs one frame and clears the log. That frame also advances
    // any routine still running elsewhere, so frame numbers are best taken after the call.
    Recorder& MakeRecorder() {
        Recorder& recorder = GameObject::Create("Object")->AddComponent<Recorder>(log, "c");
        Frame();  // past Awake, OnEnable and Start
        log.clear();
        return recorder;
    }
};

Routine WaitsForFrameEnd(Recorder& owner) {
    owner.Write("begin");
    co_await platform::EndOfFrame{};
    owner.Write("end of frame " + std::to_string(platform::Time::frameCount()));
}

Routine WaitsNextFrame(Recorder& owner) {
    owner.Write("begin");
    co_await platform::NextFrame{};
    owner.Write("next frame " + std::to_string(platform::Time::frameCount()));
    co_await platform::NextFrame{};
    owner.Write("next frame " + std::to_string(platform::Time::frameCount()));
}

// The coroutine keeps references, not copies, so the owner and the counter must stay alive for as
// long as it can be resumed.
Routine WaitsSeconds(Recorder& owner, int& resumedAtFrame) {
    co_await platform::WaitSeconds{0.5f};
    resumedAtFrame = platform::Time::frameCount();
    owner.Write("waited");
}

Routine WaitsUntil(const bool& flag, int& resumedAtFrame) {
    // The flag is captured by reference, so a change made by the test after the start is seen at
    // the next check.
    co_await platform::WaitUntil{[&flag] { return flag; }};
    resumedAtFrame = platform::Time::frameCount();
}

Routine CountsFrames(int& frames) {
    while (true) {
        // Counting comes before the wait, so the start itself adds one and each later frame adds
        // another. The loop never ends by itself; something else has to stop it.
        ++frames;
        co_await platform::NextFrame{};
    }
}

TEST_F(RoutineTest, RunsAtOnceUntilItsFirstWait) {
    Recorder& owner = MakeRecorder();
    owner.StartRoutine(WaitsNextFrame(owner));
    EXPECT_EQ(log, (Log{"c.begin"}));
}

// Starts a routine from its update, so the waits are measured from inside a frame.
class StartsInUpdate : public Recorder {
  public:
    using Recorder::Recorder;
    // Null means there is nothing to start. A test sets it between frames, and it is cleared after
    // use so that the routine starts once.
    Routine (*make)(Recorder&) = nullptr;
    void Update() override {
        // The base logs first, which is why "c.Update" stands before "c.begin" in the expected
        // logs.
        Recorder::Update();
        if (make != nullptr) {
            StartRoutine(make(*this));
            make = nullptr;
        }
    }
};

TEST_F(RoutineTest, EndOfFrameResumesAfterLateUpdateOfTheSameFrame) {
    auto& owner = GameObject::Create("Object")->AddComponent<StartsInUpdate>(log, "c");
    Frame();
    log.clear();
    // Set after frame 1, so the routine begins and resumes within frame 2, the number in the last
    // entry.
    owner.make = &WaitsForFrameEnd;
    Frame();
    EXPECT_EQ(log, (Log{"c.Update", "c.begin", "c.LateUpdate", "c.end of frame 2"}));
}

// The window updates its first frame on another thread and draws it later: the halves
// must split the frame between the late updates and the drawing, and keep its number.
TEST_F(RoutineTest, AFrameRunInHalvesLeavesTheEndOfFrameAndTheDestroysToItsDrawing) {
    auto& owner = GameObject::Create("Object")->AddComponent<StartsInUpdate>(log, "c");
    const platform::Ref<GameObject> doomed(GameObject::Create("Doomed"));
    Frame();
    log.clear();
    owner.make = &WaitsForFrameEnd;
    // Queued before the first half, so the test can tell which half carries it out: the object
    // outlives UpdateFrame and is gone after DrawFrame.
    platform::Destroy(doomed.get());

    engine.UpdateFrame(kFrameTime);
    EXPECT_EQ(log, (Log{"c.Update", "c.begin", "c.LateUpdate"}));
    EXPECT_TRUE(doomed);

    engine.DrawFrame();
    EXPECT_EQ(log, (Log{"c.Update", "c.begin", "c.LateUpdate", "c.end of frame 2"}));
    EXPECT_FALSE(doomed);

    log.clear();
    // The two halves counted as one frame, so this whole one is number 3. The finished routine
    // adds nothing more.
    Frame();
    EXPECT_EQ(log, (Log{"c.Update", "c.LateUpdate"}));
    EXPECT_EQ(platform::Time::frameCount(), 3);
}

TEST_F(RoutineTest, NextFrameResumesAfterTheUpdatesOfEachFollowingFrame) {
    auto& owner = GameObject::Create("Object")->AddComponent<StartsInUpdate>(log, "c");
    Frame();
    log.clear();
    owner.make = &WaitsNextFrame;
    // The routine begins in frame 2, and its waits end in frames 3 and 4, never in the frame they
    // began in. Each resume falls between Update and LateUpdate.
    Frame(3);
    EXPECT_EQ(log, (Log{"c.Update", "c.begin", "c.LateUpdate", "c.Update", "c.next frame 3",
                        "c.LateUpdate", "c.Update", "c.next frame 4", "c.LateUpdate"}));
}

TEST_F(RoutineTest, WaitSecondsFollowsGameTime) {
    Recorder& owner = MakeRecorder();
    int resumedAt = 0;
    const int startFrame = platform::Time::frameCount();
    owner.StartRoutine(WaitsSeconds(owner, resumedAt));
    // At a thirtieth of a second per frame, 14 frames come to about 0.47 s, still short of the
    // wait, and the 15th reaches 0.5 s. The stored number shows which of the next two frames
    // resumed it.
    Frame(14);
    EXPECT_EQ(resumedAt, 0);
    Frame(2);
    EXPECT_EQ(resumedAt, startFrame + 15);  // the first frame at or past 0.5 s
}

TEST_F(RoutineTest, WaitUntilResumesInTheFrameThePredicateHolds) {
    Recorder& owner = MakeRecorder();
    bool flag = false;
    int resumedAt = 0;
    owner.StartRoutine(WaitsUntil(flag, resumedAt));
    Frame(3);
    EXPECT_EQ(resumedAt, 0);
    flag = true;
    Frame();
    EXPECT_EQ(resumedAt, platform::Time::frameCount());

    // A predicate that already holds does not wait at all.
    int atOnce = 0;
    owner.StartRoutine(WaitsUntil(flag, atOnce));
    EXPECT_EQ(atOnce, platform::Time::frameCount());
}

TEST_F(RoutineTest, StopsOnDeactivationAndDestruction) {
    Recorder& owner = MakeRecorder();
    int frames = 0;
    owner.StartRoutine(CountsFrames(frames));
    Frame(2);
    // One count from the start and one from each of the two frames.
    EXPECT_EQ(frames, 3);

    owner.gameObject().SetActive(false);
    Frame(2);
    owner.gameObject().SetActive(true);
    Frame(2);
    EXPECT_EQ(frames, 3);  // reactivation does not bring it back

    owner.StartRoutine(CountsFrames(frames));
    // The start above raised the count to 4 at once; the two frames after the destruction add
    // nothing.
    platform::DestroyImmediate(&owner.gameObject());
    Frame(2);
    EXPECT_EQ(frames, 4);

    // An inactive object starts none.
    Recorder& idle = MakeRecorder();
    idle.gameObject().SetActive(false);
    // The body doesn't even run to its first wait, or the count would be 5.
    idle.StartRoutine(CountsFrames(frames));
    EXPECT_EQ(frames, 4);
}

TEST_F(RoutineTest, StopAllRoutinesEndsEveryRoutineOfTheComponent) {
    Recorder& owner = MakeRecorder();
    int frames = 0;
    owner.StartRoutine(CountsFrames(frames));
    owner.StartRoutine(CountsFrames(frames));
    Frame();
    // Two routines add one each at the start and one each in the frame, which makes 4.
    EXPECT_EQ(frames, 4);
    owner.StopAllRoutines();
    Frame(2);
    EXPECT_EQ(frames, 4);
}

}  // namespace
