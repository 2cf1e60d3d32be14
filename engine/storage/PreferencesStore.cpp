// The preferences store on SQLite.
//
// Guarantees: Save() commits every change since the last flush (sets,
// deletes, a delete-all) as one transaction in WAL mode with
// synchronous=FULL, so after it returns a kill or power loss loses nothing,
// and a kill in the middle leaves the previous flush intact. Reads never touch
// the disk: the whole table is loaded once at open (preferences are small).
//
// A flush that fails (a full disk, a value over a limit) is retried change by
// change, each in its own transaction, so one value that cannot be written
// never keeps the others from the disk; what failed stays pending and is
// tried again at the next flush (and at close). Each key's failure is logged
// once per cause until a flush succeeds again.
//
// Opening: the file is pre-created with mode 0600 because SQLite creates new
// files (and its -wal/-shm files, which copy the database's mode) with the
// process umask otherwise. A file SQLite rejects as not a database, whose
// full integrity check fails, or that a write finds damaged, is renamed to
// "<name>.corrupt-<n>" (with its sidecar files) and a fresh store is created
// holding every row a table scan could still read; it is never deleted. Any other
// failure (missing folder, permissions, a foreign schema) leaves the file
// alone and the store works in memory, logging why.
#include "engine/storage/PreferencesStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/CorruptFile.h"
#include "engine/storage/SqliteResult.h"

namespace engine {
namespace {

// Stored in the "type" column; the values are part of the file format.
enum class StoredType : int { Int = 0, Float = 1, String = 2 };

using Sqlite = SqliteResult;

// Creates the file with private permissions if it does not exist yet, so
// SQLite never creates it (or its sidecars) under the process umask.
bool PreCreatePrivate(const std::filesystem::path& file, std::string& error) {
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (errno == EEXIST) return true;
        error = std::strerror(errno);
        return false;
    }
    // The umask may have removed bits from 0600; only owner bits matter here.
    ::fchmod(fd, 0600);
    ::close(fd);
    return true;
}

}  // namespace

struct PreferencesStore::Database {
    sqlite3* handle = nullptr;

    ~Database() { Close(); }
    void Close() {
        if (handle) sqlite3_close_v2(handle);
        handle = nullptr;
    }

    // Runs SQL without results; returns the SQLite result code.
    int Exec(const char* sql) { return sqlite3_exec(handle, sql, nullptr, nullptr, nullptr); }

