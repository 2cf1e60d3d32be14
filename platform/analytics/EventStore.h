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
// The player's saves come first: the store keeps its log small (frequent
// checkpoints, a size cap, transactions of at most kTransactionBytes), and
// while the disk could have less than kReserveBytes free after the next
// transaction (its rows and the log's growth counted) it makes room for new
// events by deleting its own oldest ones instead of growing. A transaction
// that still finds the disk full is not kept (one log line, and one when
// writing works again). A store that could not be opened
// for want of space (or any other passing cause) tries again as events come.
//
// The writer thread and its queue are EventWriter's, the same in every
// build; each backend (this folder's SQLite, web/storage's file in the
// browser) gives only how a batch is kept.
//
// Opening: a file SQLite rejects as corrupt (or that fails its quick check)
// is moved aside to "<name>.corrupt-<n>" with its sidecar files, never
// deleted, and a fresh store starts in its place. Some other program's SQLite
// file of that name is left exactly as it is and nothing is kept. Each
// opening counts a new session: 1 + the highest stored one.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/analytics/EventWriter.h"
#include "platform/analytics/StoredEvent.h"

struct sqlite3;

namespace platform {

class EventStore {
public:
    static constexpr const char* kFileName = "analytics.db";
    static constexpr int kCacheKiB = 256;  // SQLite page cache of the store's connection
    // Free space below which the store stops growing.
    static constexpr std::uint64_t kReserveBytes = 128 * 1024;
    // The log is checkpointed after this many pages and cut back to this size.
    static constexpr int kCheckpointPages = 16;
    static constexpr std::int64_t kLogLimitBytes = 64 * 1024;
    // Rows kept in one transaction at most (a larger batch takes several).
    static constexpr std::uint64_t kTransactionBytes = 8 * 1024;

    explicit EventStore(std::filesystem::path file);
    ~EventStore();
    EventStore(const EventStore&) = delete;
    EventStore& operator=(const EventStore&) = delete;

    void Append(StoredEvent event) { writer.Append(std::move(event)); }
    // True when everything appended so far is on disk.
    bool Flush() {
        const bool kept = writer.Flush();
        return open && kept;
    }

    bool IsOpen() const { return open; }
    std::int64_t Session() const { return session; }
    const std::filesystem::path& File() const { return file; }

private:
    enum class OpenResult { Open, Corrupt, Foreign, Failed };
    OpenResult Open(bool exclusive, std::string& error);
    OpenResult OpenOrReplace(std::string& error);
    // Commits the batch (on the writer thread); false when it could not be kept.
    bool Keep(std::vector<StoredEvent>& batch);
    // Keeps batch[first, first + count) in one transaction.
    bool KeepRange(const std::vector<StoredEvent>& batch, std::size_t first, std::size_t count, std::uint64_t rows);
    int WriteBatch(const std::vector<StoredEvent>& batch, std::size_t first, std::size_t count, std::size_t dropOldest,
                   std::string& error);
    std::uint64_t FreeBytes() const;
    // The batch's params as stored, into paramsText (once per batch: the size
    // check and the insert both read them).
    void DumpParams(const std::vector<StoredEvent>& batch);
    // Bytes a row of the batch holds, roughly; the log's growth that keeping
    // that many bytes of rows may cause before its next checkpoint.
    std::uint64_t RowBytes(const std::vector<StoredEvent>& batch, std::size_t index) const;
    std::uint64_t LogGrowth(std::uint64_t rowBytes) const;

    std::filesystem::path file;
    // Written by the constructor and then only by the writer thread.
    sqlite3* handle = nullptr;
    std::atomic<bool> open{false};
    std::atomic<std::int64_t> session{0};
    bool retryOpen = false;  // the last failure may pass (not corrupt, not foreign)
    std::chrono::steady_clock::time_point lastOpenTry{};
    bool warnedLowSpace = false;
    int pageSize = 4096;  // the file's, read at opening
    std::vector<std::string> paramsText;  // the batch being kept, index for index
    bool failing = false;  // the last batch was not kept (logged once per spell)

    EventWriter writer;
};

}  // namespace platform
