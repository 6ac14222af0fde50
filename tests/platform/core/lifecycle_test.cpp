/*
 * Checks the order and timing of component hooks by letting Recorder components append tagged
 * entries to a shared log, which is then compared with an exact list. A test builds objects,
 * switches or destroys them, runs frames with Frame(), and clears the log between phases so that
 * each comparison covers one phase. Two helper components, Gatherer and Spawner, act from inside a
 * hook to show what the hierarchy and the schedule look like at that moment. The last test makes
 * its own engine, because it checks what the engine's destruction writes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/recorder.h"
#include "platform/core/resources.h"
#include "testing/engine_fixture.h"

namespace {

using core_test::Recorder;
using platform::GameObject;
using Log = std::vector<std::string>;

// Bases are destroyed in reverse order of declaration, so the engine part goes first, while log
// still exists. Swapped, the recorders' references to the log would dangle during teardown.
class LifecycleTest : public core_test::RecordedLog, public testing_support::EngineTest {};

TEST_F(LifecycleTest, HooksRunInOrderThroughDeactivationAndDestruction) {
    GameObject* object = GameObject::Create("Object");
    object->AddComponent<Recorder>(log, "a");
    EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable"}));

    // Two frames show that Start comes once, just before the first Update, and that a later frame
    // brings only Update and LateUpdate.
    Frame();
    Frame();
    EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.Update",
                        "a.LateUpdate"}));

    log.clear();
    // The frame run while the object is off adds nothing. Coming back repeats OnEnable, but
    // neither Awake nor Start.
    object->SetActive(false);
    Frame();
    object->SetActive(true);
    Frame();
    EXPECT_EQ(log, (Log{"a.OnDisable", "a.OnEnable", "a.Update", "a.LateUpdate"}));

    log.clear();
    // Destroy only marks the object: it still gets a full Update and LateUpdate in the coming
    // frame, and its last two hooks run after them.
    platform::Destroy(object);
    EXPECT_TRUE(log.empty());  // not before the frame's end
    Frame();
    EXPECT_EQ(log, (Log{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, DisabledComponentWakesButWaitsToStart) {
    GameObject* object = GameObject::Create("Object");
    object->SetActive(false);
    Recorder& recorder = object->AddComponent<Recorder>(log, "a");
    EXPECT_TRUE(log.empty());  // Awake waits for activation

    // Awake depends on the object being active, while OnEnable and Start also need the component
    // enabled. Activating the object with the component off therefore yields Awake alone.
    recorder.set_enabled(false);
    object->SetActive(true);
    Frame();
    EXPECT_EQ(log, (Log{"a.Awake"}));

    recorder.set_enabled(true);
    Frame();
    EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));

    log.clear();
    // The second call changes nothing, so OnDisable is logged once and not twice.
    recorder.set_enabled(false);
    recorder.set_enabled(false);
    Frame();
    EXPECT_EQ(log, (Log{"a.OnDisable"}));
}

TEST_F(LifecycleTest, ActivationReachesTheWholeSubtree) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child");
    child->transform().SetParent(&parent->transform());
    parent->SetActive(false);
    child->AddComponent<Recorder>(log, "child");
    // activeSelf is the object's own switch; activeInHierarchy also needs its ancestors to be on.
    // The child's own switch was never touched, so only the second is false.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_TRUE(log.empty());

    parent->SetActive(true);
    EXPECT_EQ(log, (Log{"child.Awake", "child.OnEnable"}));

    // An object switched off by itself stays off when its parent comes back.
    log.clear();
    // The child is switched off first and logs its OnDisable then. Toggling the parent changes
    // nothing for it, which is why the log holds a single entry.
    child->SetActive(false);
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(log, (Log{"child.OnDisable"}));
}

// Counts, when it wakes, the active recorders below it: a screen gathering
// its graphics when it is first shown.
class Gatherer : public platform::Component {
  public:
    void Awake() override {
        std::vector<Recorder*> found;
        gameObject().GetComponentsInChildren(found);
        foundOnAwake = found.size();
    }
    // Stays 0 if Awake never runs, so a count of 2 also proves that it ran.
    std::size_t foundOnAwake = 0;
};

TEST_F(LifecycleTest, AWakingParentSeesItsActiveBranchAsActive) {
    GameObject* parent = GameObject::Create("Parent");
    // The parent is off before anything is attached, so the components below sleep until the one
    // SetActive(true) wakes the branch.
    parent->SetActive(false);
    GameObject* child = GameObject::Create("Child");
    child->transform().SetParent(&parent->transform());
    GameObject* grandchild = GameObject::Create("Grandchild");
    grandchild->transform().SetParent(&child->transform());
    GameObject* off = GameObject::Create("Off");
    off->transform().SetParent(&child->transform());
    off->SetActive(false);
    child->AddComponent<Recorder>(log, "child");
    grandchild->AddComponent<Recorder>(log, "grandchild");
    off->AddComponent<Recorder>(log, "off");
    Gatherer& gatherer = parent->AddComponent<Gatherer>();

    // The gatherer finds the recorders of child and grandchild, which makes 2. If objects were
    // marked active one by one as their hooks ran, it would find 0, since the parent wakes before
    // both.
    parent->SetActive(true);
    // The parent's hooks still run first, but by then the branch below is on,
    // except the object that is off by itself.
    EXPECT_EQ(gatherer.foundOnAwake, 2u);
    EXPECT_EQ(log,
              (Log{"child.Awake", "child.OnEnable", "grandchild.Awake", "grandchild.OnEnable"}));
    EXPECT_FALSE(off->activeInHierarchy());
}

TEST_F(LifecycleTest, InactiveParentHidesComponentsFromChildSearch) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child");
    child->transform().SetParent(&parent->transform());
    Recorder& recorder = child->AddComponent<Recorder>(log, "child");

    EXPECT_EQ(parent->GetComponentInChildren<Recorder>(), &recorder);
    // The default search skips inactive objects; passing true includes them. The upward search
    // starts at the object itself, so the child gets its own transform, even while its parent is
    // off.
    parent->SetActive(false);
    EXPECT_EQ(parent->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(parent->GetComponentInChildren<Recorder>(true), &recorder);
    EXPECT_EQ(child->GetComponentInParent<platform::Transform>(), &child->transform());
}

TEST_F(LifecycleTest, UpdatesFollowExecutionOrderThenCreation) {
    GameObject* object = GameObject::Create("Object");
    // The orders are 10, -100 and the default 0 for both plain ones, so updates run -100, 0, 0,
    // 10. The tie goes to the one created first, even across objects. The whole Update pass ends
    // before the LateUpdate pass begins.
    object->AddComponent<Recorder>(log, "late", 10);
    object->AddComponent<Recorder>(log, "first", -100);
    object->AddComponent<Recorder>(log, "plainA");
    GameObject::Create("Other")->AddComponent<Recorder>(log, "plainB");
    Frame();
    log.clear();
    Frame();
    EXPECT_EQ(log, (Log{"first.Update", "plainA.Update", "plainB.Update", "late.Update",
                        "first.LateUpdate", "plainA.LateUpdate", "plainB.LateUpdate",
                        "late.LateUpdate"}));
}

// Adds a recorder to its object on its first update.
class Spawner : public platform::Component {
  public:
    explicit Spawner(Log& log) : log_(log) {}
    void Update() override {
        // The flag limits this to one recorder; without it each frame would add another.
        if (!spawned_) {
            spawned_ = true;
            gameObject().AddComponent<Recorder>(log_, "spawned");
        }
    }

  private:
    Log& log_;
    bool spawned_ = false;
};

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    GameObject::Create("Object")->AddComponent<Spawner>(log);
    // Awake and OnEnable run inside AddComponent, in the middle of the update pass. Start and both
    // updates are left to the next frame, LateUpdate included.
    Frame();
    EXPECT_EQ(log, (Log{"spawned.Awake", "spawned.OnEnable"}));
    Frame();
    EXPECT_EQ(log, (Log{"spawned.Awake", "spawned.OnEnable", "spawned.Start", "spawned.Update",
                        "spawned.LateUpdate"}));
}

TEST_F(LifecycleTest, PauseAndQuitReachEveryAwakeComponent) {
    GameObject::Create("A")->AddComponent<Recorder>(log, "a");
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->AddComponent<Recorder>(log, "hidden");
    // Switched off only after it woke, so it still receives pause and quit, unlike the sleeping
    // object.
    hidden->SetActive(false);
    GameObject* sleeping = GameObject::Create("Sleeping");
    sleeping->SetActive(false);
    sleeping->AddComponent<Recorder>(log, "sleeping");  // never woke
    log.clear();

    engine.SendPause(true);
    engine.SendPause(false);
    engine.SendQuit();
    EXPECT_EQ(log, (Log{"a.Pause", "hidden.Pause", "a.Resume", "hidden.Resume", "a.Quit",
                        "hidden.Quit"}));
}

TEST(EngineTeardown, ShutsSystemsDownThenDestroysEveryObject) {
    // Declared outside the inner block so that it can be read after the engine is gone.
    Log log;
    struct Watcher : platform::EngineSystem {
        Log* log = nullptr;
        void OnShutdown() override { log->push_back("system.OnShutdown"); }
    };
    {
        platform::Engine engine;
        engine.System<Watcher>().log = &log;
        GameObject* parent = GameObject::Create("Parent");
        GameObject* child = GameObject::Create("Child");
        child->transform().SetParent(&parent->transform());
        parent->AddComponent<Recorder>(log, "parent");
        child->AddComponent<Recorder>(log, "child");
        engine.Step(1.0f / 30.0f);
        // Drops the entries of waking and of the one step, so only what the engine's destruction
        // writes is compared.
        log.clear();
    }
    // Teardown goes in passes: systems first, then OnDisable for both objects, then OnDestroy for
    // both, with the parent ahead of the child each time.
    EXPECT_EQ(log, (Log{"system.OnShutdown", "parent.OnDisable", "child.OnDisable",
                        "parent.OnDestroy", "child.OnDestroy"}));
}

}  // namespace
