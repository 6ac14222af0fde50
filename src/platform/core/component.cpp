/*
 * Drives the awake, enable and disable hooks of components and keeps the engine's update and start
 * lists in step with them. Activate and Deactivate can be called repeatedly, because flags on the
 * component record which hooks were sent. Hooks run arbitrary component code that may disable or
 * destroy things, so flags are set before a hook is called and liveness is checked after it where
 * work remains.
 */
#include "platform/core/component.h"

#include "platform/core/engine_state.h"
#include "platform/core/game_object.h"
#include "platform/core/lifecycle.h"

namespace platform {

Component::Component() = default;

Component::~Component() {
    // Activate is what enters a component in the update and start lists, and it sets awoken_
    // first, so one that never woke is in neither.
    if (awoken_) {
        Lifecycle::Unregister(*this);
    }
}

Transform& Component::transform() const {
    return game_object_->transform();
}

void Component::set_enabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    // Only the flag is stored in these cases; Activate reads it once the object becomes active.
    if (!awoken_ || game_object_ == nullptr || !game_object_->activeInHierarchy()) {
        return;
    }
    if (enabled) {
        Lifecycle::Activate(*this);
    } else {
        Lifecycle::Deactivate(*this);
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && game_object_ != nullptr && game_object_->activeInHierarchy();
}

void Component::Configure(const ComponentSettings& settings) {
    (void)settings;
}

void Component::OnRenderImage(RenderTexture& source, RenderTexture& destination) {
    (void)source;
    (void)destination;
}

void Lifecycle::Activate(Component& component) {
    EngineState* state = CurrentEngineState();
    if (!component.awoken_) {
        // Set before Awake, so a set_enabled call inside Awake that leads back here does not wake
        // the component twice.
        component.awoken_ = true;
        if (state != nullptr) {
            // The size before the push is the index of the new entry: with 10 entries the slot is
            // 10. Unregister uses it to find the entry without a search.
            component.update_slot_ = state->updatables.size();
            state->updatables.push_back(&component);
            state->updatables_unsorted = true;
        }
        // Awake may destroy its own component, after which no member may be touched.
        const Ref<Component> alive(&component);
        component.Awake();
        if (!alive) {
            return;
        }
    }
    // Tested after Awake, which may have changed the answer. If Awake disabled the component,
    // OnEnable is not sent; if it switched it off and on again, the nested call has already sent
    // it.
    if (component.enabled_ && !component.enable_notified_ &&
        component.game_object_->activeInHierarchy()) {
        // Set before the hook, so a component that disables itself in OnEnable still gets its
        // OnDisable.
        component.enable_notified_ = true;
        // It starts before its first update; until then it waits in the start list.
        if (state != nullptr && !component.started_ && !component.in_start_list_) {
            component.in_start_list_ = true;
            state->pending_start.push_back(&component);
        }
        component.OnEnable();
    }
}

void Lifecycle::Deactivate(Component& component) {
    if (component.enable_notified_) {
        // Cleared first, so a nested Deactivate from inside OnDisable does not send the hook
        // again.
        component.enable_notified_ = false;
        component.OnDisable();
    }
}

void Lifecycle::ActivateComponents(GameObject& object) {
    const Ref<GameObject> alive(&object);
    // By index: a hook may add components to its own object.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        // Checked before every component, since the previous hook may have destroyed or
        // deactivated the object. The liveness test comes first because a destroyed object must
        // not be read.
        if (!alive || !object.active_in_hierarchy_) {
            return;
        }
        Activate(*object.components_[i]);
    }
}

void Lifecycle::DeactivateComponents(GameObject& object) {
    const Ref<GameObject> alive(&object);
    for (std::size_t i = 0; i < object.components_.size() && alive; ++i) {
        Component& component = *object.components_[i];
        // Routines stop before OnDisable runs, and they stop even for a component that never had
        // OnEnable.
        StopRoutines(component);
        Deactivate(component);
    }
}

void Lifecycle::Unregister(Component& component) {
    EngineState* state = CurrentEngineState();
    if (state == nullptr) {
        return;
    }
    // Each list is searched only when the component is in it, so that unloading a level
    // stays linear in its objects.
    if (component.update_slot_ < state->updatables.size() &&
        state->updatables[component.update_slot_] == &component) {
        // The entry is blanked, not erased: erasing would shift the later entries and make their
        // stored slots wrong.
        state->updatables[component.update_slot_] = nullptr;
        state->updatables_have_holes = true;
    }
    component.update_slot_ = Component::kNoSlot;
    // Activate adds a component only while this flag is clear, so there is one entry at most and
    // the search can stop at it.
    if (component.in_start_list_) {
        for (Component*& entry : state->pending_start) {
            if (entry == &component) {
                entry = nullptr;
                break;
            }
        }
        component.in_start_list_ = false;
    }
    StopRoutines(component);
}

}  // namespace platform