    // Opens (creating when missing) and loads every row into `values`.
    // Returns SQLITE_OK or the code that made it fail; `error` explains.
    // `exclusive`: for this process alone, which needs no shared-memory file
    // (a full disk cannot take one).
    int OpenAndLoad(const std::filesystem::path& file, PreferenceTable::Entries& values, std::string& error,
                    bool exclusive = false) {
        if (!PreCreatePrivate(file, error)) return SQLITE_CANTOPEN;
        int rc = sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX,
                                 nullptr);
        if (rc != SQLITE_OK) {
            error = Sqlite::Message(handle, rc);
            Close();
            return rc;
        }
        sqlite3_extended_result_codes(handle, 1);
        sqlite3_busy_timeout(handle, 2000);
        if (exclusive) Exec("PRAGMA locking_mode=EXCLUSIVE");
        if (sqlite3_db_readonly(handle, "main") == 1) {
            // Keep what it holds readable for this run; nothing can be saved.
            if (CheckIntegrity(error) == SQLITE_OK) Load(values);
            error = "the file is read-only";
            Close();
            return SQLITE_READONLY;
        }
        // Checked before anything writes, so a rejected file stays as it was.
        // The first read of the header fails for a file that is no database.
        if (rc == SQLITE_OK) rc = CheckIntegrity(error);
        // A damaged file still holds what a table scan can read: that much
        // goes into the fresh store that replaces it.
        if (Sqlite::IsCorruption(rc)) (void)Load(values);
        if (rc == SQLITE_OK) rc = CheckSchema(error);
        if (rc == SQLITE_OK) rc = Exec("PRAGMA journal_mode=WAL");
        if (rc == SQLITE_OK) rc = Exec("PRAGMA synchronous=FULL");
        // A small log: on a nearly full disk the saves must not wait for
        // space the log took (it would grow by every flush until close).
        if (rc == SQLITE_OK) rc = Exec("PRAGMA wal_autocheckpoint=16; PRAGMA journal_size_limit=65536");
        if (rc == SQLITE_OK) {
            rc = Exec(
                "CREATE TABLE IF NOT EXISTS prefs ("
                "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)");
        }
        if (rc == SQLITE_OK) rc = Load(values);
        if (rc != SQLITE_OK) {
            if (error.empty()) error = Sqlite::Message(handle, rc);
            Close();
        }
        return rc;
    }

    // The full check: a quick check does not compare an index with its
    // table, and a damaged index fails every later write of a key it holds.
    // For a store of a few dozen rows it costs next to nothing.
    int CheckIntegrity(std::string& error) {
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(handle, "PRAGMA integrity_check(1)", -1, &stmt, nullptr);
        if (rc != SQLITE_OK) {
            error = Sqlite::Message(handle, rc);
            // A damaged header's schema format: nothing this store can read, ever.
            return Sqlite::IsUnreadableFormat(handle, rc) ? SQLITE_NOTADB : rc;
        }
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            const char* verdict = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            if (verdict && std::strcmp(verdict, "ok") == 0) {
                rc = SQLITE_OK;
            } else {
                error = std::string("integrity check failed: ") + (verdict ? verdict : "?");
                rc = SQLITE_CORRUPT;
            }
        }
        sqlite3_finalize(stmt);
        if (rc != SQLITE_OK && error.empty()) error = Sqlite::Message(handle, rc);
        return rc;
    }

    // An empty database, or one that holds our table and nothing else; any
    // other is some other program's file that must not be changed.
    int CheckSchema(std::string& error) {
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(handle,
                                    "SELECT name, sql FROM sqlite_schema WHERE name NOT LIKE 'sqlite_%'", -1,
                                    &stmt, nullptr);
        if (rc != SQLITE_OK) return rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            if (!name || std::strcmp(name, "prefs") != 0) {
                error = std::string("not a preferences file (it holds '") + (name ? name : "?") + "')";
                rc = SQLITE_ERROR;
                break;
            }
        }
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE) return rc;
        // Our table: its columns must be the ones this code reads.
        rc = sqlite3_prepare_v2(handle, "SELECT key, type, value FROM prefs LIMIT 0", -1, &stmt, nullptr);
        const std::string why = sqlite3_errmsg(handle);
        sqlite3_finalize(stmt);
        if (rc == SQLITE_ERROR && why.find("no such table") != std::string::npos) return SQLITE_OK;
        if (rc != SQLITE_OK) error = "not a preferences file (" + why + ")";
        return rc;
    }

    // Writes `changes` (after deleting every row when `clearAll`) in one
    // transaction; all or nothing. `code` is SQLite's verdict.
    bool Write(const PreferenceTable::Changes& changes, bool clearAll, std::string& error,
               int& code) {
        sqlite3* h = handle;
        sqlite3_stmt* upsert = nullptr;
        sqlite3_stmt* remove = nullptr;
        int rc = Exec("BEGIN IMMEDIATE");
        if (rc == SQLITE_OK && clearAll) rc = Exec("DELETE FROM prefs");
        if (rc == SQLITE_OK) {
            rc = sqlite3_prepare_v2(h, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", -1,
                                    &upsert, nullptr);
        }
        if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(h, "DELETE FROM prefs WHERE key = ?1", -1, &remove, nullptr);
        for (auto it = changes.begin(); rc == SQLITE_OK && it != changes.end(); ++it) {
            const std::string& key = it->first;
            sqlite3_stmt* stmt = it->second ? upsert : remove;
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
            sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (const auto& value = it->second) {
                if (const auto* i = std::get_if<std::int32_t>(&*value)) {
                    sqlite3_bind_int(stmt, 2, static_cast<int>(StoredType::Int));
                    sqlite3_bind_int(stmt, 3, *i);
                } else if (const auto* f = std::get_if<float>(&*value)) {
                    sqlite3_bind_int(stmt, 2, static_cast<int>(StoredType::Float));
                    sqlite3_bind_double(stmt, 3, static_cast<double>(*f));
                } else {
                    const auto& s = std::get<std::string>(*value);
                    sqlite3_bind_int(stmt, 2, static_cast<int>(StoredType::String));
                    // Sizes past int's range are refused by SQLite as too big, never wrapped.
                    sqlite3_bind_text64(stmt, 3, s.data(), static_cast<sqlite3_uint64>(s.size()), SQLITE_STATIC,
                                        SQLITE_UTF8);
                }
            }
            rc = sqlite3_step(stmt);
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
        }
        if (rc != SQLITE_OK) error = Sqlite::Message(h, rc);
        sqlite3_finalize(upsert);
        sqlite3_finalize(remove);
        if (rc == SQLITE_OK) {
            rc = Exec("COMMIT");
            if (rc != SQLITE_OK) error = Sqlite::Message(h, rc);
        }
        code = rc;
        if (rc != SQLITE_OK) {
            if (!sqlite3_get_autocommit(h)) Exec("ROLLBACK");
            return false;
        }
        return true;
    }

    int Load(PreferenceTable::Entries& values) {
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(handle, "SELECT key, type, value FROM prefs", -1, &stmt, nullptr);
        if (rc != SQLITE_OK) return rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            if (!keyText) continue;
            std::string key(keyText, static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
            const int type = sqlite3_column_int(stmt, 1);
            const int storage = sqlite3_column_type(stmt, 2);
            if (type == static_cast<int>(StoredType::Int) && storage == SQLITE_INTEGER) {
                const sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
                if (v >= std::numeric_limits<std::int32_t>::min() &&
                    v <= std::numeric_limits<std::int32_t>::max()) {
                    values[key] = static_cast<std::int32_t>(v);
                    continue;
                }
            } else if (type == static_cast<int>(StoredType::Float) &&
                       (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
                values[key] = static_cast<float>(sqlite3_column_double(stmt, 2));
                continue;
            } else if (type == static_cast<int>(StoredType::String) &&
                       (storage == SQLITE_TEXT || storage == SQLITE_BLOB)) {
                const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt, 2));
                const auto size = static_cast<std::size_t>(sqlite3_column_bytes(stmt, 2));
                values[key] = data ? std::string(data, size) : std::string();
                continue;
            }
            Log::Warning("Preferences: ignoring stored key '" + key + "' with an unreadable value");
        }
        sqlite3_finalize(stmt);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }
};

