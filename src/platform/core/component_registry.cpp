#include "platform/core/component_registry.h"

#include <utility>

namespace platform {

ComponentRegistry& ComponentRegistry::Get() {
    static ComponentRegistry registry;
    return registry;
}

// Registering a name again replaces its factory, so start-up code may run twice (tests do).
void ComponentRegistry::Register(std::string name, Factory factory) {
    factories_.insert_or_assign(std::move(name), std::move(factory));
}

std::unique_ptr<Component> ComponentRegistry::Make(std::string_view name) const {
    const auto found = factories_.find(name);
    if (found == factories_.end() || !found->second) {
        return nullptr;
    }
    return found->second();
}

bool ComponentRegistry::Knows(std::string_view name) const {
    return factories_.find(name) != factories_.end();
}

}  // namespace platform
