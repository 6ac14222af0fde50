/*
 * Runs the frames of a game and keeps the list of live engines, whose last entry is the current
 * one. UpdateFrame advances time and input, serves scene requests, starts waiting components and
 * then runs updates, routines, tweens, physics and late updates; DrawFrame renders and finishes
 * with the due destroys. The loops share lists in EngineState that hooks can change while they
 * run, so they go by index and departed components leave null slots, which TidyUpdateList closes
 * later. Systems are kept in the order they were added and hook in through frame phases.
 */
#include "platform/core/engine.h"

#include <algorithm>
#include <cassert>

#include "platform/core/component.h"
#include "platform/core/engine_state.h"
#include "platform/core/frame_steps.h"
#include "platform/core/game_object.h"
#include "platform/core/lifecycle.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace platform {
namespace {

// Live engines, the current one last.
std::vector<Engine*>& LiveEngines() {
    static std::vector<Engine*> engines;
    return engines;
}

// The lower order goes first. Equal orders are settled by instance id, so the result is the same
// each time although std::sort does not keep equal elements in place.
bool UpdatesFirst(const Component* a, const Component* b) {
    const int orderA = a->ExecutionOrder();
    const int orderB = b->ExecutionOrder();
    return orderA != orderB ? orderA < orderB : a->instance_id() < b->instance_id();
}

void SortByExecutionOrder(std::vector<Component*>& list) {
    // Nulls must go before the sort, because UpdatesFirst dereferences both sides.
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    std::sort(list.begin(), list.end(), UpdatesFirst);
}

}  // namespace

void Lifecycle::TidyUpdateList(EngineState& state) {
    if (!state.updatables_unsorted && !state.updatables_have_holes) {
        return;
    }
    auto& list = state.updatables;
    if (state.updatables_unsorted) {
        SortByExecutionOrder(list);
    } else {
        // Removing holes keeps the remaining order, so no sort is needed here.
        list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    }
    // Each component remembers its index, which closing a hole changes: in [A, null, C] the slot
    // of C goes from 2 to 1.
    for (std::size_t i = 0; i < list.size(); ++i) {
        list[i]->update_slot_ = i;
    }
    state.updatables_unsorted = false;
    state.updatables_have_holes = false;
}

namespace {

void RunPhase(EngineState& state, FramePhase phase) {
    // By index: a system may bring another one to life.
    for (std::size_t i = 0; i < state.systems.size(); ++i) {
        state.systems[i].second->OnFramePhase(phase);
    }
}

}  // namespace

// Null when no engine is alive; callers such as Lifecycle::Schedule depend on that instead of an
// assertion.
EngineState* CurrentEngineState() {
    const auto& engines = LiveEngines();
    return engines.empty() ? nullptr : &engines.back()->state();
}

EngineSystem::~EngineSystem() = default;

Engine::Engine() : state_(std::make_unique<EngineState>()) {
    // Room for a level's worth of objects so that steady play does not grow them.
    state_->updatables.reserve(1024);
    state_->pending_start.reserve(256);
    state_->routines.reserve(128);
    state_->pending_destroys.reserve(128);
    state_->input.queue.reserve(64);
    state_->dying.reserve(16);
    state_->scene_requests.reserve(8);
    state_->scene_requests_now.reserve(8);
    state_->operation_states.reserve(8);
    // Comes last, because from here on CurrentEngineState hands out this engine's state. The
    // newest engine becomes the current one.
    LiveEngines().push_back(this);
}

Engine::~Engine() {
    // The hooks that run during teardown must reach this engine.
    auto& engines = LiveEngines();
    // The engine going away need not be the current one. With engines [A, B], destroying A makes
    // the list [B, A] for the teardown, and the final pop leaves B current again.
    engines.erase(std::find(engines.begin(), engines.end(), this));
    engines.push_back(this);

    EngineState& state = *state_;
    state.shutting_down = true;
    // Systems hear of the shutdown while the scenes still exist.
    for (std::size_t i = 0; i < state.systems.size(); ++i) {
        state.systems[i].second->OnShutdown();
    }
    state.scene_requests.clear();
    // Level scenes go before the main scene that was loaded first.
    while (!state.scenes.empty()) {
        // The loop ends only because unloading takes the scene out of `state.scenes`.
        Lifecycle::UnloadScene(state, *state.scenes.back());
    }
    state.routines.clear();
    state.pending_destroys.clear();
    // Systems outlive the scenes, so hooks run by unloading can still reach them. They go newest
    // first, one by one, an order that clear() would not promise.
    while (!state.systems.empty()) {
        state.systems.pop_back();
    }
    engines.pop_back();
}

// Needs a live engine; code that may run without one asks HasCurrent first.
Engine& Engine::Current() {
    assert(!LiveEngines().empty() && "Engine::Current() with no engine alive");
    return *LiveEngines().back();
}

bool Engine::HasCurrent() {
    return !LiveEngines().empty();
}

void Engine::Step(float deltaSeconds) {
    UpdateFrame(deltaSeconds);
    DrawFrame();
}

