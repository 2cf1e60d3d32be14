#pragma once
// The preferences' table in memory and what the next flush has to write:
// the part of the preferences store that does not depend on how it is kept
// (SQLite natively, a file of its own in the browser).
//
// Reads and writes work on the table alone. Every change is also noted as
// pending (the new value, or a deletion) until the flush says that it is on
// disk, so a flush that fails loses nothing: what it could not write stays
// pending for the next one. DeleteAll() forgets what was pending and notes
// that the stored table is to be cleared before the pending changes are
// written. A change made after a key's last flush replaces its pending one.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace engine {

class PreferenceTable {
public:
    using Value = std::variant<std::int32_t, float, std::string>;
    using Entries = std::map<std::string, Value>;
    // The changes since the last flush, by key; nullopt: deleted.
    using Changes = std::map<std::string, std::optional<Value>>;

    void Set(const std::string& key, Value value);
    // A key that is absent, or holds another type, gives the default.
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) const;
    float GetFloat(const std::string& key, float defaultValue) const;
    std::string GetString(const std::string& key, const std::string& defaultValue) const;
    std::optional<Value> Get(const std::string& key) const;
    bool HasKey(const std::string& key) const { return values.count(key) != 0; }
    void DeleteKey(const std::string& key);
    void DeleteAll();
    const Entries& Values() const { return values; }

    // What the next flush writes: first clear the stored table when
    // ClearsAll(), then the pending changes.
    const Changes& Pending() const { return pending; }
    bool ClearsAll() const { return clearAll; }
    bool HasUnsavedChanges() const { return !pending.empty() || clearAll; }
    // The flush wrote everything (the clear and every pending change).
    void Flushed();
    // The flush wrote the clear, or one key's change, alone.
    void ClearFlushed() { clearAll = false; }
    void ChangeFlushed(const std::string& key) { pending.erase(key); }

    // The table as it was read from disk; nothing is pending.
    void Load(Entries stored);
    // A fresh, empty file takes the place of the stored table: every value
    // in memory is pending for it, and there is nothing to clear.
    void PendEverything();

private:
    Entries values;
    Changes pending;
    bool clearAll = false;
};

}  // namespace engine
