#pragma once
// A preferences store damaged the way a failing card or a stray write can:
// an index that no longer matches its table, which passes SQLite's quick
// check. For the store's own tests and for whole runs of the game on it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "tests/engine/storage/StorageTestDir.h"

namespace engine::storage_test {

// Points the key index's entry for the store's first row (rowid 1) at a
// row that does not exist. Every page stays well formed, so a quick check
// passes; only comparing the index with its table shows the damage, and a
// write that goes through the entry finds the file malformed.
inline void DamageIndexEntryOfFirstRow(const std::filesystem::path& file, const std::string& key) {
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &handle), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(handle,
                                 "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM sqlite_schema "
                                 "WHERE type = 'index' AND tbl_name = 'prefs'",
                                 -1, &stmt, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    const std::size_t page = static_cast<std::size_t>(sqlite3_column_int(stmt, 0));
    const std::size_t pageSize = static_cast<std::size_t>(sqlite3_column_int(stmt, 1));
    sqlite3_finalize(stmt);
    ASSERT_EQ(sqlite3_exec(handle, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(handle);
    std::string bytes = ReadBytes(file);
    const std::size_t start = (page - 1) * pageSize;
    const std::size_t at = bytes.substr(start, pageSize).find(key);
    ASSERT_NE(at, std::string::npos);
    // The cell's header ends with the rowid's serial type: 9 is the constant 1, 8 the constant 0.
    ASSERT_EQ(bytes[start + at - 1], 9);
    bytes[start + at - 1] = 8;
    WriteBytes(file, bytes);
}

inline bool IntegrityOk(const std::filesystem::path& file) {
    sqlite3* handle = nullptr;
    sqlite3_open(file.c_str(), &handle);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(handle, "PRAGMA integrity_check", -1, &stmt, nullptr);
    const bool ok = sqlite3_step(stmt) == SQLITE_ROW &&
                    std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))) == "ok";
    sqlite3_finalize(stmt);
    sqlite3_close(handle);
    return ok;
}

}  // namespace engine::storage_test
