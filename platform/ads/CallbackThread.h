#pragma once
// A worker thread that runs callbacks for the sandbox ad SDKs, the way the
// real SDKs call back from their own threads.
//
// RunAndWait() hands one callback to the worker and blocks until it has run:
// the callback really executes on another thread (so code that must hand
// work to the main thread is exercised), while the order of deliveries stays
// the sandbox's own, which keeps runs deterministic.
#include <condition_variable>
#include <exception>
#include <utility>
#include <functional>
#include <mutex>
#include <thread>

namespace platform::ads {

class CallbackThread {
public:
    CallbackThread() = default;
    ~CallbackThread();
    CallbackThread(const CallbackThread&) = delete;
    CallbackThread& operator=(const CallbackThread&) = delete;

    // Starts the worker on first use. An exception thrown by `job` is caught
    // on the worker and rethrown here.
    void RunAndWait(std::function<void()> job);

private:
    void Loop();

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable done;
    std::function<void()> pending;
    std::exception_ptr error;
    bool busy = false;
    bool stop = false;
    std::thread worker;
};

}  // namespace platform::ads
