#pragma once
// A multicast event of the sandbox SDKs, in the style of the SDKs' C#
// events: listeners are added and removed by the id Add returns, and Raise
// calls each one in the order added. Raising works on a copy of the list, so
// a listener may add or remove listeners (the change applies to the next
// raise). Safe from any thread.
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace platform::ads {

template <class... Args>
class SdkEvent {
public:
    using Listener = std::function<void(Args...)>;

    int Add(Listener listener) {
        std::lock_guard lock(mutex);
        listeners.emplace_back(++lastId, std::move(listener));
        return lastId;
    }
    void Remove(int id) {
        std::lock_guard lock(mutex);
        std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
    }
    void Clear() {
        std::lock_guard lock(mutex);
        listeners.clear();
    }
    std::size_t Count() const {
        std::lock_guard lock(mutex);
        return listeners.size();
    }
    void Raise(Args... args) const {
        std::vector<std::pair<int, Listener>> copy;
        {
            std::lock_guard lock(mutex);
            copy = listeners;
        }
        for (auto& [id, listener] : copy) {
            if (listener) listener(args...);
        }
    }

private:
    mutable std::mutex mutex;
    std::vector<std::pair<int, Listener>> listeners;
    int lastId = 0;
};

}  // namespace platform::ads
