#pragma once
// Keeps a damaged SQLite file for inspection or recovery instead of deleting
// it: renames "<name>" to the first free "<name>.corrupt-<n>" (n from 1),
// together with its "-wal", "-shm" and "-journal" sidecar files.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class CorruptFile {
public:
    // The new path of the file, or nullopt with `error` saying why it stayed.
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string& error);
};

}  // namespace engine
