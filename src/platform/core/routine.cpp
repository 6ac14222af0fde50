/*
 * Starts, resumes and stops coroutines that belong to components. StartRoutine runs a routine to
 * its first wait and parks it in the engine state's list; ResumeRoutines takes a ready one out of
 * its slot, runs it to its next wait and puts it back. A slot with a null owner is dead: stopping
 * or finishing a routine only clears the owner, and the end of a pass erases such slots, so
 * indexes hold while routines run.
 */
#include "platform/core/routine.h"

#include <algorithm>
#include <exception>

#include "platform/core/component.h"
#include "platform/core/engine_state.h"
#include "platform/core/frame_steps.h"
#include "platform/core/game_object.h"
#include "platform/core/lifecycle.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace platform {

void Routine::promise_type::unhandled_exception() noexcept {
    Log::Error("A routine ended with an exception");
    std::terminate();
}

double routine_detail::GameSecondsNow() {
    return Time::timeAsDouble();
}

void Component::StartRoutine(Routine routine) {
    if (routine.done()) {
        return;
    }
    EngineState* state = CurrentEngineState();
    if (state == nullptr || game_object_ == nullptr || !game_object_->activeInHierarchy()) {
        Log::Warning("StartRoutine: \"" + (game_object_ ? game_object_->name() : name()) +
                     "\" is not active; the routine does not run");
        return;
    }
    // It runs to its first wait at once, like any call.
    const Ref<Component> alive(this);
    // This first stretch may destroy the component or switch its object off, so `alive` is tested
    // before `game_object_` is read again.
    routine.Resume();
    if (routine.done() || !alive || !game_object_->activeInHierarchy()) {
        return;
    }
    may_own_routines_ = true;
    // Stamping the current frame keeps a NextFrame wait from ending in this same frame: parked in
    // frame 10, it is ready from frame 11.
    state->routines.push_back({this, std::move(routine), state->time.frame_count});
}

void Component::StopAllRoutines() {
    Lifecycle::StopRoutines(*this);
}

void Lifecycle::StopRoutines(Component& component) {
    EngineState* state = CurrentEngineState();
    // The flag spares components that have parked no routine the scan of the whole list.
    if (state == nullptr || !component.may_own_routines_) {
        return;
    }
    component.may_own_routines_ = false;
    for (std::size_t i = 0; i < state->routines.size(); ++i) {
        RoutineSlot& slot = state->routines[i];
        if (slot.owner == &component) {
            slot.owner = nullptr;
            // A running routine was moved out of its slot; the loop resuming it drops it.
            Routine stopped = std::move(slot.routine);
        }
    }
}

void ResumeRoutines(EngineState& state, bool endOfFrame) {
    const int frame = state.time.frame_count;
    const double now = state.time.time;
    // Routines started while these run wait for a later pass.
    const std::size_t count = state.routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (state.routines[i].owner == nullptr) {
            continue;
        }
        const Routine::promise_type& promise = state.routines[i].routine.promise();
        const bool laterFrame = frame > state.routines[i].suspended_frame;
        bool ready = false;
        switch (promise.wait) {
            // No later-frame test here: a routine that begins this wait before the end-of-frame
            // pass resumes in that same frame.
            case Routine::Wait::EndOfFrame:
                ready = endOfFrame;
                break;
            case Routine::Wait::NextFrame:
            case Routine::Wait::None:
                ready = !endOfFrame && laterFrame;
                break;
            case Routine::Wait::Seconds:
                ready = !endOfFrame && laterFrame && now >= promise.resume_at;
                break;
            case Routine::Wait::Until:
                ready = !endOfFrame && laterFrame && (!promise.until || promise.until());
                break;
        }
        // The predicate may itself have stopped this routine, so the owner is read a second time.
        if (!ready || state.routines[i].owner == nullptr) {
            continue;
        }
        // While it runs, the routine may start others, which can reallocate the list, or stop
        // itself, which must not destroy the coroutine frame being executed; a local holds it
        // meanwhile.
        Routine running = std::move(state.routines[i].routine);
        running.promise().wait = Routine::Wait::None;
        running.Resume();
        RoutineSlot& slot = state.routines[i];  // the list may have grown meanwhile
        if (slot.owner == nullptr || running.done()) {
            slot.owner = nullptr;
            continue;
        }
        slot.routine = std::move(running);
        slot.suspended_frame = frame;
    }
    auto& routines = state.routines;
    routines.erase(std::remove_if(routines.begin(), routines.end(),
                                  [](const RoutineSlot& slot) { return slot.owner == nullptr; }),
                   routines.end());
}

}  // namespace platform
