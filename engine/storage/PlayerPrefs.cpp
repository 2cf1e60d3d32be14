// The static preferences facade: forwards to the running engine's store.
// Without a running engine every call logs an error and reads give defaults.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/PreferencesStore.h"

namespace engine {
namespace {
// Fetched anew on each call, so this facade holds no pointer past the engine's life. Null means
// that no engine runs, and each caller below must test for it; Current() is reached only once
// HasCurrent() is true.
PreferencesStore* CurrentStore() {
    ENGINE_FAIL_COND_V_MSG(!Engine::HasCurrent(), nullptr, "PlayerPrefs: no engine is running");
    return &Engine::Current().Prefs();
}
}  // namespace

void PlayerPrefs::SetInt(const std::string& key, std::int32_t value) {
    // Without a store the value is dropped, not kept for an engine started later.
    if (auto* store = CurrentStore()) store->SetInt(key, value);
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    if (auto* store = CurrentStore()) store->SetFloat(key, value);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    if (auto* store = CurrentStore()) store->SetString(key, value);
}
std::int32_t PlayerPrefs::GetInt(const std::string& key, std::int32_t defaultValue) {
    auto* store = CurrentStore();
    // The default answers here when there is no store; otherwise it is handed on for the store to
    // use.
    return store ? store->GetInt(key, defaultValue) : defaultValue;
}
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    auto* store = CurrentStore();
    return store ? store->GetFloat(key, defaultValue) : defaultValue;
}
// Returns a string of its own, so the text stays valid after the key changes.
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    auto* store = CurrentStore();
    return store ? store->GetString(key, defaultValue) : defaultValue;
}
bool PlayerPrefs::HasKey(const std::string& key) {
    auto* store = CurrentStore();
    // No store reads the same as an absent key.
    return store && store->HasKey(key);
}
void PlayerPrefs::DeleteKey(const std::string& key) {
    if (auto* store = CurrentStore()) store->DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
    if (auto* store = CurrentStore()) store->DeleteAll();
}
void PlayerPrefs::Save() {
    // The store's result, whether everything was written, is not passed on to the caller.
    if (auto* store = CurrentStore()) store->Save();
}

}  // namespace engine
