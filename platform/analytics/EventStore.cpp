#include "platform/analytics/EventStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/storage/CorruptFile.h"

namespace platform {
namespace {
bool IsCorruption(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string Message(sqlite3* handle, int code) {
    std::string text = sqlite3_errstr(code);
    if (handle) {
        const char* detail = sqlite3_errmsg(handle);
        if (detail && text != detail) text += std::string(" (") + detail + ")";
    }
    return text;
}
}  // namespace

EventStore::EventStore(std::filesystem::path f) : file(std::move(f)) {
    std::string error;
    int code = SQLITE_OK;
    if (!Open(error, code) && IsCorruption(code)) {
        MoveAside(error);
        error.clear();
        Open(error, code);
    }
    if (!handle) engine::Log::Error("Analytics store: cannot open '" + file.string() + "' (" + error + "); events are not kept");
    writer = std::thread([this] { Run(); });
}

EventStore::~EventStore() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    writer.join();
    if (handle) sqlite3_close_v2(handle);
}

bool EventStore::Open(std::string& error, int& code) {
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = std::strerror(errno);
        code = SQLITE_CANTOPEN;
        return false;
    }
    ::close(fd);
    code = sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr);
    auto fail = [&](int rc, const std::string& why) {
        code = rc;
        error = why.empty() ? Message(handle, rc) : why;
        sqlite3_close_v2(handle);
        handle = nullptr;
        return false;
    };
    if (code != SQLITE_OK) return fail(code, "");
    sqlite3_extended_result_codes(handle, 1);
    sqlite3_busy_timeout(handle, 2000);
    // The store is only appended to (and checked once at open), so a small page
    // cache does: the default (2 MiB) would grow with the file for the whole run.
    sqlite3_exec(handle, ("PRAGMA cache_size=-" + std::to_string(kCacheKiB)).c_str(), nullptr, nullptr, nullptr);

    // The first read of a file that is no database fails here, before anything writes.
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(handle, "PRAGMA quick_check", -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        const char* verdict = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)) : nullptr;
        rc = rc == SQLITE_ROW && verdict && std::strcmp(verdict, "ok") == 0 ? SQLITE_OK : (rc == SQLITE_ROW ? SQLITE_CORRUPT : rc);
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_OK) return fail(rc, "");

    rc = sqlite3_exec(handle,
                      "PRAGMA journal_mode=WAL;"
                      "PRAGMA synchronous=NORMAL;"
                      "CREATE TABLE IF NOT EXISTS events ("
                      " seq INTEGER PRIMARY KEY AUTOINCREMENT,"
                      " wall_time INTEGER NOT NULL,"
                      " game_time REAL NOT NULL,"
                      " service TEXT NOT NULL,"
                      " name TEXT NOT NULL,"
                      " params TEXT,"
                      " session INTEGER NOT NULL)",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "");
    rc = sqlite3_prepare_v2(handle, "SELECT COALESCE(MAX(session), 0) + 1 FROM events", -1, &stmt, nullptr);
    if (rc == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) session = sqlite3_column_int64(stmt, 0);
    else rc = rc == SQLITE_OK ? SQLITE_ERROR : rc;
    sqlite3_finalize(stmt);
    if (rc != SQLITE_OK) return fail(rc, "not an analytics store (" + std::string(sqlite3_errmsg(handle)) + ")");
    return true;
}

void EventStore::MoveAside(const std::string& why) {
    std::string error;
    const std::optional<std::filesystem::path> aside = engine::CorruptFile::MoveAside(file, error);
    if (!aside) {
        engine::Log::Error("Analytics store: '" + file.string() + "' is corrupt (" + why +
                           ") and could not be moved aside (" + error + ")");
        return;
    }
    engine::Log::Error("Analytics store: '" + file.string() + "' is corrupt (" + why + "); moved it to '" +
                       aside->string() + "' and started a fresh store");
}

void EventStore::Append(StoredEvent event) {
    {
        std::lock_guard lock(mutex);
        event.session = session;
        queue.push_back(std::move(event));
        ++appended;
    }
    wake.notify_one();
}

bool EventStore::Flush() {
    std::unique_lock lock(mutex);
    const std::uint64_t target = appended;
    written.wait(lock, [&] { return committed >= target; });
    return handle != nullptr && !failedBatch;
}

void EventStore::Run() {
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [&] { return stopping || !queue.empty(); });
        if (queue.empty()) return;
        std::vector<StoredEvent> batch;
        batch.swap(queue);
        lock.unlock();
        const bool ok = handle ? WriteBatch(batch) : true;
        lock.lock();
        if (!ok && !failedBatch) {
            failedBatch = true;
            lock.unlock();
            engine::Log::Error("Analytics store: could not write " + std::to_string(batch.size()) + " event(s) to '" +
                               file.string() + "': " + Message(handle, sqlite3_errcode(handle)));
            lock.lock();
        }
        committed += batch.size();
        written.notify_all();
    }
}

bool EventStore::WriteBatch(std::vector<StoredEvent>& batch) {
    sqlite3_stmt* insert = nullptr;
    int rc = sqlite3_exec(handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_prepare_v2(handle,
                                "INSERT INTO events (wall_time, game_time, service, name, params, session)"
                                " VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
                                -1, &insert, nullptr);
    }
    for (auto it = batch.begin(); rc == SQLITE_OK && it != batch.end(); ++it) {
        sqlite3_reset(insert);
        sqlite3_bind_int64(insert, 1, it->wallTimeMs);
        sqlite3_bind_double(insert, 2, it->gameTime);
        sqlite3_bind_text(insert, 3, it->service.data(), static_cast<int>(it->service.size()), SQLITE_STATIC);
        sqlite3_bind_text(insert, 4, it->name.data(), static_cast<int>(it->name.size()), SQLITE_STATIC);
        std::string params;
        if (it->params.is_null()) {
            sqlite3_bind_null(insert, 5);
        } else {
            params = it->params.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
            sqlite3_bind_text(insert, 5, params.data(), static_cast<int>(params.size()), SQLITE_STATIC);
        }
        sqlite3_bind_int64(insert, 6, it->session);
        rc = sqlite3_step(insert);
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    sqlite3_finalize(insert);
    if (rc == SQLITE_OK) rc = sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        const int failed = rc;
        sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
        rc = failed;
    }
    return rc == SQLITE_OK;
}

}  // namespace platform
