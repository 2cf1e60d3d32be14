/*
 * Reads the analytics store back from its SQLite file, either as single events or as counts per
 * service and name. Both queries open the file read-only through OpenReadOnly, which checks it
 * first, and share one WHERE clause and its bindings. Failures are reported through the error
 * text, which is empty on success, so an empty result alone does not mean failure.
 */
#include "platform/analytics/EventLogReader.h"

#include <sqlite3.h>

#include <algorithm>
#include <memory>

namespace platform {
namespace {
struct Closer {
    void operator()(sqlite3* h) const { sqlite3_close_v2(h); }
};
using Handle = std::unique_ptr<sqlite3, Closer>;

Handle OpenReadOnly(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    // The error_code overload keeps a bad path from throwing, and a missing file gets a clearer
    // message than SQLite's own.
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = "no analytics store at " + file.string();
        return nullptr;
    }
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    // Wrapped before rc is tested, because SQLite usually returns a handle even when opening
    // fails, and it still has to be closed.
    Handle handle(raw);
    if (rc != SQLITE_OK) {
        error = file.string() + " cannot be opened (" + sqlite3_errstr(rc) + ")";
        return nullptr;
    }
    // Waits up to 2000 ms for a lock held by another connection, such as one still writing events,
    // before giving up.
    sqlite3_busy_timeout(raw, 2000);
    sqlite3_stmt* stmt = nullptr;
    // Opening alone does not read the file's contents, so a file that is no database is first
    // noticed here.
    int check = sqlite3_prepare_v2(raw, "PRAGMA quick_check", -1, &stmt, nullptr);
    const char* verdict = nullptr;
    if (check == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        verdict = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    const bool ok = verdict && std::string(verdict) == "ok";
    sqlite3_finalize(stmt);
    if (!ok) {
        error = file.string() + " is not a readable analytics store (" +
                (check == SQLITE_OK ? std::string(verdict ? verdict : sqlite3_errmsg(raw)) : sqlite3_errmsg(raw)) + ")";
        return nullptr;
    }
    // Only prepared, never stepped: compiling the statement is enough to prove that the table and
    // its columns exist.
    check = sqlite3_prepare_v2(raw, "SELECT seq, wall_time, game_time, service, name, params, session FROM events LIMIT 0",
                               -1, &stmt, nullptr);
    sqlite3_finalize(stmt);
    if (check != SQLITE_OK) {
        error = file.string() + " is not an analytics store (" + sqlite3_errmsg(raw) + ")";
        return nullptr;
    }
    return handle;
}

// " WHERE ..." with ?1 service, ?2 name, ?3 session (each may be NULL: no filter).
constexpr const char* kWhere = " WHERE (?1 IS NULL OR service = ?1) AND (?2 IS NULL OR name = ?2)"
                               " AND (?3 IS NULL OR session = ?3)";

// A parameter left unbound is NULL in SQLite, which switches off its condition in kWhere.
void Bind(sqlite3_stmt* stmt, const EventFilter& f) {
    if (f.service) sqlite3_bind_text(stmt, 1, f.service->c_str(), -1, SQLITE_TRANSIENT);
    if (f.name) sqlite3_bind_text(stmt, 2, f.name->c_str(), -1, SQLITE_TRANSIENT);
    if (f.session) sqlite3_bind_int64(stmt, 3, *f.session);
}

std::string Text(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    // Taking the length from SQLite keeps text with embedded zero bytes whole; a NULL column
    // becomes an empty string.
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}
}  // namespace

std::vector<StoredEvent> EventLogReader::Read(const std::filesystem::path& file, const EventFilter& filter,
                                              std::string& error) {
    std::vector<StoredEvent> events;
    error.clear();
    Handle handle = OpenReadOnly(file, error);
    if (!handle) return events;
    std::string sql = std::string("SELECT seq, wall_time, game_time, service, name, params, session FROM events") +
                      kWhere + " ORDER BY seq DESC";
    // Newest first, so that the limit keeps the latest events. With sequences 1 to 5 and a tail of
    // 2, the query gives 5, 4 and the reverse at the end returns 4, 5.
    if (filter.tail) sql += " LIMIT ?4";
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(handle.get(), sql.c_str(), -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        error = std::string("cannot read the events (") + sqlite3_errmsg(handle.get()) + ")";
        return events;
    }
    Bind(stmt, filter);
    // SQLite takes a negative LIMIT as no limit, so negative tails are raised to 0 and return
    // nothing.
    if (filter.tail) sqlite3_bind_int64(stmt, 4, std::max<std::int64_t>(0, *filter.tail));
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        StoredEvent e;
        e.sequence = sqlite3_column_int64(stmt, 0);
        e.wallTimeMs = sqlite3_column_int64(stmt, 1);
        e.gameTime = sqlite3_column_double(stmt, 2);
        e.service = Text(stmt, 3);
        e.name = Text(stmt, 4);
        if (sqlite3_column_type(stmt, 5) != SQLITE_NULL) {
            // Parsing with exceptions off yields a discarded value for malformed JSON, so one bad
            // row does not end the read.
            e.params = nlohmann::ordered_json::parse(Text(stmt, 5), nullptr, false);
            if (e.params.is_discarded()) e.params = Text(stmt, 5);  // shown as it is stored
        }
        e.session = sqlite3_column_int64(stmt, 6);
        events.push_back(std::move(e));
    }
    // The rows read so far are still returned, so a caller must look at error as well as the list.
    if (rc != SQLITE_DONE) error = std::string("reading stopped early (") + sqlite3_errmsg(handle.get()) + ")";
    sqlite3_finalize(stmt);
    std::reverse(events.begin(), events.end());
    return events;
}

std::vector<EventCount> EventLogReader::Summary(const std::filesystem::path& file, const EventFilter& filter,
                                                std::string& error) {
    std::vector<EventCount> counts;
    error.clear();
    Handle handle = OpenReadOnly(file, error);
    if (!handle) return counts;
    const std::string sql =
        std::string("SELECT service, name, COUNT(*) FROM events") + kWhere + " GROUP BY service, name ORDER BY service, name";
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(handle.get(), sql.c_str(), -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        error = std::string("cannot read the events (") + sqlite3_errmsg(handle.get()) + ")";
        return counts;
    }
    // Binds service, name and session only; the filter's tail plays no part in a summary.
    Bind(stmt, filter);
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) counts.push_back({Text(stmt, 0), Text(stmt, 1), sqlite3_column_int64(stmt, 2)});
    if (rc != SQLITE_DONE) error = std::string("reading stopped early (") + sqlite3_errmsg(handle.get()) + ")";
    sqlite3_finalize(stmt);
    return counts;
}

}  // namespace platform
