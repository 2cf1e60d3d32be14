/*
 * Keeps the values that reads see in step with the changes still owed to disk: an edit touches
 * both maps, and a flush empties the second alone.
 */
#include "engine/storage/PreferenceTable.h"

namespace engine {
namespace {

template <class T>
T Typed(const PreferenceTable::Entries& values, const std::string& key, const T& defaultValue) {
    const auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    // get_if gives null for another type, so GetFloat on a stored int yields the default, not a
    // conversion.
    const T* v = std::get_if<T>(&it->second);
    return v ? *v : defaultValue;
}

}  // namespace

void PreferenceTable::Set(const std::string& key, Value value) {
    // The copy must come before the move below, which leaves value unspecified.
    pending[key] = value;
    values[key] = std::move(value);
}

std::int32_t PreferenceTable::GetInt(const std::string& key, std::int32_t defaultValue) const {
    return Typed(values, key, defaultValue);
}

float PreferenceTable::GetFloat(const std::string& key, float defaultValue) const {
    return Typed(values, key, defaultValue);
}

std::string PreferenceTable::GetString(const std::string& key, const std::string& defaultValue) const {
    return Typed(values, key, defaultValue);
}

std::optional<PreferenceTable::Value> PreferenceTable::Get(const std::string& key) const {
    const auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return it->second;
}

void PreferenceTable::DeleteKey(const std::string& key) {
    values.erase(key);
    // Noted even when memory lacks the key; Set followed by DeleteKey leaves just this nullopt.
    pending[key] = std::nullopt;
}

void PreferenceTable::DeleteAll() {
    values.clear();
    // The clear covers older changes, so only later ones need writing.
    pending.clear();
    clearAll = true;
}

void PreferenceTable::Flushed() {
    pending.clear();
    clearAll = false;
}

void PreferenceTable::Load(Entries stored) {
    values = std::move(stored);
    pending.clear();
    clearAll = false;
}

void PreferenceTable::PendEverything() {
    // Drops pending deletions too: a fresh file has no rows to remove.
    pending.clear();
    for (const auto& [key, value] : values) pending[key] = value;
    clearAll = false;
}

}  // namespace engine
