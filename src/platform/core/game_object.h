#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/transform.h"

namespace platform {

class Scene;

// A scene object: a name, a layer, an own active flag, one transform, owned
// components and owned children. Made with GameObject::Create or from a
// template; reached across frames through Ref<GameObject>.
class GameObject final : public Object {
  public:
    // Makes an empty object at the root of `scene` (the active scene when null).
    static GameObject* Create(std::string name, Scene* scene = nullptr);
    // Made by the engine only; use Create.
    GameObject(std::string name, Scene* scene);
    ~GameObject() override;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    int layer() const { return layer_; }
    void set_layer(int layer) { layer_ = layer; }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    // The object's own flag, and whether it and all its parents are active.
    bool activeSelf() const { return active_self_; }
    bool activeInHierarchy() const { return active_in_hierarchy_; }
    void SetActive(bool active);

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }
    // Attaches a component made elsewhere (the component registry does this).
    Component& AddComponent(std::unique_ptr<Component> component) {
        Component& added = *component;
        Attach(std::move(component));
        return added;
    }

    template <class T>
    T* GetComponent() const {
        if constexpr (std::is_same_v<T, Transform>) {
            return const_cast<Transform*>(&transform_);
        } else {
            for (const auto& component : components_) {
                if (auto* match = dynamic_cast<T*>(component.get())) {
                    return match;
                }
            }
            return nullptr;
        }
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get())) {
                out.push_back(match);
            }
        }
    }
    // Searches this object, then its children depth first. Inactive objects are
    // skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !active_in_hierarchy_) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (const auto& child : children_) {
            if (T* found = child->template GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !active_in_hierarchy_) {
            return;
        }
        GetComponents(out);
        for (const auto& child : children_) {
            child->GetComponentsInChildren(out, includeInactive);
        }
    }
    // Searches this object, then its parents.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* object = this; object != nullptr; object = object->parent()) {
            if (T* found = object->GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }

    GameObject* parent() const;
    // The ChangeClock tick of the last change of this object's components or parent.
    std::uint64_t reshapedAt() const { return reshaped_at_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class Transform;
    friend class Engine;
    friend class Scene;
    friend class Component;
    friend struct Lifecycle;

    void Attach(std::unique_ptr<Component> component);
    void RefreshActiveInHierarchy(bool parentActive);
    // Activation in two passes: the flags of the branch first, then the hooks.
    void MarkActiveInHierarchy();
    void ActivateBranch();
    // Moves ownership of this object to a new parent (or to the scene's roots).
    void Reparent(GameObject* newParent);
    std::unique_ptr<GameObject> DetachFromOwner();

    Transform transform_;
    Scene* scene_;
    int layer_ = 0;
    std::string tag_;
    bool active_self_ = true;
    bool active_in_hierarchy_ = true;
    bool destroy_pending_ = false;
    std::uint64_t reshaped_at_ = 0;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
};

}  // namespace platform
