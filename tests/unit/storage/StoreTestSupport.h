#pragma once
// Temporary data folders and direct looks into a store's database file, bypassing the store under test.
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace storetest {

struct TempDir {
    std::filesystem::path path;
    TempDir() {
        std::string templ = (std::filesystem::temp_directory_path() / "mewstack-store-XXXXXX").string();
        path = mkdtemp(templ.data());
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
};

// First column of the first row of `sql` run on a separate connection, so only committed data shows.
inline std::optional<std::string> QueryText(const std::filesystem::path& db, const std::string& sql,
                                            const std::optional<std::string>& param = std::nullopt) {
    sqlite3* conn = nullptr;
    if (sqlite3_open_v2(db.c_str(), &conn, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(conn);
        return std::nullopt;
    }
    std::optional<std::string> result;
    sqlite3_stmt* stmt = nullptr;
    const bool prepared = sqlite3_prepare_v2(conn, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK;
    if (prepared && param)
        sqlite3_bind_text(stmt, 1, param->data(), static_cast<int>(param->size()), SQLITE_STATIC);
    if (prepared && sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_type(stmt, 0) != SQLITE_NULL)
        result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    sqlite3_close(conn);
    return result;
}

// The committed value of `key` as text, or nothing when no committed row holds it.
inline std::optional<std::string> CommittedValue(const std::filesystem::path& db, const std::string& key) {
    return QueryText(db, "SELECT value FROM prefs WHERE key = ?1", key);
}

} // namespace storetest
