/*
 * Two running totals under one mutex, appended and committed, tie the callers to the writer
 * thread. A flush waits until the second reaches the value the first had at the call. A batch that
 * fails still counts as committed, so the wait ends and the loss shows in the result.
 */
#include "platform/analytics/EventWriter.h"

namespace platform {

void EventWriter::Start(Keep k) {
    keep = std::move(k);
    thread = std::thread([this] { Run(); });
}

void EventWriter::Append(StoredEvent event) {
    {
        std::lock_guard lock(mutex);
        queue.push_back(std::move(event));
        ++appended;
    }
    wake.notify_one();
}

bool EventWriter::Flush() {
    std::unique_lock lock(mutex);
    const std::uint64_t target = appended;
    written.wait(lock, [&] { return committed >= target; });
    return !lostAny;
}

void EventWriter::Stop() {
    if (!thread.joinable()) return;
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    thread.join();
}

void EventWriter::Run() {
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [&] { return stopping || !queue.empty(); });
        // Empty here means stopping, so leftovers are written before the thread exits.
        if (queue.empty()) return;
        std::vector<StoredEvent> batch;
        batch.swap(queue);
        lock.unlock();
        const bool kept = keep(batch);
        lock.lock();
        if (!kept) lostAny = true;
        committed += batch.size();
        written.notify_all();
    }
}

}  // namespace platform
