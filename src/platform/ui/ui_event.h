#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.h"

namespace platform {

class ComponentSettings;
class GameObject;

// Components that templates may call by method name (a button's click handler
// "OnRestart") implement this; true when the name was one of theirs.
class IMessageReceiver {
  public:
    virtual ~IMessageReceiver() = default;
    virtual bool ReceiveMessage(std::string_view method) = 0;
};

// A parameterless event of an interface control: listeners added in code, and
// persistent listeners from the template that name a target object and a method
// sent to that object's IMessageReceiver components.
class UiEvent {
  public:
    using Listener = std::function<void()>;

    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    // Drops the listeners added in code; the template's stay, as they do in the editor.
    void RemoveAllListeners() { listeners_.clear(); }
    int GetListenerCount() const { return static_cast<int>(listeners_.size()); }

    void AddPersistentListener(GameObject& target, std::string method);
    int GetPersistentEventCount() const { return static_cast<int>(persistent_.size()); }

    // Calls the code listeners in the order they were added, then the template's.
    // Listeners may add or remove listeners; changes apply from the next Invoke.
    void Invoke();

    // Reads persistent listeners from two lists of equal length: `key` + "Targets",
    // object paths of the template, and `key` + "Methods", the method names,
    // e.g. "onClickTargets": ["HUD"], "onClickMethods": ["OnRestart"].
    void Configure(const ComponentSettings& settings, std::string_view key);

  private:
    struct Persistent {
        Ref<GameObject> target;
        std::string method;
    };

    std::vector<Listener> listeners_;
    std::vector<Persistent> persistent_;
};

}  // namespace platform
