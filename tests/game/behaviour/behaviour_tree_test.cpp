#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/behaviour/bt_node.h"
#include "game/behaviour/idle_node.h"
#include "game/behaviour/parallel_node.h"
#include "game/behaviour/recording_node.h"
#include "game/behaviour/sequence_node.h"
#include "game/behaviour/sequence_select_node.h"
#include "game/behaviour/task_list_node.h"

namespace qt {
namespace {

using behaviour_testing::RecordingNode;
using Journal = std::vector<std::string>;

class BehaviourTreeTest : public ::testing::Test {
  protected:
    RecordingNode& Add(BTNode& parent, const std::string& name) {
        return parent.AddChild(std::make_unique<RecordingNode>(name, journal));
    }
    // What was written since the last call.
    Journal Take() {
        Journal taken;
        taken.swap(journal);
        return taken;
    }

    Journal journal;
    BTNode root;
};

TEST_F(BehaviourTreeTest, ChildrenAreNumberedInOrderAndRenumberedAfterRemoval) {
    auto& parent = root.AddChild(std::make_unique<ParallelNode>());
    RecordingNode& first = Add(parent, "A");
    RecordingNode& second = Add(parent, "B");
    auto& selector = parent.AddChild(std::make_unique<SequenceSelectNode>());
    RecordingNode& running = Add(selector, "X");
    EXPECT_EQ(first.m_Priority, 0);
    EXPECT_EQ(second.m_Priority, 1);
    EXPECT_EQ(selector.m_Priority, 2);
    EXPECT_EQ(running.m_Priority, 0);

    // The removal stops the subtree (X is aborted) before the children are detached.
    running.runFrames = 5;
    root.OnUpdate();
    ASSERT_EQ(selector.m_CurrentNode, &running);
    Take();
    parent.RemoveChilds();
    EXPECT_EQ(Take(), (Journal{"X.abort", "A.detach", "B.detach"}));

    EXPECT_EQ(Add(parent, "C").m_Priority, 0);
    EXPECT_EQ(Add(parent, "D").m_Priority, 1);
}

TEST_F(BehaviourTreeTest, SelectorForgetsItsCurrentChildWhenChildrenAreRemoved) {
    auto& selector = root.AddChild(std::make_unique<SequenceSelectNode>());
    RecordingNode& running = Add(selector, "A");
    running.runFrames = 5;
    root.OnUpdate();
    ASSERT_EQ(selector.m_CurrentNode, &running);

    selector.RemoveChilds();  // A is destroyed with the list
    EXPECT_EQ(selector.m_CurrentNode, nullptr);
    Take();
    root.OnUpdate();
    EXPECT_TRUE(Take().empty());
}

TEST_F(BehaviourTreeTest, PlainNodeUpdatesEveryChildWithoutPreconditions) {
    RecordingNode& a = Add(root, "A");
    Add(root, "B");
    a.ready = false;
    Take();  // building the tree wrote the attach notices
    root.OnUpdate();
    EXPECT_EQ(Take(), (Journal{"A.update", "B.update"}));
}

TEST_F(BehaviourTreeTest, ParallelUpdatesOnlyReadyChildrenAndNeverEntersThem) {
    auto& parallel = root.AddChild(std::make_unique<ParallelNode>());
    Add(parallel, "A");
    RecordingNode& b = Add(parallel, "B");
    Add(parallel, "C");
    b.ready = false;
    Take();  // building the tree wrote the attach notices
    root.OnUpdate();
    EXPECT_EQ(Take(), (Journal{"A.update", "C.update"}));
    EXPECT_EQ(parallel.m_CurrentNode, nullptr);
}

TEST_F(BehaviourTreeTest, SelectorReplacesAFinishedChildInTheSameFrame) {
    auto& selector = root.AddChild(std::make_unique<SequenceSelectNode>());
    RecordingNode& task = Add(selector, "Task");
    RecordingNode& other = Add(selector, "Other");
    auto& idle = selector.AddChild(std::make_unique<IdleNode>());
    other.ready = false;
    task.runFrames = 2;

    Take();           // building the tree wrote the attach notices
    root.OnUpdate();  // nothing current yet: the first ready child is entered
    EXPECT_EQ(Take(), (Journal{"Task.enter"}));
    EXPECT_EQ(selector.m_CurrentNode, &task);

    root.OnUpdate();  // still running; the later children cannot interrupt it
    EXPECT_EQ(Take(), (Journal{"Task.update"}));

    task.ready = false;
    root.OnUpdate();  // finishes, exits, and the idle fallback takes over at once
    EXPECT_EQ(Take(), (Journal{"Task.update", "Task.exit"}));
    EXPECT_EQ(selector.m_CurrentNode, &idle);

    task.ready = true;
    root.OnUpdate();  // the finished idle node gives way to the first ready child
    EXPECT_EQ(Take(), (Journal{"Task.enter"}));
    EXPECT_EQ(selector.m_CurrentNode, &task);
}

TEST_F(BehaviourTreeTest, SelectorLetsOnlyAnEarlierChildPreemptAndAbortsTheRunningOne) {
    auto& selector = root.AddChild(std::make_unique<SequenceSelectNode>());
    RecordingNode& urgent = Add(selector, "Urgent");
    RecordingNode& running = Add(selector, "Running");
    Add(selector, "Later");
    urgent.ready = false;
    running.runFrames = 10;
    urgent.runFrames = 10;

    root.OnUpdate();
    ASSERT_EQ(selector.m_CurrentNode, &running);
    Take();

    root.OnUpdate();  // a later ready child waits
    EXPECT_EQ(Take(), (Journal{"Running.update"}));

    urgent.ready = true;
    root.OnUpdate();  // the earlier child aborts the running one; no exit for it
    EXPECT_EQ(Take(), (Journal{"Running.update", "Running.abort", "Urgent.enter"}));
    EXPECT_EQ(selector.m_CurrentNode, &urgent);
}

TEST_F(BehaviourTreeTest, SelectorRerunsAFinishedCurrentNodeWithoutSuccessor) {
    auto& selector = root.AddChild(std::make_unique<SequenceSelectNode>());
    RecordingNode& watcher = Add(selector, "Watcher");
    watcher.runFrames = 0;  // never leaves the finished state
    Take();                 // building the tree wrote the attach notices
    root.OnUpdate();
    EXPECT_EQ(Take(), (Journal{"Watcher.enter"}));

    watcher.ready = false;
    for (int frame = 0; frame < 3; ++frame) {
        root.OnUpdate();
        EXPECT_EQ(Take(), (Journal{"Watcher.update", "Watcher.exit"})) << "frame " << frame;
        EXPECT_EQ(selector.m_CurrentNode, &watcher);
    }
}

TEST_F(BehaviourTreeTest, StopAbortsEverySelectorsCurrentNodeEvenWhenFinished) {
    auto& parallel = root.AddChild(std::make_unique<ParallelNode>());
    auto& busy = parallel.AddChild(std::make_unique<SequenceSelectNode>());
    RecordingNode& midTask = Add(busy, "Mid");
    auto& done = parallel.AddChild(std::make_unique<SequenceSelectNode>());
    RecordingNode& finished = Add(done, "Done");
    midTask.runFrames = 10;
    finished.runFrames = 0;
    root.OnUpdate();
    Take();

    root.Stop();
    EXPECT_EQ(Take(), (Journal{"Mid.abort", "Done.abort"}));
    EXPECT_TRUE(midTask.m_Finished);
    EXPECT_EQ(busy.m_CurrentNode, nullptr);
    EXPECT_EQ(done.m_CurrentNode, nullptr);

    // Next frame starts with no current node: the first ready child is entered again.
    root.OnUpdate();
    EXPECT_EQ(Take(), (Journal{"Mid.enter", "Done.enter"}));
}

TEST_F(BehaviourTreeTest, SequenceRunsChildrenInTurnAndSkipsThoseThatFinishAtOnce) {
    auto& sequence = root.AddChild(std::make_unique<SequenceNode>());
    RecordingNode& instant = Add(sequence, "Instant");
    RecordingNode& notReady = Add(sequence, "NotReady");
    RecordingNode& slow = Add(sequence, "Slow");
    instant.runFrames = 0;
    notReady.ready = false;
    slow.runFrames = 2;

    Take();  // building the tree wrote the attach notices
    root.OnUpdate();
    EXPECT_EQ(Take(), (Journal{"Instant.enter", "Slow.enter", "Slow.update"}));
    root.OnUpdate();  // the running child is found first and finishes
    EXPECT_EQ(Take(), (Journal{"Instant.enter", "Slow.update", "Slow.exit"}));

    // Stop only aborts running children and leaves their flags alone.
    slow.runFrames = 5;
    instant.ready = false;
    root.OnUpdate();
    Take();
    root.Stop();
    EXPECT_EQ(Take(), (Journal{"Slow.abort"}));
    EXPECT_FALSE(slow.m_Finished);

    // With nothing ready, nothing is updated.
    SequenceNode empty;
    RecordingNode& idle = Add(empty, "Idle");
    idle.ready = false;
    Take();  // building the tree wrote the attach notices
    empty.OnUpdate();
    EXPECT_TRUE(Take().empty());
}

TEST_F(BehaviourTreeTest, TaskListRetriesABlockedHeadAndStartsTheNextTaskAtOnce) {
    auto& tasks = root.AddChild(std::make_unique<TaskListNode>());
    RecordingNode& first = Add(tasks, "First");
    RecordingNode& second = Add(tasks, "Second");
    first.ready = false;
    second.runFrames = 2;

    Take();  // building the tree wrote the attach notices
    for (int frame = 0; frame < 2; ++frame) {
        root.OnUpdate();  // the head is asked again each frame, never skipped
        EXPECT_TRUE(Take().empty());
        EXPECT_EQ(tasks.m_CurrentNode, nullptr);
    }

    first.ready = true;
    root.OnUpdate();
    EXPECT_EQ(Take(), (Journal{"First.enter"}));
    root.OnUpdate();  // First finishes; Second starts in the same frame
    EXPECT_EQ(Take(), (Journal{"First.update", "First.exit", "Second.enter"}));
    EXPECT_EQ(tasks.m_CurrentNode, &second);
    root.OnUpdate();
    root.OnUpdate();
    EXPECT_EQ(Take(), (Journal{"Second.update", "Second.update", "Second.exit"}));
    EXPECT_EQ(tasks.m_CurrentNode, nullptr);

    root.OnUpdate();  // an empty list does nothing
    EXPECT_TRUE(Take().empty());
}

TEST_F(BehaviourTreeTest, TaskListDropsTasksOwnedElsewhereWithoutDestroyingThem) {
    auto& tasks = root.AddChild(std::make_unique<TaskListNode>());
    RecordingNode kept("Kept", journal);
    kept.runFrames = 1;
    tasks.AddChild(kept);
    Take();  // building the tree wrote the attach notices
    root.OnUpdate();
    root.OnUpdate();
    EXPECT_EQ(Take(), (Journal{"Kept.enter", "Kept.update", "Kept.exit"}));

    // Still alive and usable: it can be queued again.
    tasks.AddChild(kept);
    EXPECT_EQ(kept.m_Priority, 0);
    root.OnUpdate();
    EXPECT_EQ(Take(), (Journal{"Kept.attach", "Kept.enter"}));
    tasks.RemoveChilds();
}

TEST_F(BehaviourTreeTest, StoppedTaskListEntersItsHeadAgain) {
    auto& tasks = root.AddChild(std::make_unique<TaskListNode>());
    RecordingNode& head = Add(tasks, "Head");
    head.runFrames = 10;
    Take();  // building the tree wrote the attach notices
    root.OnUpdate();
    root.Stop();
    EXPECT_EQ(Take(), (Journal{"Head.enter", "Head.abort"}));
    root.OnUpdate();
    EXPECT_EQ(Take(), (Journal{"Head.enter"}));
}

}  // namespace
}  // namespace qt
