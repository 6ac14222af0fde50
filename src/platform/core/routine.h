#pragma once

#include <functional>
#include <utility>

#include "platform/core/coroutine_support.h"

namespace platform {

// A frame-stepped routine: a C++ coroutine that waits with
//   co_await NextFrame{};           resumes after the updates of the next frame
//   co_await EndOfFrame{};          resumes at the end of this frame, after drawing
//   co_await WaitSeconds{0.5f};     resumes once that much game time has passed
//   co_await WaitUntil{predicate};  resumes after the updates of the first frame
//                                   in which the predicate holds
// Start one with Component::StartRoutine; it belongs to that component.
class Routine {
  public:
    enum class Wait { None, NextFrame, EndOfFrame, Seconds, Until };

    struct promise_type {
        Wait wait = Wait::None;
        double resume_at = 0.0;
        std::function<bool()> until;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool done() const { return !handle_ || handle_.done(); }
    promise_type& promise() const { return handle_.promise(); }
    void Resume() { handle_.resume(); }

  private:
    void Destroy() {
        if (handle_) {
            handle_.destroy();
            handle_ = nullptr;
        }
    }
    Handle handle_;
};

namespace routine_detail {
template <Routine::Wait kind>
struct Awaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept { handle.promise().wait = kind; }
    void await_resume() const noexcept {}
};
double GameSecondsNow();
}  // namespace routine_detail

struct NextFrame : routine_detail::Awaiter<Routine::Wait::NextFrame> {};
struct EndOfFrame : routine_detail::Awaiter<Routine::Wait::EndOfFrame> {};

struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept {
        handle.promise().wait = Routine::Wait::Seconds;
        handle.promise().resume_at = routine_detail::GameSecondsNow() + seconds;
    }
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle handle) {
        handle.promise().wait = Routine::Wait::Until;
        handle.promise().until = std::move(predicate);
    }
    void await_resume() const noexcept {}
};

}  // namespace platform
