/*
 * Passes one job at a time to a thread: RunAndWait fills the slot, sets busy and sleeps on done;
 * Loop empties it, runs the job and clears busy. With a single slot, calls must not overlap.
 */
#include "platform/ads/CallbackThread.h"

namespace platform::ads {

CallbackThread::~CallbackThread() {
    {
        std::lock_guard lock(mutex);
        stop = true;
    }
    wake.notify_all();
    // The mutex must be free by now, since Loop needs it to see stop and return.
    if (worker.joinable()) worker.join();
}

void CallbackThread::RunAndWait(std::function<void()> job) {
    std::unique_lock lock(mutex);
    if (!worker.joinable()) worker = std::thread([this] { Loop(); });
    pending = std::move(job);
    busy = true;
    error = nullptr;
    wake.notify_all();
    done.wait(lock, [this] { return !busy; });
    if (error) std::rethrow_exception(std::exchange(error, nullptr));
}

void CallbackThread::Loop() {
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return stop || busy; });
        if (stop) return;
        auto job = std::move(pending);
        lock.unlock();
        std::exception_ptr failure;
        try {
            job();
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        error = failure;
        busy = false;
        done.notify_all();
    }
}

}  // namespace platform::ads
