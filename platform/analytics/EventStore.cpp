#include "platform/analytics/EventStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#include "engine/core/Log.h"
#include "engine/storage/CorruptFile.h"
#include "engine/storage/SqliteResult.h"

namespace platform {
namespace {
using Sqlite = engine::SqliteResult;

// A store that could not be opened tries again at most this often.
constexpr std::chrono::seconds kOpenRetry{2};
}  // namespace

EventStore::EventStore(std::filesystem::path f) : file(std::move(f)) {
    std::string error;
    const OpenResult result = OpenOrReplace(error);
    retryOpen = result == OpenResult::Failed;
    lastOpenTry = std::chrono::steady_clock::now();
    if (result == OpenResult::Foreign) {
        engine::Log::Error("Analytics store: '" + file.string() + "' is not an analytics store (" + error +
                           "); it is left as it is and events are not kept");
    } else if (result != OpenResult::Open) {
        engine::Log::Error("Analytics store: cannot open '" + file.string() + "' (" + error + "); events are not kept" +
                           (retryOpen ? " until it can be" : ""));
    }
    writer.Start([this](std::vector<StoredEvent>& batch) { return Keep(batch); });
}

EventStore::~EventStore() {
    // What is queued is kept before the connection closes.
    writer.Stop();
    if (handle) sqlite3_close_v2(handle);
}

EventStore::OpenResult EventStore::OpenOrReplace(std::string& error) {
    OpenResult result = Open(false, error);
    if (result == OpenResult::Corrupt) {
        engine::CorruptFile::MoveAsideForAFreshStore(file, "Analytics store", error, "");
        error.clear();
        result = Open(false, error);
    } else if (std::error_code ec; result == OpenResult::Failed && std::filesystem::exists(file, ec)) {
        // A full disk cannot take the shared-memory file a shared WAL store
        // needs; a store for this process alone does without it.
        std::string exclusiveError;
        if (Open(true, exclusiveError) == OpenResult::Open) result = OpenResult::Open;
    }
    return result;
}

EventStore::OpenResult EventStore::Open(bool exclusive, std::string& error) {
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = std::strerror(errno);
        return OpenResult::Failed;
    }
    ::close(fd);
    int rc = sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr);
    auto fail = [&](OpenResult result, int code, const std::string& why) {
        error = why.empty() ? Sqlite::Message(handle, code) : why;
        // A full disk shows as an I/O error on the shared-memory file.
        if (Sqlite::IsOutOfSpace(code)) error += "; is the disk full?";
        sqlite3_close_v2(handle);
        handle = nullptr;
        return Sqlite::IsCorruption(code) ? OpenResult::Corrupt : result;
    };
    if (rc != SQLITE_OK) return fail(OpenResult::Failed, rc, "");
    sqlite3_extended_result_codes(handle, 1);
    sqlite3_busy_timeout(handle, 2000);
    if (exclusive) sqlite3_exec(handle, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
    // The store is only appended to (and checked once at open), so a small page
    // cache does: the default (2 MiB) would grow with the file for the whole run.
    sqlite3_exec(handle, ("PRAGMA cache_size=-" + std::to_string(kCacheKiB)).c_str(), nullptr, nullptr, nullptr);

    // The first read of a file that is no database fails here, before anything writes.
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(handle, "PRAGMA quick_check", -1, &stmt, nullptr);
    // A damaged header's schema format is reported as a plain error; the
    // file is as unreadable as noise.
    if (Sqlite::IsUnreadableFormat(handle, rc)) rc = SQLITE_NOTADB;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        const char* verdict = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)) : nullptr;
        rc = rc == SQLITE_ROW && verdict && std::strcmp(verdict, "ok") == 0 ? SQLITE_OK : (rc == SQLITE_ROW ? SQLITE_CORRUPT : rc);
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_OK) return fail(OpenResult::Failed, rc, "");

    // Some other program's file: an empty database, or one holding only the
    // events table, is ours; anything else must not be changed at all (not
    // even its journal mode), so this runs before the first write.
    std::string foreign;
    rc = sqlite3_prepare_v2(handle, "SELECT name FROM sqlite_schema WHERE name NOT LIKE 'sqlite_%'", -1, &stmt, nullptr);
    while (rc == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        if (!name || std::strcmp(name, "events") != 0) {
            foreign = std::string("it holds '") + (name ? name : "?") + "'";
            break;
        }
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_OK) return fail(OpenResult::Failed, rc, "");
    if (foreign.empty()) {
        rc = sqlite3_prepare_v2(handle, "SELECT wall_time, game_time, service, name, params, session FROM events LIMIT 0",
                                -1, &stmt, nullptr);
        const std::string why = sqlite3_errmsg(handle);
        sqlite3_finalize(stmt);
        if (rc != SQLITE_OK && why.find("no such table") == std::string::npos) foreign = why;
    }
    if (!foreign.empty()) return fail(OpenResult::Foreign, SQLITE_ERROR, foreign);

    const std::string setup = "PRAGMA journal_mode=WAL;"
                              "PRAGMA synchronous=NORMAL;"
                              "PRAGMA wal_autocheckpoint=" + std::to_string(kCheckpointPages) + ";"
                              "PRAGMA journal_size_limit=" + std::to_string(kLogLimitBytes) + ";"
                              "CREATE TABLE IF NOT EXISTS events ("
                              " seq INTEGER PRIMARY KEY AUTOINCREMENT,"
                              " wall_time INTEGER NOT NULL,"
                              " game_time REAL NOT NULL,"
                              " service TEXT NOT NULL,"
                              " name TEXT NOT NULL,"
                              " params TEXT,"
                              " session INTEGER NOT NULL)";
    rc = sqlite3_exec(handle, setup.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(OpenResult::Failed, rc, "");
    rc = sqlite3_prepare_v2(handle, "PRAGMA page_size", -1, &stmt, nullptr);
    if (rc == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_int(stmt, 0) > 0) {
        pageSize = sqlite3_column_int(stmt, 0);
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_OK) return fail(OpenResult::Failed, rc, "");
    rc = sqlite3_prepare_v2(handle, "SELECT COALESCE(MAX(session), 0) + 1 FROM events", -1, &stmt, nullptr);
    if (rc == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) session = sqlite3_column_int64(stmt, 0);
    else rc = rc == SQLITE_OK ? SQLITE_ERROR : rc;
    sqlite3_finalize(stmt);
    if (rc != SQLITE_OK) return fail(OpenResult::Failed, rc, "");
    open = true;
    return OpenResult::Open;
}

