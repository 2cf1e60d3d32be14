#pragma once
// Hands callbacks from other threads (SDK callbacks) to the main thread.
// Post() is safe from any thread; the engine drains the queue once at the
// start of each frame, in posting order. A callback posted while the queue is
// being drained runs in the following frame.
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadDispatcher {
public:
    void Post(std::function<void()> callback);
    // Runs every callback posted before this call; returns how many ran.
    int Drain();
    std::size_t Pending() const;

private:
    mutable std::mutex mutex;
    std::vector<std::function<void()>> queue;
};

}  // namespace engine
