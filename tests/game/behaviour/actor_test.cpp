#include "game/behaviour/actor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/behaviour/idle_node.h"
#include "game/behaviour/parallel_node.h"
#include "game/behaviour/recording_node.h"
#include "game/behaviour/sequence_select_node.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "testing/engine_fixture.h"

namespace qt {
namespace {

using behaviour_testing::RecordingNode;
using Journal = std::vector<std::string>;

// A press task: starts when Press is requested, runs for a few frames and clears the
// request only on exit, as a tile's press does.
class PressTask : public BTNode {
  public:
    bool OnPrecondition() override { return GetBBValue<BBValue_Bool>(BBKey::Press).value; }
    void OnEnter() override {
        m_Finished = false;
        frames = 0;
    }
    void OnUpdate() override {
        if (++frames >= 3) {
            m_Finished = true;
        }
    }
    void OnExit() override { GetBBValue<BBValue_Bool>(BBKey::Press).value = false; }
    void OnAbort() override { ++aborts; }

    int frames = 0;
    int aborts = 0;
};

// root -> parallel [recorder, selector [press task, idle]]
class TestActor : public Actor {
  public:
    PressTask* press = nullptr;
    RecordingNode* recorder = nullptr;
    Journal journal;
    bool resetTouchOnPose = false;

    BTNode& Root() { return m_RootNode; }

  protected:
    void OnInit() override {
        auto& parallel = m_RootNode.AddChild(std::make_unique<ParallelNode>());
        recorder = &parallel.AddChild(std::make_unique<RecordingNode>("Rec", journal));
        recorder->runFrames = 0;
        auto& selector = parallel.AddChild(std::make_unique<SequenceSelectNode>());
        press = &selector.AddChild(std::make_unique<PressTask>());
        selector.AddChild(std::make_unique<IdleNode>());
    }
    void OnUpdatePose() override {
        journal.push_back("pose");
        if (resetTouchOnPose) {
            GetBBValue<BBValue_Bool>(BBKey::Touch).value = false;
        }
    }
};

class ActorTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        object = platform::GameObject::Create("Tile");
        ASSERT_NE(object, nullptr);
        actor = &object->AddComponent<TestActor>();
        actor->Init();
    }

    platform::GameObject* object = nullptr;
    TestActor* actor = nullptr;
};

TEST_F(ActorTest, InitGivesTheWholeTreeTheActorAsOwner) {
    EXPECT_EQ(actor->Root().m_Owner, actor);
    EXPECT_EQ(actor->press->m_Owner, actor);
    EXPECT_EQ(actor->journal, (Journal{"Rec.attach(owned)"}));
}

TEST_F(ActorTest, NodesWorkThroughTheActorsBlackboard) {
    actor->OnUpdate();
    EXPECT_TRUE(actor->press->m_Finished);  // nothing requested: idle runs

    actor->GetBBValue<BBValue_Bool>(BBKey::Press).value = true;
    for (int frame = 0; frame < 3; ++frame) {
        actor->OnUpdate();
        EXPECT_TRUE(actor->GetBBValue<BBValue_Bool>(BBKey::Press).value);
    }
    actor->OnUpdate();  // third update of the task finishes it; the exit clears the request
    EXPECT_FALSE(actor->GetBBValue<BBValue_Bool>(BBKey::Press).value);
    EXPECT_EQ(actor->press->aborts, 0);
}

TEST_F(ActorTest, UpdatePoseAbortsATaskMidWayAndLeavesItsKeyToThePoseReset) {
    actor->GetBBValue<BBValue_Bool>(BBKey::Press).value = true;
    actor->OnUpdate();
    actor->OnUpdate();
    ASSERT_FALSE(actor->press->m_Finished);
    actor->journal.clear();

    actor->UpdatePose();
    EXPECT_EQ(actor->press->aborts, 1);
    EXPECT_TRUE(actor->press->m_Finished);
    // The task clears Press only on exit, which an abort skips.
    EXPECT_TRUE(actor->GetBBValue<BBValue_Bool>(BBKey::Press).value);
    // The parallel child is not a selector's current node: it is left alone.
    EXPECT_EQ(actor->journal, (Journal{"pose"}));
}

TEST_F(ActorTest, SetPositionPlacesTheActorInTheWorld) {
    actor->SetPosition({3.5f, 0.25f, 12.5f});
    EXPECT_EQ(object->transform().position(), platform::Vector3(3.5f, 0.25f, 12.5f));
}

}  // namespace
}  // namespace qt
