/*
 * Calls what is attached to an interface event and loads the template's share of it. Configure
 * pairs a list of target objects with a list of method names and stores them through
 * AddPersistentListener. Invoke runs the code listeners first, then offers each stored name to the
 * components of its target until one accepts it.
 */
#include "platform/ui/ui_event.h"

#include "platform/core/component_settings.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace platform {

void UiEvent::AddPersistentListener(GameObject& target, std::string method) {
    persistent_.push_back({Ref<GameObject>(&target), std::move(method)});
}

void UiEvent::Invoke() {
    // A listener may clear or extend the lists while we walk them, so walk copies.
    const std::vector<Listener> listeners = listeners_;
    for (const Listener& listener : listeners) {
        if (listener) {
            listener();
        }
    }
    const std::vector<Persistent> persistent = persistent_;
    for (const Persistent& entry : persistent) {
        // A target that is gone is skipped without a warning; its entry stays in the list.
        GameObject* target = entry.target.get();
        if (target == nullptr) {
            continue;
        }
        bool received = false;
        for (const auto& component : target->components()) {
            if (auto* receiver = dynamic_cast<IMessageReceiver*>(component.get())) {
                if (receiver->ReceiveMessage(entry.method)) {
                    received = true;
                    // The first component to accept the name ends the search, so an entry is taken
                    // by at most one receiver.
                    break;
                }
            }
        }
        if (!received) {
            Log::Warning("interface event: no component on \"" + target->name() +
                         "\" takes the method \"" + entry.method + "\"");
        }
    }
}

void UiEvent::Configure(const ComponentSettings& settings, std::string_view key) {
    const std::string targetsKey = std::string(key) + "Targets";
    const std::string methodsKey = std::string(key) + "Methods";
    if (!settings.Has(targetsKey) && !settings.Has(methodsKey)) {
        return;
    }
    const std::vector<GameObject*> targets = settings.Objects(targetsKey);
    const std::vector<std::string> methods = settings.Strings(methodsKey);
    if (targets.size() != methods.size()) {
        Log::Warning(settings.source() + ": object \"" + settings.owner().name() + "\": \"" +
                     targetsKey + "\" and \"" + methodsKey +
                     "\" should be lists of the same length; pairing the first entries");
    }
    // Three targets and two methods give two pairs; the third target is dropped.
    const std::size_t count = targets.size() < methods.size() ? targets.size() : methods.size();
    for (std::size_t i = 0; i < count; ++i) {
        // An unusable pair is left out alone. Pairs are appended, so configuring the same event
        // twice would call each method twice.
        if (targets[i] != nullptr && !methods[i].empty()) {
            AddPersistentListener(*targets[i], methods[i]);
        }
    }
}

}  // namespace platform
