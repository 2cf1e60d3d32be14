// The writer thread both event stores (SQLite natively, the browser's file)
// are built on: what they promise about order, flushing and closing holds
// only if the writer keeps it.
#include "platform/analytics/EventWriter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace {
using platform::EventWriter;
using platform::StoredEvent;

// The number becomes the name, so order, gaps and repeats can be read from the names alone.
StoredEvent Event(const std::string& service, int n) {
    StoredEvent e;
    e.service = service;
    e.name = std::to_string(n);
    return e;
}

// What `keep` saw, written only on the writer thread and read once it is idle.
struct Kept {
    // Guards the two vectors. Count may be called from another thread while the writer is still
    // adding a batch.
    std::mutex mutex;
    std::vector<StoredEvent> events;
    std::vector<std::size_t> batchSizes;
    std::atomic<bool> inside{false};
    std::atomic<bool> overlapped{false};
    std::atomic<bool> onAppender{false};
    // Has to be set before Start, because the writer thread reads it without a lock. Left unset it
    // equals no running thread's id, so onAppender stays false.
    std::thread::id appender;

    // The returned function points back at this object, which must therefore outlive the writer
    // using it. Without a verdict each batch counts as kept.
    EventWriter::Keep Keeper(std::function<bool(std::vector<StoredEvent>&)> verdict = nullptr) {
        return [this, verdict](std::vector<StoredEvent>& batch) {
            // exchange returns the earlier value, so true here means another call is still between
            // this line and the reset at the end.
            if (inside.exchange(true)) overlapped = true;
            if (std::this_thread::get_id() == appender) onAppender = true;
            // The verdict runs before the mutex is taken, so one that blocks at a gate does not
            // block Count. Its answer does not affect the recording: a refused batch is listed
            // too.
            const bool ok = verdict ? verdict(batch) : true;
            {
                std::lock_guard lock(mutex);
                events.insert(events.end(), batch.begin(), batch.end());
                batchSizes.push_back(batch.size());
            }
            inside = false;
            return ok;
        };
    }
    std::size_t Count() {
        std::lock_guard lock(mutex);
        return events.size();
    }
};

TEST(EventWriterTest, EveryEventFromEveryThreadIsKeptOnceInItsAppendOrderOneBatchAtATime) {
    Kept kept;
    kept.appender = std::this_thread::get_id();
    EventWriter writer;
    writer.Start(kept.Keeper());
    constexpr int kEach = 2000;
    std::vector<std::thread> threads;
    for (const char* service : {"firebase", "bytebrew", "solarengine"}) {
        // The service is captured by value, since the loop variable has moved on or is gone while
        // the thread runs.
        threads.emplace_back([&writer, service] {
            for (int i = 0; i < kEach; ++i) writer.Append(Event(service, i));
        });
    }
    for (int i = 0; i < kEach; ++i) writer.Append(Event("main", i));
    for (auto& t : threads) t.join();
    // Called after the joins, so all 4 x 2000 = 8000 events were appended before it and must be in
    // the list once it returns.
    ASSERT_TRUE(writer.Flush());

    std::lock_guard lock(kept.mutex);
    ASSERT_EQ(kept.events.size(), 4u * kEach);
    std::map<std::string, int> next;
    for (const StoredEvent& e : kept.events) {
        // The map starts each service at 0 and moves on by one per event. With 0, 1, 1 the third
        // event is expected to be "2", so a repeat shows up just as a gap or a swap does.
        EXPECT_EQ(e.name, std::to_string(next[e.service]++)) << "out of order or twice for " << e.service;
    }
    for (const auto& [service, count] : next) EXPECT_EQ(count, kEach) << service;
    EXPECT_FALSE(kept.overlapped) << "two batches were kept at once";
    EXPECT_FALSE(kept.onAppender) << "a batch was kept on an appending thread";
}

