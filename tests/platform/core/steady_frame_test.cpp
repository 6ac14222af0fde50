// Counts heap allocations while a populated scene runs, to hold the frame loop to
// its promise of no allocation in steady play.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/resources.h"
#include "platform/core/routine.h"
#include "testing/engine_fixture.h"

namespace {

bool counting = false;
long allocations = 0;

}  // namespace

void* operator new(std::size_t size) {
    if (counting) {
        ++allocations;
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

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

    counting = true;
    for (int i = 0; i < 100; ++i) {
        platform::InputFeed::MouseButton(0, i % 2 == 0, {10.0f, 10.0f});
        Frame();
    }
    counting = false;
    // Input arrives every frame too; its queue reuses its storage.
    EXPECT_EQ(allocations, 0);
}

}  // namespace
