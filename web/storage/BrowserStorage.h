#pragma once
// The data folder of the browser build: emscripten's IndexedDB-backed folder
// (IDBFS), mounted and filled from IndexedDB by the page before the program
// starts (web/page/pre.js).
//
// Files are written to the in-memory folder at once; IndexedDB only gets a
// copy when the page syncs the folder. RequestPersist() asks for that copy
// after every flush of a store; requests that come while a copy is running
// are folded into one more copy after it, so the last flush always reaches
// IndexedDB. Until that copy has finished (milliseconds on a desktop),
// closing the tab can lose the last flush: the browser offers no
// synchronous write to disk.
//
// The stores' files hold a NUL byte in their first line, so the snapshot
// leaves them out as binary, as it leaves out the native SQLite files.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace web {

class BrowserStorage {
public:
    // Where the page mounts the data folder.
    static constexpr const char* kDataFolder = "/data";

    // Safe from any thread; returns at once.
    static void RequestPersist();
    // Replaces `file` with `bytes` so that a reader sees the old contents or
    // the new, never a mix (a temporary file beside it, then a rename).
    static bool ReplaceFile(const std::filesystem::path& file, std::string_view bytes, std::string& error);
    // Appends `bytes` to `file`, creating it when missing.
    static bool AppendFile(const std::filesystem::path& file, std::string_view bytes, std::string& error);
    // The whole file; nullopt when it is missing (then `error` is empty) or unreadable.
    static std::optional<std::string> ReadFile(const std::filesystem::path& file, std::string& error);

    // FNV-1a, 64 bits: finds the damage of a torn or overwritten record.
    static std::uint64_t Checksum(std::string_view bytes);
    static void PutU32(std::string& out, std::uint32_t value);
    static void PutU64(std::string& out, std::uint64_t value);
    // Reads at `at` and moves past; false when fewer bytes are left.
    static bool GetU32(std::string_view in, std::size_t& at, std::uint32_t& value);
    static bool GetU64(std::string_view in, std::size_t& at, std::uint64_t& value);
};

}  // namespace web
