#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace platform {

class Component;
class GameObject;
class Scene;
struct EngineState;

// The steps of one frame, in order. Systems hook the steps they need.
enum class FramePhase {
    PollInput,   // input folded into this frame's state; pointer events dispatched
    Tweens,      // after the updates and routines
    Physics,     // bodies move, then trigger enter and exit
    Render,      // after the late updates: cameras draw, image hooks run
    EndOfFrame,  // after end-of-frame routines, before deferred destruction
};

// A piece of engine machinery with per-engine state (physics world, tween
// runner, event system, renderer bookkeeping). Made on first use through
// Engine::System<T>() and kept until the engine goes.
class EngineSystem {
  public:
    virtual ~EngineSystem();
    virtual void OnFramePhase(FramePhase phase) { (void)phase; }
    // Called before the engine tears down its scenes.
    virtual void OnShutdown() {}
};

// One running game: scenes, time, input, systems. A backend makes one and
// calls Step once a frame. The statics of the engine's API (Time, Input,
// SceneManager, Resources...) reach the current engine.
class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    // Runs one frame that lasted `deltaSeconds` (unscaled): UpdateFrame, then DrawFrame.
    void Step(float deltaSeconds);
    // The two halves of a frame, for a backend that runs them apart (the window starts
    // the game's first frame while its OpenGL context is still being made). UpdateFrame
    // runs time, input, starts, updates, tweens, physics and late updates; DrawFrame the
    // drawing, the end-of-frame routines and the due destroys. Each UpdateFrame is
    // followed by its DrawFrame before the next one.
    void UpdateFrame(float deltaSeconds);
    void DrawFrame();

    // Application notices, sent to every awake component.
    void SendPause(bool paused);
    void SendQuit();

    template <class T>
    T& System() {
        if (EngineSystem* existing = FindSystem(std::type_index(typeid(T)))) {
            return static_cast<T&>(*existing);
        }
        auto made = std::make_unique<T>();
        T& system = *made;
        AddSystem(std::type_index(typeid(T)), std::move(made));
        return system;
    }
    template <class T>
    T* FindSystem() {
        return static_cast<T*>(FindSystem(std::type_index(typeid(T))));
    }

    EngineState& state() { return *state_; }

  private:
    friend class Component;
    friend class GameObject;

    EngineSystem* FindSystem(std::type_index type);
    void AddSystem(std::type_index type, std::unique_ptr<EngineSystem> system);

    std::unique_ptr<EngineState> state_;
};

}  // namespace platform
