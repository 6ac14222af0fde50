#pragma once

#include <string>
#include <vector>

#include "game/behaviour/bt_node.h"

namespace behaviour_testing {

// A node that writes every call it receives into a shared journal ("A.enter", ...).
// `ready` is its precondition; entering starts it running for `runFrames` updates (0: it
// finishes at once), after which it finishes by itself.
class RecordingNode : public qt::BTNode {
  public:
    RecordingNode(std::string name, std::vector<std::string>& journal)
        : name_(std::move(name)), journal_(journal) {}

    bool OnPrecondition() override { return ready; }
    void OnEnter() override {
        Write("enter");
        remaining_ = runFrames;
        m_Finished = runFrames == 0;
    }
    void OnUpdate() override {
        Write("update");
        if (remaining_ > 0 && --remaining_ == 0) {
            m_Finished = true;
        }
        qt::BTNode::OnUpdate();
    }
    void OnExit() override { Write("exit"); }
    void OnAbort() override { Write("abort"); }
    void OnAttach(qt::BTNode& parent) override {
        (void)parent;
        Write(m_Owner != nullptr ? "attach(owned)" : "attach");
    }
    void OnDetach(qt::BTNode& parent) override {
        (void)parent;
        Write("detach");
    }

    bool ready = true;
    int runFrames = 1;

  private:
    void Write(const char* what) { journal_.push_back(name_ + "." + what); }

    std::string name_;
    std::vector<std::string>& journal_;
    int remaining_ = 0;
};

}  // namespace behaviour_testing
