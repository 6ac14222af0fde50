// Counts heap allocations while a populated scene runs, to hold the frame loop to
// its promise of no allocation in steady play.
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/resources.h"
#include "platform/core/routine.h"
#include "testing/allocation_counter.h"
#include "testing/engine_fixture.h"

namespace {

class Spinner : public platform::Component {
  public:
    int ExecutionOrder() const override { return order; }
    void Start() override { StartRoutine(Blink()); }
    void Update() override { transform().Rotate({0.0f, 1.0f, 0.0f}); }
    void LateUpdate() override { ++lateUpdates; }

    platform::Routine Blink() {
        while (true) {
            co_await platform::NextFrame{};
            co_await platform::WaitSeconds{0.1f};
            co_await platform::EndOfFrame{};
        }
    }

    int order = 0;
    int lateUpdates = 0;
};

class SteadyFrameTest : public testing_support::EngineTest {};

TEST_F(SteadyFrameTest, FramesAllocateNothingOnceRunning) {
    for (int i = 0; i < 200; ++i) {
        platform::GameObject* object = platform::GameObject::Create("Spinner");
        object->AddComponent<Spinner>().order = i % 3 - 1;
        if (i % 10 == 0) {
            object->SetActive(false);
        }
    }
    // A short-lived object exercises the deferred destruction queue.
    platform::Destroy(platform::GameObject::Create("Short"), 0.2f);
    Frame(30);

    testing_support::StartCountingAllocations();
    for (int i = 0; i < 100; ++i) {
        platform::InputFeed::MouseButton(0, i % 2 == 0, {10.0f, 10.0f});
        Frame();
    }
    testing_support::StopCountingAllocations();
    // Input arrives every frame too; its queue reuses its storage.
    EXPECT_EQ(testing_support::CountedAllocations(), 0);
}

}  // namespace
