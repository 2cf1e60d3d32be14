#pragma once
// The key-value preferences store (int, float and string values by key).
//
// Reads and writes work on an in-memory copy; Save() (the flush) writes every
// change since the last flush to disk in one transaction before it returns.
// Guarantees: after Save() returns, killing the process loses nothing; a crash
// in the middle of a flush leaves the old values or the new ones, never a
// corrupt store. Backed by SQLite (one table, WAL journal, synchronous=FULL).
// A store that cannot be opened logs an error and works in memory (Save()
// then returns false). A file SQLite rejects as corrupt (at open, by the full
// integrity check, or when a write finds it damaged) is never deleted: it is
// renamed to "<name>.corrupt-<n>" and a fresh store starts in its place,
// holding every value that could still be read.
//
// The table in memory and its pending changes are PreferenceTable's, the
// same in every build; each backend (this folder's SQLite, web/storage's
// file in the browser) keeps only its storage.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/storage/FlushFailures.h"
#include "engine/storage/PreferenceTable.h"

namespace engine {

class PreferencesStore {
public:
    using Value = PreferenceTable::Value;

    // In memory only: nothing reaches the disk.
    PreferencesStore();
    // Backed by the SQLite file at `file` (created with private permissions).
    explicit PreferencesStore(const std::filesystem::path& file);
    ~PreferencesStore();  // flushes pending changes
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    void SetInt(const std::string& key, std::int32_t value) { table.Set(key, value); }
    void SetFloat(const std::string& key, float value) { table.Set(key, value); }
    void SetString(const std::string& key, const std::string& value) { table.Set(key, value); }
    // A key that is absent, or holds another type, gives the default.
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const {
        return table.GetInt(key, defaultValue);
    }
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const { return table.GetFloat(key, defaultValue); }
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const {
        return table.GetString(key, defaultValue);
    }
    bool HasKey(const std::string& key) const { return table.HasKey(key); }
    void DeleteKey(const std::string& key) { table.DeleteKey(key); }
    void DeleteAll() { table.DeleteAll(); }
    // Writes pending changes to disk at once. Returns false (and logs, once
    // per cause) when some change could not be written; the changes that
    // could be are written anyway, the others stay pending for the next Save().
    bool Save();

    std::optional<Value> Get(const std::string& key) const { return table.Get(key); }
    const std::map<std::string, Value>& Entries() const { return table.Values(); }
    bool IsPersistent() const;
    // Changes that no flush has written yet (after a failed Save()).
    bool HasUnsavedChanges() const { return table.HasUnsavedChanges(); }
    const std::filesystem::path& File() const { return file; }
    // Why a store backed by a file is not open ("the file is read-only"); empty while it is.
    const std::string& OpenError() const { return openError; }

private:
    struct Database;
    // Moves the damaged file aside, opens a fresh store in its place and
    // queues every value in memory for it. False: working in memory.
    bool StartOver(const std::string& why);
    std::filesystem::path file;
    std::string openError;
    bool retryOpen = false;  // an open that failed for space, with nothing read
    std::unique_ptr<Database> db;
    PreferenceTable table;
    FlushFailures failures;
};

// Facade over the running engine's store, for code that reads like the
// original engine's API.
class PlayerPrefs {
public:
    static void SetInt(const std::string& key, std::int32_t value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static void Save();
};

}  // namespace engine
