/*
 * Queues callbacks under a mutex and runs them in batches: Drain swaps the queue out and calls the
 * batch with the lock released, so a callback may itself call Post.
 */
#include "engine/core/MainThreadDispatcher.h"

#include <exception>

#include "engine/core/Log.h"

namespace engine {

void MainThreadDispatcher::Post(std::function<void()> callback) {
    // Calling an empty std::function would throw in Drain.
    if (!callback) return;
    std::lock_guard lock(mutex);
    queue.push_back(std::move(callback));
}

int MainThreadDispatcher::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex);
        batch.swap(queue);
    }
    for (auto& fn : batch) {
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Error(std::string("main-thread callback failed: ") + e.what());
        }
    }
    return static_cast<int>(batch.size());
}

std::size_t MainThreadDispatcher::Pending() const {
    std::lock_guard lock(mutex);
    return queue.size();
}

}  // namespace engine
