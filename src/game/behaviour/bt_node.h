#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "game/behaviour/bb_key.h"
#include "game/behaviour/blackboard.h"

namespace qt {

class Actor;

// A node of an actor's behaviour tree. A node is finished (idle or done) or running; the
// base node updates all its children and is the plain root of every actor's tree.
//
// Trees are built top-down: a node takes its owner from its parent when it is added, so
// add a node to its parent before adding children to it.
class BTNode {
  public:
    BTNode() = default;
    virtual ~BTNode();
    BTNode(const BTNode&) = delete;
    BTNode& operator=(const BTNode&) = delete;

    virtual bool OnPrecondition() { return true; }
    virtual void OnEnter() {}
    virtual void OnExit() {}
    virtual void OnAbort() {}
    // Called by AddChild once the owner is set; nodes keep their owner's own class here.
    virtual void OnAttach(BTNode& parent) { (void)parent; }
    virtual void OnDetach(BTNode& parent) { (void)parent; }
    // Updates every child in order, without asking their preconditions.
    virtual void OnUpdate();
    // Adds a child that stays owned elsewhere (the tutorial keeps its own task nodes);
    // it must outlive its place in this node. Derived classes that override this should
    // also write `using BTNode::AddChild;` to keep the owning form below.
    virtual void AddChild(BTNode& node);
    // Aborts the current node of every child that has one, then stops the child in turn.
    // The node's own current node is left to its parent.
    virtual void Stop();
    // Stops this node, detaches and drops every child; a selector forgets its current one.
    virtual void RemoveChilds();

    // Adds a child this node owns and returns it, so a tree can be written top-down.
    template <class T>
    T& AddChild(std::unique_ptr<T> node) {
        T& added = *node;
        m_OwnedChilds.push_back(std::move(node));
        AddChild(static_cast<BTNode&>(added));
        return added;
    }

    bool m_Finished = true;
    // The child a selecting composite chose; it may have finished since.
    BTNode* m_CurrentNode = nullptr;
    // The actor whose blackboard this node uses. The actor owns the tree, so it outlives it.
    Actor* m_Owner = nullptr;
    // Index among the parent's children when added; lower runs first.
    int m_Priority = 0;

    std::size_t ChildCount() const { return m_Childs.size(); }

  protected:
    void ChangeNode(BTNode& newNode);

    template <class T>
    T& GetBBValue(BBKey key) const {
        return OwnerBlackboard().Get<T>(key);
    }

    // Drops the child at `index` from the list (and destroys it when this node owns it).
    void RemoveChildAt(std::size_t index);

    std::vector<BTNode*> m_Childs;

  private:
    Blackboard& OwnerBlackboard() const;

    std::vector<std::unique_ptr<BTNode>> m_OwnedChilds;
};

}  // namespace qt
