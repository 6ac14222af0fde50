/*
 * Each update finishes with the old head before it looks at the next one.
 */
#include "game/behaviour/task_list_node.h"

namespace qt {

void TaskListNode::OnUpdate() {
    if (BTNode* current = m_CurrentNode) {
        current->OnUpdate();
        if (!current->m_Finished) {
            return;
        }
        current->OnExit();
        m_CurrentNode = nullptr;
        // This may destroy the node, so OnExit and the pointer reset come first.
        RemoveChildAt(0);
    }
    if (m_Childs.empty()) {
        return;
    }
    BTNode* head = m_Childs.front();
    m_CurrentNode = head;
    if (head->OnPrecondition()) {
        head->OnEnter();
    } else {
        m_CurrentNode = nullptr;
    }
}

}  // namespace qt
