/*
 * Checks when destroyed objects and components really go, and which hooks they get on the way.
 * Destroy leaves its target alive until the end of a frame, or until a delay in game time has
 * passed, while DestroyImmediate finishes before it returns. Recorder components write each hook
 * into a shared log, which the tests clear before the step they look at. Ref handles show the
 * other side, as they turn false once their target is gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/recorder.h"
#include "platform/core/resources.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "testing/engine_fixture.h"

namespace {

using core_test::Recorder;
using platform::GameObject;
using platform::Ref;
using Log = std::vector<std::string>;

class DestroyTest : public core_test::RecordedLog, public testing_support::EngineTest {
  protected:
    // A parent with one child, each with a recorder.
    GameObject* MakePair() {
        GameObject* parent = GameObject::Create("Parent");
        GameObject* child = GameObject::Create("Child");
        child->transform().SetParent(&parent->transform());
        parent->AddComponent<Recorder>(log, "parent");
        child->AddComponent<Recorder>(log, "child");
        return parent;
    }
};

TEST_F(DestroyTest, HandlesEmptyAtFrameEndForTheWholeSubtree) {
    GameObject* parent = MakePair();
    const Ref<GameObject> parentRef(parent);
    const Ref<GameObject> childRef(&parent->transform().GetChild(0)->gameObject());
    const Ref<Recorder> childRecorder(childRef->GetComponent<Recorder>());
    // Fetched now, because the parent can no longer be asked for its scene after the frame.
    platform::Scene* scene = parent->scene();

    platform::Destroy(parent);
    // Destroy has only scheduled the removal, so both handles still hold here.
    EXPECT_TRUE(parentRef);
    EXPECT_TRUE(childRecorder);

    Frame();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(childRecorder);
    EXPECT_EQ(scene->rootCount(), 0u);
}

TEST_F(DestroyTest, DestroyImmediateNotifiesAndEmptiesAtOnce) {
    GameObject* parent = MakePair();
    const Ref<GameObject> childRef(&parent->transform().GetChild(0)->gameObject());
    log.clear();

    platform::DestroyImmediate(parent);
    EXPECT_FALSE(childRef);
    // The whole subtree is disabled before any of it is destroyed, with the parent ahead of the
    // child in both rounds.
    EXPECT_EQ(log,
              (Log{"parent.OnDisable", "child.OnDisable", "parent.OnDestroy", "child.OnDestroy"}));
    Frame();  // nothing left to update
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(DestroyTest, InactiveObjectGetsOnDestroyWithoutOnDisable) {
    GameObject* object = GameObject::Create("Object");
    object->AddComponent<Recorder>(log, "a");
    object->SetActive(false);
    // Whatever switching the object off logged is dropped here, so the destruction itself must add
    // OnDestroy alone.
    log.clear();
    platform::DestroyImmediate(object);
    EXPECT_EQ(log, (Log{"a.OnDestroy"}));
}

TEST_F(DestroyTest, DestroyWithDelayWaitsGameTime) {
    GameObject* object = GameObject::Create("Object");
    const Ref<GameObject> handle(object);
    platform::Destroy(object, 0.5f);
    // At 30 frames a second the delay of 0.5 s ends at frame 15. Checking after 14 and 16 frames
    // avoids the exact boundary, where rounding could decide.
    Frame(14);  // 0.467 s
    EXPECT_TRUE(handle);
    Frame(2);
    EXPECT_FALSE(handle);
}

TEST_F(DestroyTest, DelayFollowsScaledTime) {
    GameObject* object = GameObject::Create("Object");
    const Ref<GameObject> handle(object);
    platform::Time::set_timeScale(0.5f);
    platform::Destroy(object, 0.5f);
    // At half speed each frame adds 1/60 s, so 0.5 s of game time takes 30 frames; the checks fall
    // at 28 and 32.
    Frame(28);  // 0.467 s of game time
    EXPECT_TRUE(handle);
    Frame(4);
    EXPECT_FALSE(handle);
}

TEST_F(DestroyTest, DestroyingAComponentRemovesOnlyIt) {
    GameObject* object = GameObject::Create("Object");
    Recorder& first = object->AddComponent<Recorder>(log, "first");
    object->AddComponent<Recorder>(log, "second");
    // Gets the Start calls out of the way, so that the log below holds only updates and the
    // removal.
    Frame();
    log.clear();

    platform::Destroy(&first);
    platform::Destroy(&first);  // twice is once
    Frame();
    // The doomed component still gets its Update and LateUpdate in this frame; it is disabled and
    // destroyed after them, and only once despite the two calls.
    EXPECT_EQ(log, (Log{"first.Update", "second.Update", "first.LateUpdate", "second.LateUpdate",
                        "first.OnDisable", "first.OnDestroy"}));
    // The transform is not counted in this list, so the one left is "second".
    ASSERT_EQ(object->components().size(), 1u);
    log.clear();
    Frame();
    EXPECT_EQ(log, (Log{"second.Update", "second.LateUpdate"}));

    // The transform goes only with its object.
    platform::DestroyImmediate(&object->transform());
    EXPECT_EQ(object->GetComponent<platform::Transform>(), &object->transform());
}

// Destroys another object immediately during its own update.
class Killer : public platform::Component {
  public:
    // A Ref empties when its target is destroyed, so no dangling pointer is left behind.
    Ref<GameObject> victim;
    void Update() override { platform::DestroyImmediate(victim.get()); }
};

// The killer is created first and updates first. The victim has already had its Start in this
// frame, but its Update and LateUpdate must not appear in the log, although it was due for both.
TEST_F(DestroyTest, ImmediateDestructionDuringUpdatesSkipsTheDestroyed) {
    GameObject* killer = GameObject::Create("Killer");
    GameObject* victim = GameObject::Create("Victim");
    killer->AddComponent<Killer>().victim = victim;
    victim->AddComponent<Recorder>(log, "victim");
    log.clear();
    Frame();
    EXPECT_EQ(log, (Log{"victim.Start", "victim.OnDisable", "victim.OnDestroy"}));
}

}  // namespace
