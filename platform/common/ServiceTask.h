#pragma once
// The asynchronous result of a stand-in service: the work runs on the
// service's worker thread at once, and the result becomes visible to the main
// thread once the service's latency has passed on the engine's real-time
// clock. The main thread polls IsCompleted() (once per frame, as the game's
// routines do); when the latency is over it waits for the worker, which has
// normally finished long before, so a run is the same frame for frame while
// the hand-over between the threads is real.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

#include "engine/core/Engine.h"
#include "platform/common/Worker.h"

namespace platform {

template <class T>
class ServiceTask {
public:
    ServiceTask() = default;

    // Called on the main thread; `latencySeconds` of real time from now.
    static ServiceTask Run(Worker& worker, double latencySeconds, std::function<T()> work) {
        ServiceTask task;
        task.state = std::make_shared<State>();
        task.state->due = Now() + latencySeconds;
        std::shared_ptr<State> state = task.state;
        worker.Post([state, work = std::move(work)] {
            T value = work();
            std::lock_guard lock(state->mutex);
            state->result = std::move(value);
            state->done = true;
            state->finished.notify_all();
        });
        return task;
    }
    // A task that completed with `value` at once.
    static ServiceTask Ready(T value) {
        ServiceTask task;
        task.state = std::make_shared<State>();
        task.state->result = std::move(value);
        task.state->done = true;
        task.state->due = 0.0;
        return task;
    }

    bool Valid() const { return state != nullptr; }
    // Main thread only.
    bool IsCompleted() const {
        if (!state || Now() < state->due) return false;
        std::unique_lock lock(state->mutex);
        state->finished.wait(lock, [&] { return state->done; });
        return true;
    }
    // The result; valid once IsCompleted() has answered true.
    T Result() const {
        std::lock_guard lock(state->mutex);
        return state->result;
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable finished;
        bool done = false;
        T result{};
        double due = 0.0;
    };
    static double Now() {
        return engine::Engine::HasCurrent() ? engine::Engine::Current().TimeNow().realtimeSinceStartup : 0.0;
    }
    std::shared_ptr<State> state;
};

}  // namespace platform
