// The preferences store of the browser build (engine/storage/PreferencesStore.h),
// where SQLite cannot be had: the same contract over a file of its own format
// in the IndexedDB-backed data folder (see BrowserStorage.h).
//
// Guarantees: Save() writes the whole table (it is small) to a temporary file
// and renames it over the store, so a reader, or the next page load, sees
// the previous flush or this one, never a mix; then it asks the page to copy
// the folder to IndexedDB. A failed write keeps every change pending for the
// next flush and is logged once per cause. A file that is not a store of
// this format, or whose checksum does not match, is renamed to
// "<name>.corrupt-<n>" (never deleted), logged, and a fresh store starts.
//
// Format (little-endian): "dragonbow-prefs\0", u32 version (1), u64 FNV-1a of
// everything after it, u32 count, then per entry u8 type (0 int, 1 float,
// 2 string), u32 key length, the key, and the value: 4 bytes of int32 or of
// float, or u32 length and the string's bytes. Keys and strings are bytes
// as given (no UTF-8 check), as SQLite keeps them.
#include "engine/storage/PreferencesStore.h"

#include <cstring>

#include "engine/core/Log.h"
#include "engine/storage/CorruptFile.h"
#include "web/storage/BrowserStorage.h"

namespace engine {
namespace {
using web::BrowserStorage;

constexpr std::string_view kMagic{"dragonbow-prefs\0", 16};
constexpr std::uint32_t kVersion = 1;
constexpr std::size_t kHeader = kMagic.size() + 4 + 8;  // the checksum covers what follows

enum class StoredType : std::uint8_t { Int = 0, Float = 1, String = 2 };

std::string Encode(const PreferenceTable::Entries& values) {
    std::string body;
    BrowserStorage::PutU32(body, static_cast<std::uint32_t>(values.size()));
    for (const auto& [key, value] : values) {
        std::uint32_t bits = 0;
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            body.push_back(static_cast<char>(StoredType::Int));
            std::memcpy(&bits, i, 4);
        } else if (const auto* f = std::get_if<float>(&value)) {
            body.push_back(static_cast<char>(StoredType::Float));
            std::memcpy(&bits, f, 4);
        } else {
            body.push_back(static_cast<char>(StoredType::String));
        }
        BrowserStorage::PutU32(body, static_cast<std::uint32_t>(key.size()));
        body += key;
        if (const auto* s = std::get_if<std::string>(&value)) {
            BrowserStorage::PutU32(body, static_cast<std::uint32_t>(s->size()));
            body += *s;
        } else {
            BrowserStorage::PutU32(body, bits);
        }
    }
    std::string out(kMagic);
    BrowserStorage::PutU32(out, kVersion);
    BrowserStorage::PutU64(out, BrowserStorage::Checksum(body));
    return out + body;
}

// "" when `bytes` held a store (read into `values`), else what is wrong with it.
std::string Decode(std::string_view bytes, PreferenceTable::Entries& values) {
    if (bytes.substr(0, kMagic.size()) != kMagic) return "not a preferences file of this build";
    std::size_t at = kMagic.size();
    std::uint32_t version = 0, count = 0;
    std::uint64_t checksum = 0;
    if (!BrowserStorage::GetU32(bytes, at, version) || !BrowserStorage::GetU64(bytes, at, checksum))
        return "the header is cut short";
    if (version != kVersion) return "unknown version " + std::to_string(version);
    if (BrowserStorage::Checksum(bytes.substr(kHeader)) != checksum) return "the checksum does not match";
    if (!BrowserStorage::GetU32(bytes, at, count)) return "the entry count is missing";
    for (std::uint32_t n = 0; n < count; ++n) {
        std::uint32_t keySize = 0, bits = 0;
        if (at >= bytes.size()) return "entry " + std::to_string(n) + " is missing";
        const auto type = static_cast<StoredType>(bytes[at++]);
        if (!BrowserStorage::GetU32(bytes, at, keySize) || keySize > bytes.size() - at)
            return "entry " + std::to_string(n) + " is cut short";
        std::string key(bytes.substr(at, keySize));
        at += keySize;
        if (!BrowserStorage::GetU32(bytes, at, bits)) return "entry " + std::to_string(n) + " is cut short";
        if (type == StoredType::Int) {
            std::int32_t i = 0;
            std::memcpy(&i, &bits, 4);
            values[key] = i;
        } else if (type == StoredType::Float) {
            float f = 0;
            std::memcpy(&f, &bits, 4);
            values[key] = f;
        } else if (type == StoredType::String) {
            if (bits > bytes.size() - at) return "entry " + std::to_string(n) + " is cut short";
            values[key] = std::string(bytes.substr(at, bits));
            at += bits;
        } else {
            return "entry " + std::to_string(n) + " has an unknown type";
        }
    }
    if (at != bytes.size()) return "bytes follow the last entry";
    return "";
}
}  // namespace

struct PreferencesStore::Database {
    bool open = false;
};

PreferencesStore::PreferencesStore() = default;

PreferencesStore::PreferencesStore(const std::filesystem::path& f) : file(f), db(std::make_unique<Database>()) {
    std::string error;
    const std::optional<std::string> bytes = BrowserStorage::ReadFile(file, error);
    if (!bytes && !error.empty()) {
        Log::Error("Preferences: cannot open '" + file.string() + "' (" + error + "); working in memory");
        return;
    }
    if (bytes && !bytes->empty()) {
        PreferenceTable::Entries stored;
        const std::string damage = Decode(*bytes, stored);
        if (damage.empty()) {
            table.Load(std::move(stored));
            db->open = true;
            return;
        }
        if (!CorruptFile::MoveAsideForAFreshStore(file, "Preferences", damage, "; working in memory")) return;
        BrowserStorage::RequestPersist();
    }
    // A fresh store: written now, so that a folder that cannot be used is known from the start.
    if (!BrowserStorage::ReplaceFile(file, Encode(table.Values()), error)) {
        Log::Error("Preferences: cannot open '" + file.string() + "' (" + error + "); working in memory");
        return;
    }
    db->open = true;
}

PreferencesStore::~PreferencesStore() {
    if (db && db->open) Save();
}

bool PreferencesStore::Save() {
    if (!db) return true;  // memory only by choice: nothing to flush
    if (!db->open) {
        failures.NotOpen("Preferences: '" + file.string() + "' is not open; changes stay in memory only");
        return false;
    }
    if (!table.HasUnsavedChanges()) return true;
    // The table is written whole, so one flush carries every change or none.
    std::string error;
    if (!BrowserStorage::ReplaceFile(file, Encode(table.Values()), error)) {
        failures.Report(error, "Preferences: saving to '" + file.string() + "' failed (" + error +
                                   "); the changes are retried at the next flush");
        return false;
    }
    table.Flushed();
    failures.Succeeded("Preferences: saving to '" + file.string() + "' works again");
    BrowserStorage::RequestPersist();
    return true;
}

bool PreferencesStore::IsPersistent() const { return db && db->open; }

}  // namespace engine
