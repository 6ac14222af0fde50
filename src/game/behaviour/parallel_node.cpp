/*
 * Asks each precondition just before that child's update, after earlier children have run.
 */
#include "game/behaviour/parallel_node.h"

namespace qt {

void ParallelNode::OnUpdate() {
    for (BTNode* child : m_Childs) {
        if (child->OnPrecondition()) {
            child->OnUpdate();
        }
    }
}

}  // namespace qt