bool EventStore::Keep(std::vector<StoredEvent>& batch) {
    if (!handle && retryOpen && std::chrono::steady_clock::now() - lastOpenTry >= kOpenRetry) {
        lastOpenTry = std::chrono::steady_clock::now();
        std::string error;
        const OpenResult result = OpenOrReplace(error);
        retryOpen = result == OpenResult::Failed;
        if (result == OpenResult::Open) engine::Log::Info("Analytics store: '" + file.string() + "' is open; events are kept again");
    }
    if (!handle) return false;

    // A batch is kept in transactions of at most kTransactionBytes of rows,
    // so the log's peak (one checkpoint's worth of frames and one
    // transaction's) does not depend on how the writer thread happened to
    // batch; a failed transaction costs its own events only.
    DumpParams(batch);
    bool kept = true;
    for (std::size_t first = 0; first < batch.size();) {
        std::size_t end = first;
        std::uint64_t rows = 0;
        for (; end < batch.size(); ++end) {
            const std::uint64_t row = RowBytes(batch, end);
            if (end > first && rows + row > kTransactionBytes) break;  // at least one event a transaction
            rows += row;
        }
        kept = KeepRange(batch, first, end - first, rows) && kept;
        first = end;
    }
    return kept;
}

bool EventStore::KeepRange(const std::vector<StoredEvent>& batch, std::size_t first, std::size_t count,
                           std::uint64_t rows) {
    // Short of space, the oldest events make room for the new ones, so the
    // store stops growing while the saves still have room. The line is
    // drawn for the largest transaction (its rows in whole table pages, the
    // log's growth to its peak), whatever this one's size: against the free
    // space and the log's present size it stands for a fixed size of the
    // table file, so the store stops at one size, not at one that depends
    // on the sizes of the batches that came last.
    std::size_t dropOldest = 0;
    const std::uint64_t free = FreeBytes();
    const std::uint64_t largest = std::max<std::uint64_t>(rows, kTransactionBytes);
    const std::uint64_t page = static_cast<std::uint64_t>(pageSize);
    const std::uint64_t tableGrowth = ((2 * largest) / page + 1) * page;
    const std::uint64_t needed = kReserveBytes + LogGrowth(largest) + tableGrowth;
    if (free < needed) {
        dropOldest = count;
        if (!warnedLowSpace) {
            warnedLowSpace = true;
            engine::Log::Warning("Analytics store: the disk is nearly full (" + std::to_string(free / 1024) +
                                 " KiB free); the oldest events make room for new ones");
        }
    } else if (free >= needed + kReserveBytes) {
        warnedLowSpace = false;  // well clear of the line, not just across it
    }
    std::string error;
    int rc = WriteBatch(batch, first, count, dropOldest, error);
    if (Sqlite::IsFull(rc) && dropOldest == 0) rc = WriteBatch(batch, first, count, count, error);
    if (rc == SQLITE_OK) {
        if (failing) engine::Log::Info("Analytics store: writing to '" + file.string() + "' works again");
        failing = false;
        return true;
    }
    if (!failing) {
        failing = true;
        const std::string why = Sqlite::IsFull(rc) ? "the disk is full" : error;
        engine::Log::Error("Analytics store: could not write " + std::to_string(count) + " event(s) to '" +
                           file.string() + "' (" + why + "); they are not kept");
    }
    return false;
}