PreferencesStore::PreferencesStore() = default;

PreferencesStore::PreferencesStore(const std::filesystem::path& f) : file(f), db(std::make_unique<Database>()) {
    std::string error;
    PreferenceTable::Entries stored;
    int rc = db->OpenAndLoad(file, stored, error);
    if (rc == SQLITE_OK) {
        table.Load(std::move(stored));
        return;
    }
    if (Sqlite::IsOutOfSpace(rc)) {
        // On a full disk a shared store cannot make its shared-memory file;
        // one for this process alone can still read the player's progress,
        // and its flushes work again once there is room.
        std::string exclusiveError;
        stored.clear();
        if (db->OpenAndLoad(file, stored, exclusiveError, true) == SQLITE_OK) {
            table.Load(std::move(stored));
            Log::Warning("Preferences: '" + file.string() + "' could not be opened as usual (" + error +
                         "; is the disk full?); it is open for this process alone");
            return;
        }
        stored.clear();
        // Nothing could be read, so nothing can be lost by opening it later:
        // the next flush tries again (a fresh install on a full disk).
        retryOpen = true;
    }
    table.Load(std::move(stored));
    if (Sqlite::IsCorruption(rc)) {
        // What could be read is in the table: the fresh store gets it at once.
        if (StartOver(error) && HasUnsavedChanges()) Save();
        return;
    }
    openError = error;
    Log::Error("Preferences: cannot open '" + file.string() + "' (" + error + "); working in memory" +
               (retryOpen ? " until it can be opened" : ""));
    // Values read before a late failure (a read-only file) stay usable.
}

