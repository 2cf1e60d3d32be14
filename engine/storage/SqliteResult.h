#pragma once
// What the native stores (preferences, events) read from SQLite's result
// codes, written once. Header only, and included only by the SQLite
// backends: the browser build has no SQLite.
#include <sqlite3.h>

#include <cstring>
#include <string>

namespace engine {

class SqliteResult {
public:
    // SQLite's text for `code`, with the connection's own detail when it adds any.
    static std::string Message(sqlite3* handle, int code) {
        std::string text = sqlite3_errstr(code);
        if (handle) {
            const char* detail = sqlite3_errmsg(handle);
            if (detail && text != detail) text += std::string(" (") + detail + ")";
        }
        return text;
    }

    // The file is damaged, or no database at all.
    static bool IsCorruption(int code) {
        const int primary = code & 0xff;
        return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
    }

    // A header whose schema format SQLite does not know (a damaged byte):
    // reported as a plain error, but the file is as unreadable as noise.
    static bool IsUnreadableFormat(sqlite3* handle, int code) {
        return (code & 0xff) == SQLITE_ERROR && std::strstr(sqlite3_errmsg(handle), "unsupported file format") != nullptr;
    }

    static bool IsFull(int code) { return (code & 0xff) == SQLITE_FULL; }
    // What a full disk makes SQLite say: the shared-memory file gives an I/O error.
    static bool IsOutOfSpace(int code) { return IsFull(code) || (code & 0xff) == SQLITE_IOERR; }
};

}  // namespace engine
