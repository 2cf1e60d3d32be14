/*
 * Runs queued jobs one at a time on a single thread: Post queues and wakes, Run takes from the
 * front and empties the queue before it obeys the stop flag. One mutex guards the queue, both
 * counters and the flag.
 */
#include "platform/common/Worker.h"

#include <exception>

#include "engine/core/Log.h"

namespace platform {

// The thread is the last member declared, so all that Run uses exists before it starts.
Worker::Worker(std::string workerName) : name(std::move(workerName)), thread([this] { Run(); }) {}

Worker::~Worker() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    thread.join();
}

void Worker::Post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex);
        jobs.push_back(std::move(job));
        ++posted;
    }
    wake.notify_one();
}

void Worker::WaitIdle() {
    if (OnWorkerThread()) return;  // a job waiting for itself would never end
    std::unique_lock lock(mutex);
    const std::uint64_t target = posted;
    idle.wait(lock, [&] { return done >= target; });
}

void Worker::Run() {
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [&] { return stopping || !jobs.empty(); });
        if (jobs.empty()) return;  // stopping, and nothing left to run
        std::function<void()> job = std::move(jobs.front());
        jobs.pop_front();
        // Released while the job runs, so that the job may itself call Post.
        lock.unlock();
        try {
            job();
        } catch (const std::exception& e) {
            engine::Log::Error(name + ": a job failed: " + e.what());
        }
        lock.lock();
        // A job that threw is counted too, or WaitIdle would wait forever.
        ++done;
        idle.notify_all();
    }
}

}  // namespace platform
