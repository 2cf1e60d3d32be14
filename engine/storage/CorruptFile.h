#pragma once
// Keeps a damaged store file (SQLite, or the browser build's own format) for
// inspection or recovery instead of deleting it: renames "<name>" to the
// first free "<name>.corrupt-<n>" (n from 1), together with its "-wal",
// "-shm" and "-journal" sidecar files.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class CorruptFile {
public:
    // The new path of the file, or nullopt with `error` saying why it stayed.
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string& error);
    // MoveAside for a store that starts afresh in the file's place, with the
    // log line that says so ("<store>: '<file>' is corrupt (<why>); moved it
    // to '<aside>' and started a fresh store"), or why the file stayed
    // (followed by `whenItStays`, what the store does then). False: it stayed.
    static bool MoveAsideForAFreshStore(const std::filesystem::path& file, const std::string& store,
                                        const std::string& why, const std::string& whenItStays);
};

}  // namespace engine
