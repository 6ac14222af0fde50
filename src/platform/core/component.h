#pragma once

#include <cstddef>

#include "platform/core/object.h"

namespace platform {

class GameObject;
class Transform;
class Collider;
class RenderTexture;
class ComponentSettings;
class Routine;

// A piece of behaviour or data attached to a scene object. The engine calls the
// lifecycle hooks below; every hook does nothing unless a component overrides it.
//
// Order for one component: Awake (when its object is first active), OnEnable
// (each time it becomes enabled and active), Start (before its first Update),
// Update and LateUpdate once a frame, OnDisable, OnDestroy.
class Component : public Object {
  public:
    Component();
    ~Component() override;

    GameObject& gameObject() const { return *game_object_; }
    Transform& transform() const;

    // Own switch; a disabled component gets no Update and no trigger notices.
    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    // Enabled, and its object is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Components with a lower order update earlier in the frame (the game's
    // root asks for the first slot).
    virtual int ExecutionOrder() const { return 0; }

    // Reads the settings a template gives this component. Called once, before Awake.
    virtual void Configure(const ComponentSettings& settings);

    // Runs a frame-stepped routine owned by this component; it stops when the
    // component is destroyed or its object is deactivated.
    void StartRoutine(Routine routine);
    void StopAllRoutines();

    // Lifecycle hooks. A component that overrides neither Update nor LateUpdate leaves the
    // engine's update list after its first frame (these two bodies tell the engine so, which
    // is why an override never calls Component::Update or Component::LateUpdate).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { update_is_empty_ = true; }
    virtual void LateUpdate() { late_update_is_empty_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Physics notices; `other` is the collider on the other side.
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }
    // Application notices.
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}
    // Camera image hook: called on components of a camera's object after it
    // drew; the component writes `destination` from `source`.
    virtual void OnRenderImage(RenderTexture& source, RenderTexture& destination);
    // Whether this component implements OnRenderImage (so cameras skip the rest).
    virtual bool HasRenderImageHook() const { return false; }

  private:
    friend class GameObject;
    friend class Engine;
    friend struct Lifecycle;

    static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);

    GameObject* game_object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enable_notified_ = false;  // OnEnable sent and not yet balanced by OnDisable
    bool destroy_pending_ = false;
    // Waiting in the engine's start list (only while active, enabled and not started).
    bool in_start_list_ = false;
    // Has started a routine that may still be in the engine's list.
    bool may_own_routines_ = false;
    // Set by the base Update and LateUpdate: the component does not override them.
    bool update_is_empty_ = false;
    bool late_update_is_empty_ = false;
    // Its place in the engine's update list, or kNoSlot when it is not in it.
    std::size_t update_slot_ = kNoSlot;
};

}  // namespace platform
