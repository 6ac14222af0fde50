/*
 * Implements the child handling that composites inherit: attaching, updating, stopping and
 * dropping nodes. m_Childs gives the order and holds plain pointers, while m_OwnedChilds keeps
 * alive those nodes that were handed over, so removal has to deal with both lists.
 */
#include "game/behaviour/bt_node.h"

#include <algorithm>
#include <cstdlib>

#include "game/behaviour/actor.h"
#include "platform/core/log.h"

namespace qt {

BTNode::~BTNode() = default;

void BTNode::OnUpdate() {
    for (BTNode* child : m_Childs) {
        child->OnUpdate();
    }
}

void BTNode::AddChild(BTNode& node) {
    // The size before the push is the new child's index, so the third child added gets 2.
    node.m_Priority = static_cast<int>(m_Childs.size());
    node.m_Owner = m_Owner;
    node.OnAttach(*this);
    m_Childs.push_back(&node);
}

void BTNode::Stop() {
    for (BTNode* child : m_Childs) {
        if (BTNode* current = child->m_CurrentNode) {
            current->OnAbort();
            current->m_Finished = true;
            child->m_CurrentNode = nullptr;
        }
        child->Stop();
    }
}

void BTNode::RemoveChilds() {
    Stop();
    // OnDetach runs while the children still exist; the owned ones are destroyed last, after no
    // pointer to them is left in this node.
    for (BTNode* child : m_Childs) {
        child->OnDetach(*this);
    }
    m_Childs.clear();
    // The current node was one of the children; it must not be updated after it is gone.
    m_CurrentNode = nullptr;
    m_OwnedChilds.clear();
}

// Does not exit or abort the previous node; the caller does that first.
void BTNode::ChangeNode(BTNode& newNode) {
    m_CurrentNode = &newNode;
    newNode.OnEnter();
}

void BTNode::RemoveChildAt(std::size_t index) {
    if (index >= m_Childs.size()) {
        return;
    }
    BTNode* removed = m_Childs[index];
    m_Childs.erase(m_Childs.begin() + static_cast<std::ptrdiff_t>(index));
    auto owned = std::find_if(m_OwnedChilds.begin(), m_OwnedChilds.end(),
                              [removed](const auto& node) { return node.get() == removed; });
    // A child owned elsewhere is not found here and is just unlisted.
    if (owned != m_OwnedChilds.end()) {
        m_OwnedChilds.erase(owned);
    }
}

Blackboard& BTNode::OwnerBlackboard() const {
    if (m_Owner == nullptr) {
        // A node outside any actor's tree has no blackboard to read.
        platform::Log::Error("Behaviour node used without an owning actor");
        std::abort();
    }
    return m_Owner->m_Blackboard;
}

}  // namespace qt
