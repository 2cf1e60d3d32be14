#pragma once
// The event store's writer thread and its queue, the same in every build
// (SQLite natively, a file of its own in the browser): each backend gives
// only the function that keeps a batch.
//
// Append() is cheap and safe from any thread: it queues the event and wakes
// the writer. The writer takes everything that has queued up as one batch,
// in the order it was appended, and hands it to `keep` outside the lock, so
// appending never waits for the disk; `keep` runs on the writer thread
// alone, one batch at a time, and batches follow one another in append
// order. Flush() waits until every event appended before it has been
// through `keep`. Stop() (and the destructor) lets the writer keep what is
// still queued, then joins it.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/analytics/StoredEvent.h"

namespace platform {

class EventWriter {
public:
    // Keeps the batch (it may number the events); false: it was not kept.
    using Keep = std::function<bool(std::vector<StoredEvent>& batch)>;

    EventWriter() = default;
    ~EventWriter() { Stop(); }
    EventWriter(const EventWriter&) = delete;
    EventWriter& operator=(const EventWriter&) = delete;

    // Starts the thread; called once, before the first Append().
    void Start(Keep keep);
    void Append(StoredEvent event);
    // True when no batch so far failed to be kept.
    bool Flush();
    void Stop();

private:
    void Run();

    Keep keep;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable written;
    std::vector<StoredEvent> queue;
    std::uint64_t appended = 0;
    std::uint64_t committed = 0;
    bool lostAny = false;
    bool stopping = false;
    std::thread thread;
};

}  // namespace platform
