/*
 * Updates the current child first and then scans for a successor or a pre-empting child, so a
 * child entered here gets its first update next frame.
 */
#include "game/behaviour/sequence_select_node.h"

namespace qt {

void SequenceSelectNode::OnUpdate() {
    BTNode* current = m_CurrentNode;
    if (current != nullptr) {
        current->OnUpdate();
        if (current->m_Finished) {
            current->OnExit();
        }
    }
    for (BTNode* child : m_Childs) {
        if (child == current || !child->OnPrecondition()) {
            continue;
        }
        if (current != nullptr && !current->m_Finished) {
            // While the child with priority 2 runs, just 0 and 1 get past this test.
            if (child->m_Priority >= current->m_Priority) {
                continue;
            }
            // Pre-empted: the running child is aborted, not exited.
            current->OnAbort();
        }
        ChangeNode(*child);
        return;
    }
}

}  // namespace qt