void Engine::UpdateFrame(float deltaSeconds) {
    EngineState& state = *state_;
    AdvanceTime(state, deltaSeconds);
    FoldInput(state);
    RunPhase(state, FramePhase::PollInput);
    RunSceneRequests(state);

    // Start: in update order; components added meanwhile start in this pass too. One that
    // was deactivated or disabled before its turn leaves the list and comes back with its
    // next OnEnable.
    if (!state.pending_start.empty()) {
        // Sorted once, before the loop. A component added by a Start call goes to the end of the
        // list and starts after those already waiting, even if its execution order is lower.
        SortByExecutionOrder(state.pending_start);
        for (std::size_t i = 0; i < state.pending_start.size(); ++i) {
            Component* component = state.pending_start[i];
            if (component == nullptr) {
                continue;
            }
            // Slot and flag are cleared before the test below, so that a component passed over
            // here no longer counts as queued and can be put on the list again.
            state.pending_start[i] = nullptr;
            component->in_start_list_ = false;
            if (component->started_ || !component->isActiveAndEnabled()) {
                continue;
            }
            // Set before the call, so that Start is not run a second time if the component gets
            // queued again from inside it.
            component->started_ = true;
            component->Start();
        }
        state.pending_start.clear();
    }
    // Done after the starts, which may add components, and before the count is taken: moving
    // entries during the loops below would skip some or run them twice.
    Lifecycle::TidyUpdateList(state);

    // Components added during the updates are not updated before they start.
    const std::size_t updateCount = state.updatables.size();
    // Slots can become null during the loop, hence the test inside. The list must not shrink
    // meanwhile, as the count is fixed.
    for (std::size_t i = 0; i < updateCount; ++i) {
        Component* component = state.updatables[i];
        if (component != nullptr && component->started_ && component->isActiveAndEnabled()) {
            component->Update();
        }
    }
    // False resumes the ordinary routines; DrawFrame passes true for those waiting for the end of
    // the frame.
    ResumeRoutines(state, false);
    RunPhase(state, FramePhase::Tweens);
    RunPhase(state, FramePhase::Physics);

    // Counted afresh, so components added during the updates are in range, but those not yet
    // started are still passed over.
    const std::size_t lateCount = state.updatables.size();
    for (std::size_t i = 0; i < lateCount; ++i) {
        Component* component = state.updatables[i];
        if (component != nullptr && component->started_ && component->isActiveAndEnabled()) {
            component->LateUpdate();
            // Both hooks were the empty base ones: nothing to call in later frames.
            // (A component that destroyed itself is no longer in its slot.)
            if (state.updatables[i] == component && component->update_is_empty_ &&
                component->late_update_is_empty_) {
                // The slot, the component's own index and the flag change together: the hole keeps
                // the other indexes valid until the next TidyUpdateList.
                state.updatables[i] = nullptr;
                component->update_slot_ = Component::kNoSlot;
                state.updatables_have_holes = true;
            }
        }
    }
}

// Destroys come last, so an object destroyed without delay during this frame is still there for
// the drawing and the end-of-frame routines.
void Engine::DrawFrame() {
    EngineState& state = *state_;
    RunPhase(state, FramePhase::Render);
    ResumeRoutines(state, true);
    RunPhase(state, FramePhase::EndOfFrame);
    RunDueDestroys(state);
}

void Engine::SendPause(bool paused) {
    std::vector<Ref<Component>>& targets = state_->notice_targets;
    // The receivers are gathered before the first call, because the hooks may add or destroy
    // components. One destroyed on the way has an empty Ref and is skipped; one added on the way
    // is not told.
    Lifecycle::CollectAwake(*state_, targets);
    for (const Ref<Component>& target : targets) {
        if (Component* component = target.get()) {
            component->OnApplicationPause(paused);
        }
    }
    targets.clear();
}

void Engine::SendQuit() {
    std::vector<Ref<Component>>& targets = state_->notice_targets;
    Lifecycle::CollectAwake(*state_, targets);
    for (const Ref<Component>& target : targets) {
        if (Component* component = target.get()) {
            component->OnApplicationQuit();
        }
    }
    // Drops the Refs but keeps the vector's memory for the next notice.
    targets.clear();
}

EngineSystem* Engine::FindSystem(std::type_index type) {
    for (const auto& [key, system] : state_->systems) {
        // Matches the exact type a system was added under, so asking for a base class does not
        // find a derived system.
        if (key == type) {
            return system.get();
        }
    }
    return nullptr;
}

void Engine::AddSystem(std::type_index type, std::unique_ptr<EngineSystem> system) {
    // Does not look for duplicates; System<T>() searches first. A second entry of one type would
    // be hidden, as FindSystem returns the first.
    state_->systems.emplace_back(type, std::move(system));
}

// Goes through the scenes in order and lists an object's components before those of its children.
// Being awake is the only test, so components on inactive objects are included.
void Lifecycle::CollectAwake(const EngineState& state, std::vector<Ref<Component>>& out) {
    out.clear();
    auto collect = [&out](auto& recurse, const GameObject& object) -> void {
        for (const auto& component : object.components_) {
            if (component->awoken_) {
                out.emplace_back(component.get());
            }
        }
        for (const auto& child : object.children_) {
            recurse(recurse, *child);
        }
    };
    for (const auto& scene : state.scenes) {
        if (!scene->isLoaded()) {
            continue;
        }
        for (const auto& root : scene->roots_) {
            // The root list can hold empty slots.
            if (root != nullptr) {
                collect(collect, *root);
            }
        }
    }
}

}  // namespace platform
