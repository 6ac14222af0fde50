#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/component.h"

namespace platform {

// Maps the type names that templates use ("BoxCollider", "Road") to factories.
// Every module registers its component types once at start-up.
class ComponentRegistry {
  public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    static ComponentRegistry& Get();

    template <class T>
    void Add(std::string name) {
        Register(std::move(name), [] { return std::make_unique<T>(); });
    }
    void Register(std::string name, Factory factory);
    // Null for a name nobody registered.
    std::unique_ptr<Component> Make(std::string_view name) const;
    bool Knows(std::string_view name) const;

  private:
    std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace platform
