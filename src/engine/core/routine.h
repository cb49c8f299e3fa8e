#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

// What a suspended routine is waiting for.
struct RoutineWait {
    enum class Kind { None, Seconds, NextFrame, PhysicsStep };
    Kind kind = Kind::None;
    float seconds = 0.0f;
};

// A timed routine: a coroutine that co_awaits Seconds, NextFrame or PhysicsStep.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle) handle.destroy();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle) handle.destroy();
    }

    Handle Release() { return std::exchange(handle, {}); }

private:
    explicit Routine(Handle handle) : handle(handle) {}
    Handle handle;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const noexcept { routine.promise().wait = wait; }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits this many seconds of game time (frozen while the time scale is 0).
inline detail::WaitAwaiter Seconds(float seconds) {
    return {{RoutineWait::Kind::Seconds, seconds}};
}
// Waits until the deferred step of the next frame.
inline detail::WaitAwaiter NextFrame() { return {{RoutineWait::Kind::NextFrame, 0.0f}}; }
// Waits until after the next physics step.
inline detail::WaitAwaiter PhysicsStep() { return {{RoutineWait::Kind::PhysicsStep, 0.0f}}; }

}  // namespace engine
