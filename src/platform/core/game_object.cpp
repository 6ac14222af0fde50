#include "platform/core/game_object.h"

#include <cstdint>
#include <iterator>

#include "platform/core/engine_state.h"
#include "platform/core/lifecycle.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace platform {

GameObject* GameObject::Create(std::string name, Scene* scene) {
    if (scene == nullptr) {
        scene = SceneManager::GetActiveScene();
    }
    if (scene == nullptr) {
        Log::Error("GameObject::Create: no engine is running to hold \"" + name + "\"");
        return nullptr;
    }
    auto object = std::make_unique<GameObject>(std::move(name), scene);
    GameObject* made = object.get();
    scene->roots_.push_back(std::move(object));
    return made;
}

GameObject::GameObject(std::string name, Scene* scene) : scene_(scene) {
    set_name(std::move(name));
    transform_.game_object_ = this;
}

GameObject::~GameObject() {
    // Children first, then own components newest first, as they were built up.
    children_.clear();
    while (!components_.empty()) {
        components_.pop_back();
    }
}

void GameObject::SetActive(bool active) {
    if (active_self_ == active) {
        return;
    }
    if (const EngineState* state = CurrentEngineState();
        active && state != nullptr && Lifecycle::IsObjectDying(*state, *this)) {
        return;
    }
    active_self_ = active;
    const GameObject* owner = parent();
    RefreshActiveInHierarchy(owner == nullptr || owner->active_in_hierarchy_);
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && active_self_;
    if (now == active_in_hierarchy_) {
        return;
    }
    if (now) {
        // The whole branch counts as active before the first hook runs, so an
        // Awake or OnEnable that gathers the active objects below it finds them.
        MarkActiveInHierarchy();
        ActivateBranch();
        return;
    }
    active_in_hierarchy_ = false;
    const Ref<GameObject> alive(this);
    Lifecycle::DeactivateComponents(*this);
    // By index and re-reading the flag: hooks may add children or flip this object again.
    for (std::size_t i = 0; alive && i < children_.size(); ++i) {
        children_[i]->RefreshActiveInHierarchy(active_in_hierarchy_);
    }
}

void GameObject::MarkActiveInHierarchy() {
    active_in_hierarchy_ = true;
    for (const auto& child : children_) {
        if (child->active_self_ && !child->active_in_hierarchy_) {
            child->MarkActiveInHierarchy();
        }
    }
}

void GameObject::ActivateBranch() {
    const Ref<GameObject> alive(this);
    Lifecycle::ActivateComponents(*this);
    // By index and re-reading the flags: hooks may add children, or switch this
    // object or one below it off before its turn comes.
    for (std::size_t i = 0; alive && active_in_hierarchy_ && i < children_.size(); ++i) {
        GameObject& child = *children_[i];
        if (child.active_in_hierarchy_) {
            child.ActivateBranch();
        }
    }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* added = component.get();
    added->game_object_ = this;
    components_.push_back(std::move(component));
    reshaped_at_ = ChangeClock::Tick();
    if (active_in_hierarchy_) {
        Lifecycle::Activate(*added);
    }
}

GameObject* GameObject::parent() const {
    return transform_.parent_ != nullptr ? transform_.parent_->game_object_ : nullptr;
}

void GameObject::Reparent(GameObject* newParent) {
    std::unique_ptr<GameObject> self = DetachFromOwner();
    if (!self) {
        return;
    }
    reshaped_at_ = ChangeClock::Tick();
    transform_.Moved();
    if (newParent != nullptr) {
        transform_.parent_ = &newParent->transform_;
        if (newParent->scene_ != scene_) {
            auto moveToScene = [](auto& recurse, GameObject& object, Scene* scene) -> void {
                object.scene_ = scene;
                for (const auto& child : object.children_) {
                    recurse(recurse, *child, scene);
                }
            };
            moveToScene(moveToScene, *this, newParent->scene_);
        }
        newParent->children_.push_back(std::move(self));
    } else {
        transform_.parent_ = nullptr;
        scene_->roots_.push_back(std::move(self));
    }
    RefreshActiveInHierarchy(newParent == nullptr || newParent->active_in_hierarchy_);
}

std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    GameObject* owner = parent();
    auto& siblings = owner != nullptr ? owner->children_ : scene_->roots_;
    EngineState* state = CurrentEngineState();
    std::uint64_t steps = 0;
    std::unique_ptr<GameObject> self;
    if (owner == nullptr && scene_->unloading_) {
        // The unload destroys the roots in order: leave the slot empty, shift nothing.
        for (std::size_t i = scene_->unload_cursor_; i < siblings.size(); ++i) {
            ++steps;
            if (siblings[i].get() == this) {
                self = std::move(siblings[i]);
                break;
            }
        }
    }
    if (!self) {
        // From the back: an object is mostly placed under its parent right after it was
        // made at the end of the root list, and erasing the last entry shifts nothing.
        for (auto it = siblings.rbegin(); it != siblings.rend(); ++it) {
            ++steps;
            if (it->get() == this) {
                self = std::move(*it);
                // The entries behind it shift down one each.
                steps += static_cast<std::uint64_t>(std::distance(siblings.rbegin(), it));
                siblings.erase(std::next(it).base());
                break;
            }
        }
    }
    if (state != nullptr) {
        state->owner_list_steps += steps;
    }
    return self;
}

}  // namespace platform
