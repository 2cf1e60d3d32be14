#pragma once
// The local event store: every event a stand-in service accepts, one row
// each, in the SQLite file "analytics.db" of the data folder (WAL journal).
//
// Append() is cheap and safe from any thread: it queues the event, and a
// writer thread of the store commits what has queued up in one transaction
// at a time, so the main thread never waits for the disk. Flush() waits until
// everything appended before it is committed; the destructor flushes, so a
// clean exit loses nothing that was accepted.
//
// Opening: a file SQLite rejects as corrupt (or that fails its quick check)
// is moved aside to "<name>.corrupt-<n>" with its sidecar files, never
// deleted, and a fresh store starts in its place. A store that cannot be
// opened at all logs why and keeps nothing (the events still reach the run's
// record). Each opening counts a new session: 1 + the highest stored one.
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/analytics/StoredEvent.h"

struct sqlite3;

namespace platform {

class EventStore {
public:
    static constexpr const char* kFileName = "analytics.db";
    static constexpr int kCacheKiB = 256;  // SQLite page cache of the store's connection

    explicit EventStore(std::filesystem::path file);
    ~EventStore();
    EventStore(const EventStore&) = delete;
    EventStore& operator=(const EventStore&) = delete;

    void Append(StoredEvent event);
    // True when everything appended so far is on disk.
    bool Flush();

    bool IsOpen() const { return handle != nullptr; }
    std::int64_t Session() const { return session; }
    const std::filesystem::path& File() const { return file; }

private:
    bool Open(std::string& error, int& code);
    void MoveAside(const std::string& why);
    void Run();
    bool WriteBatch(std::vector<StoredEvent>& batch);

    std::filesystem::path file;
    sqlite3* handle = nullptr;
    std::int64_t session = 0;

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable written;
    std::vector<StoredEvent> queue;
    std::uint64_t appended = 0;
    std::uint64_t committed = 0;
    bool failedBatch = false;  // logged once
    bool stopping = false;
    std::thread writer;
};

}  // namespace platform
