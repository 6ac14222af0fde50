#pragma once

#include <vector>

#include "platform/core/object.h"

namespace platform {

class Component;
class GameObject;
class Scene;
struct EngineState;

// The engine's side of the object lifecycle: the calls that wake, enable,
// disable and destroy components and objects, shared by GameObject, the frame
// loop, scene loading and Destroy.
struct Lifecycle {
    // Awake (once) and OnEnable (when enabled) for a component of an active object.
    static void Activate(Component& component);
    // OnDisable when OnEnable was sent and not yet balanced.
    static void Deactivate(Component& component);
    // Activate or deactivate every component of one object (not its children).
    static void ActivateComponents(GameObject& object);
    static void DeactivateComponents(GameObject& object);

    // Takes the component out of the engine's update, start and routine lists.
    static void Unregister(Component& component);
    static void StopRoutines(Component& component);
    // Brings the update list into update order and closes its holes; the components learn
    // their new places. Only a list that changed is touched.
    static void TidyUpdateList(EngineState& state);

    // Deferred destruction: queued until the frame's end or until `delay` seconds passed.
    static void Schedule(Object& object, float delay);
    // Immediate destruction: OnDisable, OnDestroy, then the memory goes.
    static void DestroyObjectNow(GameObject& object);
    static void DestroyComponentNow(Component& component);
    // True while the object's (or an ancestor's) destruction is running.
    static bool IsObjectDying(const EngineState& state, const GameObject& object);

    // Scenes.
    static Scene* BuildScene(EngineState& state, int buildIndex);
    static void UnloadScene(EngineState& state, Scene& scene);
    // The scene objects go to when nothing else is loaded.
    static Scene& DefaultScene(EngineState& state);

    static int SiblingIndex(const GameObject& object);
    // Every awake component of the loaded scenes, for application notices.
    static void CollectAwake(const EngineState& state, std::vector<Ref<Component>>& out);
};

}  // namespace platform
