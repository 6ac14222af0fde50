/*
 * Gives coroutine code the standard names whichever library is present. In the fallback, the
 * compiler finds a coroutine's promise type through coroutine_traits, and a handle wraps one raw
 * frame pointer that the built-ins resume, destroy or convert to and from the promise. Handles own
 * nothing: copies share the frame, and destroying it through one leaves the others dangling.
 */
#pragma once

// The standard coroutine support, <coroutine>. The web toolchain's libc++ 13 has only the
// old draft's <experimental/coroutine>, which clang 14 warns about in every file that
// defines a coroutine; there the few pieces the engine uses are defined here, the way a
// later libc++ does, on the compiler's own coroutine built-ins.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <cstddef>
#include <functional>
#include <type_traits>

namespace std {

// Empty, so a Result without a promise_type gives traits that merely lack the member instead of an
// error in here.
template <class Result, class = void>
struct __coroutine_traits_of {};

template <class Result>
struct __coroutine_traits_of<Result, void_t<typename Result::promise_type> > {
    using promise_type = typename Result::promise_type;
};

template <class Result, class... Arguments>
struct coroutine_traits : __coroutine_traits_of<Result> {};

template <class Promise = void>
struct coroutine_handle;

template <>
struct coroutine_handle<void> {
    constexpr coroutine_handle() noexcept = default;
    constexpr coroutine_handle(nullptr_t) noexcept {}
    coroutine_handle& operator=(nullptr_t) noexcept {
        frame_ = nullptr;
        return *this;
    }
    constexpr void* address() const noexcept { return frame_; }
    static constexpr coroutine_handle from_address(void* frame) noexcept {
        coroutine_handle handle;
        handle.frame_ = frame;
        return handle;
    }
    constexpr explicit operator bool() const noexcept { return frame_ != nullptr; }
    // Needs a non-null handle to a suspended coroutine; nothing here checks that.
    bool done() const { return __builtin_coro_done(frame_); }
    void operator()() const { resume(); }
    void resume() const { __builtin_coro_resume(frame_); }
    void destroy() const { __builtin_coro_destroy(frame_); }

  protected:
    void* frame_ = nullptr;
};

// Adds no data to the base, so converting to coroutine_handle<> loses only the promise's type.
template <class Promise>
struct coroutine_handle : coroutine_handle<> {
    constexpr coroutine_handle() noexcept = default;
    constexpr coroutine_handle(nullptr_t) noexcept {}
    coroutine_handle& operator=(nullptr_t) noexcept {
        frame_ = nullptr;
        return *this;
    }
    static coroutine_handle from_promise(Promise& promise) {
        coroutine_handle handle;
        // The last argument sets the direction: true goes from promise to frame, false (in
        // promise()) from frame to promise. Both calls must pass the same alignment, since the
        // distance between the two depends on it.
        handle.frame_ = __builtin_coro_promise(std::addressof(promise), alignof(Promise), true);
        return handle;
    }
    static constexpr coroutine_handle from_address(void* frame) noexcept {
        coroutine_handle handle;
        handle.frame_ = frame;
        return handle;
    }
    Promise& promise() const {
        return *static_cast<Promise*>(__builtin_coro_promise(frame_, alignof(Promise), false));
    }
};

inline bool operator==(coroutine_handle<> a, coroutine_handle<> b) noexcept {
    return a.address() == b.address();
}

struct suspend_always {
    constexpr bool await_ready() const noexcept { return false; }
    constexpr void await_suspend(coroutine_handle<>) const noexcept {}
    constexpr void await_resume() const noexcept {}
};

// Ready at once, so await_suspend is not reached and the coroutine runs straight on.
struct suspend_never {
    constexpr bool await_ready() const noexcept { return true; }
    constexpr void await_suspend(coroutine_handle<>) const noexcept {}
    constexpr void await_resume() const noexcept {}
};

}  // namespace std
#endif
