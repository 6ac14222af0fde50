#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/component_registry.h"
#include "platform/core/component_settings.h"
#include "platform/core/game_object.h"

namespace core_resources_test {

// What the probes saw, in order: "configure <object>", "awake <object>", "enable <object>".
inline std::vector<std::string>& ProbeEvents() {
    static std::vector<std::string> events;
    return events;
}

// A component that templates configure: it keeps its settings and notes when
// it was configured and woken.
class Probe : public platform::Component {
  public:
    static constexpr const char* kTypeName = "CoreResourcesProbe";
    static void Register() { platform::ComponentRegistry::Get().Add<Probe>(kTypeName); }

    void Configure(const platform::ComponentSettings& settings) override {
        label = settings.String("label");
        target = settings.Object("target");
        other = settings.Object("other");
        ProbeEvents().push_back("configure " + gameObject().name());
    }
    void Awake() override {
        awoken = true;
        label_at_awake = label;
        position_at_awake = transform().position();
        ProbeEvents().push_back("awake " + gameObject().name());
    }
    void OnEnable() override { ProbeEvents().push_back("enable " + gameObject().name()); }

    std::string label;
    platform::Ref<platform::GameObject> target;
    platform::Ref<platform::GameObject> other;
    bool awoken = false;
    std::string label_at_awake;
    platform::Vector3 position_at_awake;
};

}  // namespace core_resources_test
