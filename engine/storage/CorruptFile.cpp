/*
 * Renames a damaged store file and its sidecars out of the way so that a new store can take the
 * name, and logs the outcome.
 */
#include "engine/storage/CorruptFile.h"

#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr const char* kSidecars[] = {"-wal", "-shm", "-journal"};

bool Exists(const std::filesystem::path& p) {
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link also counts as a taken name.
    return std::filesystem::symlink_status(p, ec).type() != std::filesystem::file_type::not_found && !ec;
}
}  // namespace

std::optional<std::filesystem::path> CorruptFile::MoveAside(const std::filesystem::path& file, std::string& error) {
    std::filesystem::path aside;
    for (int n = 1;; ++n) {
        aside = file;
        aside += ".corrupt-" + std::to_string(n);
        if (!Exists(aside)) break;
    }
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    // The main file goes first: if that fails, nothing has moved. Sidecars left behind would sit
    // beside the fresh store as if they were its own. For game.db, game.db-wal becomes
    // game.db.corrupt-1-wal.
    for (const char* suffix : kSidecars) {
        std::filesystem::path sidecar = file;
        sidecar += suffix;
        if (!Exists(sidecar)) continue;
        std::filesystem::path sidecarAside = aside;
        sidecarAside += suffix;
        std::filesystem::rename(sidecar, sidecarAside, ec);
    }
    return aside;
}

bool CorruptFile::MoveAsideForAFreshStore(const std::filesystem::path& file, const std::string& store,
                                          const std::string& why, const std::string& whenItStays) {
    std::string error;
    const std::optional<std::filesystem::path> aside = MoveAside(file, error);
    if (!aside) {
        // whenItStays follows the bracket directly, so it has to bring its own leading
        // punctuation.
        Log::Error(store + ": '" + file.string() + "' is corrupt (" + why + ") and could not be moved aside (" + error +
                   ")" + whenItStays);
        return false;
    }
    Log::Error(store + ": '" + file.string() + "' is corrupt (" + why + "); moved it to '" + aside->string() +
               "' and started a fresh store");
    return true;
}

}  // namespace engine