TEST(EventWriterTest, FlushReturnsOnlyOnceEverythingAppendedBeforeItWasKept) {
    Kept kept;
    std::mutex gateMutex;
    std::condition_variable gateOpened;
    bool open = false;
    EventWriter writer;
    // The first batch waits at the gate, so later events queue behind it.
    writer.Start(kept.Keeper([&](std::vector<StoredEvent>&) {
        std::unique_lock lock(gateMutex);
        gateOpened.wait(lock, [&] { return open; });
        return true;
    }));
    EXPECT_TRUE(writer.Flush()) << "nothing appended: nothing to wait for";
    for (int i = 0; i < 50; ++i) writer.Append(Event("main", i));
    std::atomic<std::size_t> keptAtFlush{0};
    // The thread starts after the first 50 appends, so its Flush covers at least those.
    std::thread flusher([&] {
        EXPECT_TRUE(writer.Flush());
        // Events 50 to 99 are appended while the flush waits and may or may not be kept by now, so
        // the check below asks for at least 50 and not for an exact number.
        keptAtFlush = kept.Count();
    });
    for (int i = 50; i < 100; ++i) writer.Append(Event("main", i));
    {
        // The flag changes under the mutex, so the writer cannot test it, find it false and then
        // miss the notification before it starts to wait.
        std::lock_guard lock(gateMutex);
        open = true;
    }
    gateOpened.notify_all();
    flusher.join();
    EXPECT_GE(keptAtFlush.load(), 50u);
    EXPECT_TRUE(writer.Flush());
    EXPECT_EQ(kept.Count(), 100u);
}

TEST(EventWriterTest, ABatchThatWasNotKeptMakesEveryLaterFlushFalseAndLaterEventsStillGoToTheStore) {
    Kept kept;
    std::atomic<bool> failNext{false};
    EventWriter writer;
    // exchange(false) reads the flag and resets it in one step, so setting it fails exactly one
    // batch and the next is kept again.
    writer.Start(kept.Keeper([&](std::vector<StoredEvent>&) { return !failNext.exchange(false); }));
    writer.Append(Event("main", 0));
    EXPECT_TRUE(writer.Flush());
    // Event 0 has been flushed already, so the failure can only hit the batch with event 1.
    failNext = true;
    writer.Append(Event("main", 1));
    EXPECT_FALSE(writer.Flush());
    writer.Append(Event("main", 2));
    EXPECT_FALSE(writer.Flush()) << "a flush after the loss claimed everything is on disk";
    // The refused batch is counted as well. What matters is event 2: it still reached the store
    // after the loss.
    EXPECT_EQ(kept.Count(), 3u);
}

TEST(EventWriterTest, StoppingKeepsWhatIsStillQueuedBeforeTheThreadEnds) {
    Kept kept;
    std::mutex gateMutex;
    std::condition_variable gate;
    // Two signals share one condition variable: entered goes from the writer to the test, open
    // from the test to the writer. Each side waits on its own flag, so being woken by the other's
    // signal does no harm.
    bool entered = false, open = false;
    {
        // Declared after the recorder and the gate, so it is destroyed before the things its
        // thread uses.
        EventWriter writer;
        writer.Start(kept.Keeper([&](std::vector<StoredEvent>&) {
            std::unique_lock lock(gateMutex);
            entered = true;
            gate.notify_all();
            gate.wait(lock, [&] { return open; });
            return true;
        }));
        writer.Append(Event("main", 0));
        {
            // Only once the writer is inside with event 0 are more events appended. This is what
            // makes the first batch exactly 1 long.
            std::unique_lock lock(gateMutex);
            gate.wait(lock, [&] { return entered; });
        }
        // The writer holds the first batch; these wait in the queue.
        for (int i = 1; i < 100; ++i) writer.Append(Event("main", i));
        {
            std::lock_guard lock(gateMutex);
            open = true;
        }
        gate.notify_all();
        // The gate must be open before this call, or Stop would wait for a batch that cannot
        // finish. It returns once the 1 held and the 99 queued events are kept.
        writer.Stop();
        EXPECT_EQ(kept.Count(), 100u);
        writer.Stop();  // a second stop (the destructor's) has nothing left to do
    }
    std::lock_guard lock(kept.mutex);
    ASSERT_EQ(kept.events.size(), 100u);
    EXPECT_EQ(kept.events.back().name, "99");
    // How the 99 waiting events are divided is left to the writer: one batch or several, but at
    // least one after the first.
    EXPECT_GE(kept.batchSizes.size(), 2u);
    EXPECT_EQ(kept.batchSizes.front(), 1u);
}

}  // namespace
