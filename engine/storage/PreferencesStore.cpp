// Skeleton until the storage work lands: memory only.
#include "engine/storage/PreferencesStore.h"
namespace engine {
struct PreferencesStore::Database {};
PreferencesStore::PreferencesStore() = default;
PreferencesStore::PreferencesStore(const std::filesystem::path& f) : file(f) {}
PreferencesStore::~PreferencesStore() = default;
void PreferencesStore::SetInt(const std::string& k, std::int32_t v) { values[k] = v; }
void PreferencesStore::SetFloat(const std::string& k, float v) { values[k] = v; }
void PreferencesStore::SetString(const std::string& k, const std::string& v) { values[k] = v; }
std::int32_t PreferencesStore::GetInt(const std::string& k, std::int32_t d) const {
    auto it = values.find(k);
    if (it == values.end()) return d;
    auto* p = std::get_if<std::int32_t>(&it->second);
    return p ? *p : d;
}
float PreferencesStore::GetFloat(const std::string& k, float d) const {
    auto it = values.find(k);
    if (it == values.end()) return d;
    auto* p = std::get_if<float>(&it->second);
    return p ? *p : d;
}
std::string PreferencesStore::GetString(const std::string& k, const std::string& d) const {
    auto it = values.find(k);
    if (it == values.end()) return d;
    auto* p = std::get_if<std::string>(&it->second);
    return p ? *p : d;
}
bool PreferencesStore::HasKey(const std::string& k) const { return values.count(k) != 0; }
void PreferencesStore::DeleteKey(const std::string& k) { values.erase(k); }
void PreferencesStore::DeleteAll() { values.clear(); }
bool PreferencesStore::Save() { return true; }
std::optional<PreferencesStore::Value> PreferencesStore::Get(const std::string& k) const {
    auto it = values.find(k);
    if (it == values.end()) return std::nullopt;
    return it->second;
}
bool PreferencesStore::IsPersistent() const { return false; }
}  // namespace engine