int EventStore::WriteBatch(const std::vector<StoredEvent>& batch, std::size_t first, std::size_t count,
                           std::size_t dropOldest, std::string& error) {
    sqlite3_stmt* insert = nullptr;
    int rc = sqlite3_exec(handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && dropOldest > 0) {
        const std::string drop = "DELETE FROM events WHERE seq IN (SELECT seq FROM events ORDER BY seq LIMIT " +
                                 std::to_string(dropOldest) + ")";
        rc = sqlite3_exec(handle, drop.c_str(), nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK) {
        rc = sqlite3_prepare_v2(handle,
                                "INSERT INTO events (wall_time, game_time, service, name, params, session)"
                                " VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
                                -1, &insert, nullptr);
    }
    const std::int64_t currentSession = session;
    const auto end = batch.begin() + static_cast<std::ptrdiff_t>(first + count);
    for (auto it = batch.begin() + static_cast<std::ptrdiff_t>(first); rc == SQLITE_OK && it != end; ++it) {
        sqlite3_reset(insert);
        sqlite3_bind_int64(insert, 1, it->wallTimeMs);
        sqlite3_bind_double(insert, 2, it->gameTime);
        sqlite3_bind_text(insert, 3, it->service.data(), static_cast<int>(it->service.size()), SQLITE_STATIC);
        sqlite3_bind_text(insert, 4, it->name.data(), static_cast<int>(it->name.size()), SQLITE_STATIC);
        if (it->params.is_null()) {
            sqlite3_bind_null(insert, 5);
        } else {
            const std::string& params = paramsText[static_cast<std::size_t>(it - batch.begin())];
            sqlite3_bind_text(insert, 5, params.data(), static_cast<int>(params.size()), SQLITE_STATIC);
        }
        sqlite3_bind_int64(insert, 6, currentSession);
        rc = sqlite3_step(insert);
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    sqlite3_finalize(insert);
    if (rc == SQLITE_OK) rc = sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        // The reason is read before the rollback, which may find that SQLite
        // already ended the transaction and say only that.
        error = Sqlite::Message(handle, rc);
        if (!sqlite3_get_autocommit(handle)) sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return rc;
}

void EventStore::DumpParams(const std::vector<StoredEvent>& batch) {
    paramsText.resize(batch.size());
    for (std::size_t i = 0; i < batch.size(); ++i) {
        if (batch[i].params.is_null()) paramsText[i].clear();
        else paramsText[i] = batch[i].params.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    }
}

std::uint64_t EventStore::RowBytes(const std::vector<StoredEvent>& batch, std::size_t index) const {
    // A row's text and numbers, plus its record header and cell pointer.
    return 40 + batch[index].service.size() + batch[index].name.size() + paramsText[index].size();
}

std::uint64_t EventStore::LogGrowth(std::uint64_t rowBytes) const {
    // The log reaches its largest just before a checkpoint: up to
    // kCheckpointPages frames already there, then one transaction's pages
    // (the table's leaves it writes and the ones it deletes from, the pages
    // above them and the sequence), each a page and a frame header.
    const std::uint64_t frame = static_cast<std::uint64_t>(pageSize) + 24;
    const std::uint64_t batchPages = 2 * (rowBytes / static_cast<std::uint64_t>(pageSize) + 1) + 3;
    const std::uint64_t peak = 32 + (kCheckpointPages + batchPages) * frame;
    std::error_code ec;
    const std::uintmax_t now = std::filesystem::file_size(file.string() + "-wal", ec);
    const std::uint64_t present = ec ? 0 : static_cast<std::uint64_t>(now);
    return peak > present ? peak - present : 0;
}

std::uint64_t EventStore::FreeBytes() const {
    struct statvfs fs {};
    if (::statvfs(file.parent_path().empty() ? "." : file.parent_path().c_str(), &fs) != 0) {
        return std::numeric_limits<std::uint64_t>::max();  // unknown: no reason to hold back
    }
    return static_cast<std::uint64_t>(fs.f_bavail) * fs.f_frsize;
}

}  // namespace platform
