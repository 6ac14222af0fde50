/*
 * Destroys game objects and components, either at once or at the end of a frame. Destroy goes
 * through Schedule, which queues the target with its due time, and RunDueDestroys later hands the
 * due ones to DestroyImmediate. That picks DestroyObjectNow or DestroyComponentNow, which run the
 * farewell hooks before freeing the memory. Hooks can ask for more destruction, so the engine's
 * `dying` list marks what is already being torn down, and a Ref tells whether the target still
 * exists afterwards.
 */
#include <algorithm>
#include <string>

#include "platform/core/engine_state.h"
#include "platform/core/frame_steps.h"
#include "platform/core/game_object.h"
#include "platform/core/lifecycle.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/core/scene.h"

namespace platform {
namespace {

bool Contains(const std::vector<const Object*>& list, const Object* object) {
    return std::find(list.begin(), list.end(), object) != list.end();
}

void Forget(std::vector<const Object*>& list, const Object* object) {
    const auto it = std::find(list.begin(), list.end(), object);
    if (it != list.end()) {
        list.erase(it);
    }
}

// Compares addresses with the object's own transform. Both ways of destroying a component use this
// to refuse it.
bool IsTransform(const Component& component) {
    return &component == &component.gameObject().transform();
}

}  // namespace

// Only the top of a tree under destruction is listed, so the parents are searched too: with
// "Canvas" listed, its child "Star" counts as dying.
bool Lifecycle::IsObjectDying(const EngineState& state, const GameObject& object) {
    if (state.dying.empty()) {
        return false;
    }
    for (const GameObject* step = &object; step != nullptr; step = step->parent()) {
        if (Contains(state.dying, step)) {
            return true;
        }
    }
    return false;
}

void Lifecycle::Schedule(Object& object, float delay) {
    EngineState* state = CurrentEngineState();
    // Without an engine there is no frame end to wait for, so the delay is ignored.
    if (state == nullptr) {
        DestroyImmediate(&object);
        return;
    }
    bool* pending = nullptr;
    if (auto* gameObject = dynamic_cast<GameObject*>(&object)) {
        pending = &gameObject->destroy_pending_;
    } else if (auto* component = dynamic_cast<Component*>(&object)) {
        if (IsTransform(*component)) {
            Log::Error("Destroy: the Transform of \"" + component->gameObject().name() +
                       "\" goes only with its GameObject");
            return;
        }
        pending = &component->destroy_pending_;
    } else {
        Log::Warning("Destroy: \"" + object.name() + "\" is not a scene object; left as it is");
        return;
    }
    // A negative delay counts as zero, that is, the end of this frame.
    delay = std::max(delay, 0.0f);
    if (delay == 0.0f) {
        // The flag stops repeated undelayed requests from filling the queue. Delayed ones do not
        // set it, so Destroy(x, 2) followed by Destroy(x) still removes x this frame.
        if (*pending) {
            return;  // already due at this frame's end
        }
        *pending = true;
    }
    // A Ref rather than a plain pointer, as the object may go before its time comes. At time 10
    // with delay 1.5 it is due at the end of the first frame whose time has reached 11.5.
    state->pending_destroys.push_back({Ref<Object>(&object), state->time.time + delay});
}

void Lifecycle::DestroyObjectNow(GameObject& object) {
    EngineState* state = CurrentEngineState();
    if (state != nullptr && IsObjectDying(*state, object)) {
        return;  // the destruction under way takes this object with it
    }
    if (state != nullptr) {
        state->dying.push_back(&object);
    }
    // OnDisable through the whole tree first, then OnDestroy, as a deactivation would.
    auto disable = [](auto& recurse, GameObject& node) -> void {
        // The flag is cleared before the components are told, so they already find their object
        // inactive. Parts that were inactive before are not told again, but their children are
        // still visited.
        const bool wasActive = node.active_in_hierarchy_;
        node.active_in_hierarchy_ = false;
        if (wasActive) {
            DeactivateComponents(node);
        }
        for (std::size_t i = 0; i < node.children_.size(); ++i) {
            recurse(recurse, *node.children_[i]);
        }
    };
    auto notify = [](auto& recurse, GameObject& node) -> void {
        for (std::size_t i = 0; i < node.components_.size(); ++i) {
            Component& component = *node.components_[i];
            // A component that was never awoken gets no OnDestroy.
            if (component.awoken_) {
                Unregister(component);
                component.awoken_ = false;  // out of the engine's lists; no second notice
                component.OnDestroy();
            }
        }
        for (std::size_t i = 0; i < node.children_.size(); ++i) {
            recurse(recurse, *node.children_[i]);
        }
    };
    // Taken before the hooks run and checked before the detach, since they may have deleted the
    // object already.
    const Ref<GameObject> alive(&object);
    disable(disable, object);
    notify(notify, object);
    // Must happen even when the object is gone: a stale address left in the list could match a
    // later object placed there.
    if (state != nullptr) {
        Forget(state->dying, &object);
    }
    if (!alive) {
        return;
    }
    // The owner gives up the object first, so it no longer holds the tree while the destructors
    // run.
    std::unique_ptr<GameObject> owned = object.DetachFromOwner();
    owned.reset();
}

void Lifecycle::DestroyComponentNow(Component& component) {
    if (IsTransform(component)) {
        Log::Error("DestroyImmediate: the Transform of \"" + component.gameObject().name() +
                   "\" goes only with its GameObject");
        return;
    }
    EngineState* state = CurrentEngineState();
    // If the component or an object above it is already being destroyed, that teardown finishes
    // the job.
    if (state != nullptr &&
        (Contains(state->dying, &component) || IsObjectDying(*state, component.gameObject()))) {
        return;
    }
    if (state != nullptr) {
        state->dying.push_back(&component);
    }
    const Ref<Component> alive(&component);
    StopRoutines(component);
    Deactivate(component);
    // Deactivate may leave the component deleted, so `alive` is tested before any of its fields is
    // read.
    if (alive && component.awoken_) {
        Unregister(component);
        component.awoken_ = false;
        component.OnDestroy();
    }
    if (state != nullptr) {
        Forget(state->dying, &component);
    }
    if (!alive) {
        return;
    }
    GameObject& owner = component.gameObject();
    auto& components = owner.components_;
    for (auto it = components.begin(); it != components.end(); ++it) {
        if (it->get() == &component) {
            // Moved out before the erase so that the destructor runs at the end of this block,
            // when the list is whole again and the change is stamped.
            std::unique_ptr<Component> owned = std::move(*it);
            components.erase(it);
            owner.reshaped_at_ = ChangeClock::Tick();
            break;
        }
    }
}

void RunDueDestroys(EngineState& state) {
    if (state.pending_destroys.empty()) {
        return;
    }
    const double now = state.time.time;
    // By index: destructions may queue more, and those due now go in this pass too.
    for (std::size_t i = 0; i < state.pending_destroys.size(); ++i) {
        if (state.pending_destroys[i].due > now) {
            continue;
        }
        // Taken out of the entry first, because DestroyImmediate can grow the queue and move its
        // entries.
        const Ref<Object> target = std::move(state.pending_destroys[i].target);
        state.pending_destroys[i].target.reset();
        // Null when the object went some other way since it was queued.
        if (Object* object = target.get()) {
            DestroyImmediate(object);
        }
    }
    auto& queue = state.pending_destroys;
    // Entries are removed after the loop so that its indexes hold. This also drops entries not yet
    // due whose object is already gone.
    queue.erase(std::remove_if(queue.begin(), queue.end(),
                               [](const PendingDestroy& entry) { return !entry.target; }),
                queue.end());
}

void Destroy(Object* object, float delay) {
    if (object != nullptr) {
        Lifecycle::Schedule(*object, delay);
    }
}

void DestroyImmediate(Object* object) {
    if (object == nullptr) {
        return;
    }
    if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
        Lifecycle::DestroyObjectNow(*gameObject);
    } else if (auto* component = dynamic_cast<Component*>(object)) {
        Lifecycle::DestroyComponentNow(*component);
    } else {
        Log::Warning("DestroyImmediate: \"" + object->name() +
                     "\" is not a scene object; left as it is");
    }
}

}  // namespace platform
