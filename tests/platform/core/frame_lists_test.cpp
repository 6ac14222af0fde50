// The engine's start and update lists hold only what needs them: components that wait,
// active and enabled, for their Start, and components that have an Update or LateUpdate.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/engine_state.h"
#include "platform/core/game_object.h"
#include "platform/core/resources.h"
#include "testing/engine_fixture.h"

namespace {

using platform::Component;
using platform::GameObject;
using Log = std::vector<std::string>;

// Counts its hooks; which of Update and LateUpdate it has is chosen by the subclass.
class Counted : public Component {
  public:
    int ExecutionOrder() const override { return order; }
    void Start() override {
        ++starts;
        if (log != nullptr) {
            log->push_back(gameObject().name());
        }
    }
    int order = 0;
    int starts = 0;
    int updates = 0;
    int lateUpdates = 0;
    Log* log = nullptr;
};
class Quiet final : public Counted {};
class Updating final : public Counted {
  public:
    void Update() override { ++updates; }
};
class LateUpdating final : public Counted {
  public:
    void LateUpdate() override { ++lateUpdates; }
};
class BothUpdating final : public Counted {
  public:
    void Update() override { ++updates; }
    void LateUpdate() override { ++lateUpdates; }
};

class FrameListsTest : public testing_support::EngineTest {
  protected:
    const platform::EngineState& state() { return engine.state(); }
    bool InUpdateList(const Component& component) {
        const auto& list = state().updatables;
        return std::find(list.begin(), list.end(), &component) != list.end();
    }
};

TEST_F(FrameListsTest, ComponentsOfInactiveObjectsWaitOutsideTheStartListAndStartInOrderLater) {
    Log started;
    std::vector<Counted*> waiting;
    // Made in reverse execution order, on objects that are switched off.
    for (int i = 0; i < 3; ++i) {
        GameObject* object = GameObject::Create("Order" + std::to_string(1 - i));
        Counted& component = object->AddComponent<Updating>();
        component.order = 1 - i;
        component.log = &started;
        object->SetActive(false);
        waiting.push_back(&component);
    }
    GameObject* disabledHolder = GameObject::Create("Disabled");
    Counted& disabled = disabledHolder->AddComponent<Updating>();
    disabled.set_enabled(false);
    Frame(3);
    EXPECT_TRUE(state().pending_start.empty());
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(disabled.starts, 0);

    for (Counted* component : waiting) {
        component->gameObject().SetActive(true);
    }
    disabled.set_enabled(true);
    EXPECT_EQ(state().pending_start.size(), 4u);
    Frame();
    EXPECT_EQ(started, (Log{"Order-1", "Order0", "Order1"}));
    EXPECT_EQ(disabled.starts, 1);
    EXPECT_TRUE(state().pending_start.empty());

    // Switched off and on again: no second Start.
    waiting[0]->gameObject().SetActive(false);
    waiting[0]->gameObject().SetActive(true);
    Frame();
    EXPECT_EQ(waiting[0]->starts, 1);
    EXPECT_EQ(waiting[0]->updates, 2);
}

TEST_F(FrameListsTest, OnlyComponentsWithAnUpdateOrLateUpdateStayInTheUpdateList) {
    struct Case {
        const char* name;
        Counted* component;
        bool updates;
        bool lateUpdates;
    };
    GameObject* object = GameObject::Create("Holder");
    const Case cases[] = {
        {"neither", &object->AddComponent<Quiet>(), false, false},
        {"Update", &object->AddComponent<Updating>(), true, false},
        {"LateUpdate", &object->AddComponent<LateUpdating>(), false, true},
        {"both", &object->AddComponent<BothUpdating>(), true, true},
    };
    Frame(10);
    for (const Case& c : cases) {
        EXPECT_EQ(InUpdateList(*c.component), c.updates || c.lateUpdates) << c.name;
        EXPECT_EQ(c.component->starts, 1) << c.name;
        EXPECT_EQ(c.component->updates, c.updates ? 10 : 0) << c.name;
        EXPECT_EQ(c.component->lateUpdates, c.lateUpdates ? 10 : 0) << c.name;
    }
    // The transform has no update either.
    EXPECT_FALSE(InUpdateList(object->transform()));

    // One that goes leaves the list; the others keep updating in their places.
    platform::DestroyImmediate(cases[1].component);
    Frame();
    EXPECT_EQ(cases[3].component->updates, 11);
    EXPECT_EQ(cases[2].component->lateUpdates, 11);
    EXPECT_EQ(state().updatables.size(), 2u);
}

}  // namespace
