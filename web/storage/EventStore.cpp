// The local event store of the browser build (platform/analytics/EventStore.h),
// where SQLite cannot be had: the same contract over an append-only file of
// its own format in the IndexedDB-backed data folder (see BrowserStorage.h).
//
// Threads: as native. Append() queues; the store's writer thread appends each
// batch that has queued up in one write, then asks the page to copy the
// folder to IndexedDB; Flush() waits for the writer. (The writer's file calls
// are carried out on the page's thread by emscripten, which serves them
// while the main loop waits, so Flush() from the main loop cannot deadlock.)
//
// Format (little-endian): "dragonbow-events\0", then one record per event:
// u32 length, u64 FNV-1a of the payload, the payload (a JSON object: seq,
// wall, game, service, name, params, session). Opening reads every record:
// a record cut short or whose checksum does not match makes the file
// corrupt, and it is moved aside to "<name>.corrupt-<n>" (never deleted,
// logged) and a fresh store starts. The session is 1 + the highest stored.
#include "platform/analytics/EventStore.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/storage/CorruptFile.h"
#include "web/storage/BrowserStorage.h"

// The store's connection: no SQLite exists in this build, so the handle the
// header names is this file's own.
struct sqlite3 {
    std::filesystem::path file;
    std::int64_t nextSequence = 1;
};

namespace platform {
namespace {
using web::BrowserStorage;

constexpr std::string_view kMagic{"dragonbow-events\0", 17};
std::string Record(const StoredEvent& event) {
    nlohmann::ordered_json payload = {{"seq", event.sequence},     {"wall", event.wallTimeMs},
                                      {"game", event.gameTime},    {"service", event.service},
                                      {"name", event.name},        {"params", event.params},
                                      {"session", event.session}};
    const std::string text = payload.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    std::string out;
    BrowserStorage::PutU32(out, static_cast<std::uint32_t>(text.size()));
    BrowserStorage::PutU64(out, BrowserStorage::Checksum(text));
    return out + text;
}
}  // namespace

EventStore::EventStore(std::filesystem::path f) : file(std::move(f)) {
    std::string error;
    if (OpenOrReplace(error) != OpenResult::Open) {
        engine::Log::Error("Analytics store: cannot open '" + file.string() + "' (" + error + "); events are not kept");
    }
    writer.Start([this](std::vector<StoredEvent>& batch) { return Keep(batch); });
}

EventStore::~EventStore() {
    // What is queued is kept before the connection closes.
    writer.Stop();
    delete handle;
}

EventStore::OpenResult EventStore::OpenOrReplace(std::string& error) {
    OpenResult result = Open(false, error);
    if (result == OpenResult::Corrupt) {
        engine::CorruptFile::MoveAsideForAFreshStore(file, "Analytics store", error, "");
        error.clear();
        result = Open(false, error);
    }
    return result;
}

// The page's storage has no other program's files and no sharing between
// processes, so `exclusive` changes nothing here.
EventStore::OpenResult EventStore::Open(bool /*exclusive*/, std::string& error) {
    std::string readError;
    const std::optional<std::string> bytes = BrowserStorage::ReadFile(file, readError);
    if (!bytes && !readError.empty()) {
        error = readError;
        return OpenResult::Failed;
    }
    auto connection = std::make_unique<sqlite3>();
    connection->file = file;
    std::int64_t highestSession = 0;
    if (!bytes || bytes->empty()) {
        if (!BrowserStorage::ReplaceFile(file, kMagic, error)) return OpenResult::Failed;
    } else {
        const std::string_view all(*bytes);
        if (all.substr(0, kMagic.size()) != kMagic) {
            error = "not an analytics store of this build";
            return OpenResult::Corrupt;
        }
        std::size_t at = kMagic.size();
        for (std::int64_t n = 1; at < all.size(); ++n) {
            std::uint32_t length = 0;
            std::uint64_t checksum = 0;
            const bool whole = BrowserStorage::GetU32(all, at, length) && BrowserStorage::GetU64(all, at, checksum) &&
                               length <= all.size() - at;
            const std::string_view text = whole ? all.substr(at, length) : std::string_view();
            nlohmann::json payload;
            if (whole && BrowserStorage::Checksum(text) == checksum) {
                payload = nlohmann::json::parse(text, nullptr, false);
            }
            if (!payload.is_object() || !payload.value("seq", nlohmann::json()).is_number_integer() ||
                !payload.value("session", nlohmann::json()).is_number_integer()) {
                error = "record " + std::to_string(n) + " is damaged";
                return OpenResult::Corrupt;
            }
            at += length;
            connection->nextSequence = std::max(connection->nextSequence, payload["seq"].get<std::int64_t>() + 1);
            highestSession = std::max(highestSession, payload["session"].get<std::int64_t>());
        }
    }
    session = highestSession + 1;
    handle = connection.release();
    open = true;
    return OpenResult::Open;
}

bool EventStore::Keep(std::vector<StoredEvent>& batch) {
    // A store that could not be opened keeps nothing, and says so at Flush() (it is not open).
    if (!open) return true;
    // The session is fixed at opening: this build never opens the store again.
    std::int64_t sequence = handle->nextSequence;
    for (StoredEvent& event : batch) {
        event.sequence = sequence++;
        event.session = session;
    }
    std::string error;
    if (WriteBatch(batch, 0, batch.size(), 0, error) != 0) {
        // One line for each spell of failures, and one when writing works again.
        if (!failing) {
            engine::Log::Error("Analytics store: could not write " + std::to_string(batch.size()) + " event(s) to '" +
                               file.string() + "': " + error);
        }
        failing = true;
        return false;
    }
    if (failing) engine::Log::Info("Analytics store: writing to '" + file.string() + "' works again");
    failing = false;
    handle->nextSequence = sequence;
    return true;
}

int EventStore::WriteBatch(const std::vector<StoredEvent>& batch, std::size_t first, std::size_t count,
                           std::size_t /*dropOldest*/, std::string& error) {
    std::string bytes;
    for (std::size_t i = first; i < first + count; ++i) bytes += Record(batch[i]);
    // One append per batch: the whole batch is kept or, on a failed write, none of its sequence numbers are used.
    if (!BrowserStorage::AppendFile(handle->file, bytes, error)) return 1;
    BrowserStorage::RequestPersist();
    return 0;
}

// The page's storage quota is the browser's to manage; nothing here can tell
// how much of it is left.
std::uint64_t EventStore::FreeBytes() const { return UINT64_MAX; }

}  // namespace platform
