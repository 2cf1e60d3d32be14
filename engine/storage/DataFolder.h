#pragma once
// The application's persistent data folder and whole-file text I/O in it.
//
// Resolve: an explicit folder (e.g. from the command line) wins; otherwise
// $XDG_DATA_HOME/dragonbow when that variable holds an absolute path (relative
// values are ignored, as the XDG rules ask), else ~/.local/share/dragonbow,
// where ~ is $HOME or the account's home directory.
// Ensure: creates the folder and any missing parents with mode 0700; folders
// that already exist keep their permissions. A failure is logged once per
// folder and cause, however often the folder is asked for.
// WriteTextFile replaces a file atomically: readers see the old content or
// the new one, never a mix, also after a crash (temp file, fsync, rename,
// fsync of the folder). Failures log an error and leave the old file as it was.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class DataFolder {
public:
    static constexpr const char* kAppName = "dragonbow";

    static std::filesystem::path Resolve(const std::filesystem::path& overrideDir = {});
    // True when `dir` exists as a folder afterwards; logs why not otherwise.
    static bool Ensure(const std::filesystem::path& dir);

    // Removes "<name>.tmp-<pid>-<n>" files (WriteTextFile's temporary files)
    // that a killed process left behind: those of processes that no longer
    // run. Returns how many it removed.
    static int RemoveStaleTemporaryFiles(const std::filesystem::path& dir);

    // Created with mode 0600. The folder must exist.
    static bool WriteTextFile(const std::filesystem::path& file, const std::string& text);
    // The whole file, or nullopt. A missing file is quiet (a normal first
    // start); any other failure logs an error.
    static std::optional<std::string> ReadTextFile(const std::filesystem::path& file);
};

}  // namespace engine