bool PreferencesStore::StartOver(const std::string& why) {
    db->Close();
    // Keep the user's data for inspection or recovery: rename, never delete.
    std::string moveError;
    const std::optional<std::filesystem::path> aside = CorruptFile::MoveAside(file, moveError);
    if (!aside) {
        Log::Error("Preferences: '" + file.string() + "' is corrupt (" + why + ") and could not be moved aside (" +
                   moveError + "); working in memory");
        openError = "it is corrupt and could not be moved aside: " + moveError;
        return false;
    }
    PreferenceTable::Entries fresh;  // a new file: nothing to load
    std::string error;
    if (db->OpenAndLoad(file, fresh, error) != SQLITE_OK) {
        Log::Error("Preferences: '" + file.string() + "' is corrupt (" + why + "); moved it to '" + aside->string() +
                   "' but cannot start a fresh store (" + error + "); working in memory");
        openError = error;
        return false;
    }
    const std::size_t readable = table.Values().size();
    const std::string kept =
        readable == 0 ? "" : " holding the " + std::to_string(readable) + " value(s) that could still be read";
    Log::Error("Preferences: '" + file.string() + "' is corrupt (" + why + "); moved it to '" + aside->string() +
               "' and started a fresh store" + kept);
    table.PendEverything();
    failures.Forget();
    return true;
}

PreferencesStore::~PreferencesStore() {
    if (db && db->handle) Save();
}

bool PreferencesStore::Save() {
    if (!db) return true;  // memory only by choice: nothing to flush
    if (!db->handle && retryOpen) {
        PreferenceTable::Entries stored;
        std::string error;
        if (db->OpenAndLoad(file, stored, error) == SQLITE_OK) {
            retryOpen = false;
            if (stored.empty()) {
                // Everything this run holds goes to the store it could not open.
                openError.clear();
                table.PendEverything();
                Log::Info("Preferences: '" + file.string() + "' is open now; saving works again");
            } else {
                // Someone else's values arrived meanwhile: this run, which
                // never saw them, must not overwrite them.
                db->Close();
            }
        }
    }
    if (!db->handle) {
        failures.NotOpen("Preferences: '" + file.string() + "' is not open; changes stay in memory only");
        return false;
    }
    if (!table.HasUnsavedChanges()) return true;

    std::string error;
    int code = SQLITE_OK;
    bool written = db->Write(table.Pending(), table.ClearsAll(), error, code);
    // A write that finds the file damaged (an index that no longer matches
    // its table fails every write of its keys) would fail for good: the file
    // goes aside like one found corrupt at open, and everything in memory
    // goes into a fresh store.
    if (!written && Sqlite::IsCorruption(code)) {
        if (!StartOver(error)) return false;
        written = db->Write(table.Pending(), table.ClearsAll(), error, code);
    }
    if (written) {
        table.Flushed();
        failures.Succeeded("Preferences: saving to '" + file.string() + "' works again");
        return true;
    }
    // One change that cannot be written (a value too large for the free
    // space) must not hold back the others: each goes in its own
    // transaction, and what fails stays pending for the next flush.
    if (table.ClearsAll()) {
        if (!db->Write({}, true, error, code)) {
            failures.Report(error, "Preferences: clearing '" + file.string() + "' failed (" + error + ")");
            return false;
        }
        table.ClearFlushed();
    }
    const PreferenceTable::Changes changes = table.Pending();
    for (const auto& change : changes) {
        if (db->Write({change}, false, error, code)) {
            table.ChangeFlushed(change.first);
        } else {
            failures.Report(change.first + "\n" + error, "Preferences: saving '" + change.first + "' to '" +
                                                             file.string() + "' failed (" + error +
                                                             "); it is retried at the next flush");
        }
    }
    return !table.HasUnsavedChanges();
}

bool PreferencesStore::IsPersistent() const { return db && db->handle; }

}  // namespace engine
