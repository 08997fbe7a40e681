#pragma once
#if __has_include(<coroutine>)
#include <coroutine>
namespace coro = std;
#else
// The browser toolchain's standard library still keeps coroutines under experimental.
#include <experimental/coroutine>
namespace coro = std::experimental;
#endif
#include <cstdint>
#include <exception>
#include <functional>

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { NextFrame, GameSeconds, RealSeconds, Until };
    Kind kind = Kind::NextFrame;
    double until = 0; // the clock value to reach, for the two timed kinds
    std::function<bool()> condition;
};

// A C++20 coroutine started on a behaviour: `co_await WaitForSeconds{1}` waits game time,
// `co_await WaitForSecondsRealtime{1}` real time, `co_await NextFrame{}` one frame,
// `co_await WaitUntil{fn}` until fn() holds. Owned by the engine once started.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine(Routine&& o) noexcept : mHandle(o.mHandle) { o.mHandle = {}; }
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (mHandle) mHandle.destroy();
    }
    Handle Release() {
        Handle h = mHandle;
        mHandle = {};
        return h;
    }

private:
    explicit Routine(Handle h) : mHandle(h) {}
    Handle mHandle;
};

// Identifies a started routine for StopCoroutine; 0 is none.
using RoutineHandle = uint64_t;

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = RoutineWait{}; }
    void await_resume() const noexcept {}
};

struct WaitForSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition && condition(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
