#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace core_test {

// A component that writes each lifecycle call as "<tag>.<Hook>" into a shared log.
class Recorder : public platform::Component {
  public:
    Recorder(std::vector<std::string>& log, std::string tag, int order = 0)
        : log_(log), tag_(std::move(tag)), order_(order) {}

    int ExecutionOrder() const override { return order_; }
    void Awake() override { Write("Awake"); }
    void OnEnable() override { Write("OnEnable"); }
    void Start() override { Write("Start"); }
    void Update() override { Write("Update"); }
    void LateUpdate() override { Write("LateUpdate"); }
    void OnDisable() override { Write("OnDisable"); }
    void OnDestroy() override { Write("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Write(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Write("Quit"); }

    void Write(const std::string& what) { log_.push_back(tag_ + "." + what); }

  private:
    std::vector<std::string>& log_;
    std::string tag_;
    int order_;
};

// Holds the shared log. Test fixtures derive from it before the engine fixture, so
// the log outlives the engine and its teardown notices.
struct RecordedLog {
    std::vector<std::string> log;
};

}  // namespace core_test
