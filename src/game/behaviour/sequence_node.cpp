/*
 * Each update walks from the first child, entering ready ones until one stays unfinished, and
 * updates that one alone.
 */
#include "game/behaviour/sequence_node.h"

namespace qt {

void SequenceNode::OnUpdate() {
    BTNode* running = nullptr;
    for (BTNode* child : m_Childs) {
        if (!child->m_Finished) {
            running = child;
            break;
        }
        if (child->OnPrecondition()) {
            child->OnEnter();
            if (!child->m_Finished) {
                running = child;
                break;
            }
        }
    }
    if (running == nullptr) {
        return;
    }
    // A child entered above gets its first update in the same frame; one that finished inside
    // OnEnter never reaches OnExit.
    running->OnUpdate();
    if (running->m_Finished) {
        running->OnExit();
    }
}

void SequenceNode::Stop() {
    for (BTNode* child : m_Childs) {
        if (!child->m_Finished) {
            child->OnAbort();
        }
    }
}

}  // namespace qt
