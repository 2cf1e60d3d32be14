#pragma once
// Timed routines as C++20 coroutines, started on a component:
//
//   Routine Blink(Ref<Node> n) {
//       co_await WaitForSeconds(0.5f);          // game clock (held by time scale 0)
//       co_await WaitForSecondsRealtime(1.0f);  // unscaled clock
//       co_await NextFrame();
//       co_await WaitUntil([n] { return !n; });
//   }
//   StartRoutine(Blink(node));
//
// A started routine runs at once up to its first wait. Waits are checked once
// per frame in the routines phase; a routine never resumes twice in a frame,
// so every wait, even WaitForSeconds(0), lasts at least until the next frame.
// A routine stops (its frame is destroyed) when its component is destroyed or
// its node is hidden.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

struct RoutineWait {
    enum class Kind { None, NextFrame, GameSeconds, RealSeconds, Until };
    Kind kind = Kind::None;
    double until = 0.0;  // clock value at which a timed wait is over
    std::function<bool()> condition;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> h) : handle(h) {}
    Routine(Routine&& o) noexcept : handle(o.handle) { o.handle = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle) handle.destroy();
            handle = o.handle;
            o.handle = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle) handle.destroy();
    }
    std::coroutine_handle<promise_type> Release() {
        auto h = handle;
        handle = {};
        return h;
    }

private:
    std::coroutine_handle<promise_type> handle;
};

// Identifies a started routine; stays valid (and inert) after it ends.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// Clock readings for the awaiters; implemented by the engine.
double RoutineGameClock();
double RoutineRealClock();

struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        h.promise().wait = {RoutineWait::Kind::GameSeconds, RoutineGameClock() + seconds, {}};
    }
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        h.promise().wait = {RoutineWait::Kind::RealSeconds, RoutineRealClock() + seconds, {}};
    }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        h.promise().wait = {RoutineWait::Kind::NextFrame, 0.0, {}};
    }
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        h.promise().wait = {RoutineWait::Kind::Until, 0.0, condition};
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
