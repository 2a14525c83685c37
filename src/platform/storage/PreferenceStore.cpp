#include "platform/storage/PreferenceStore.h"

#include "platform/core/Log.h"

#include <sqlite3.h>

#include <pwd.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <vector>

namespace mew {
namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL,\n"
    "                    type TEXT NOT NULL CHECK (type IN ('int','float','text')),\n"
    "                    value NOT NULL)";

constexpr const char* kUpsert = "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)";

// Local wall-clock time for the name of a moved-aside file (the real clock, even when the game's is pinned).
std::string FileTimestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

std::filesystem::path WithSuffix(const std::filesystem::path& p, const std::string& suffix) {
    return std::filesystem::path(p.string() + suffix);
}

std::string ErrorText(sqlite3* db, int rc) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return text + " (code " + std::to_string(rc) + ")";
}

} // namespace

const char* PrefValue::TypeName() const {
    switch (Type()) {
    case PrefType::Int:
        return "int";
    case PrefType::Float:
        return "float";
    case PrefType::Text:
        return "text";
    }
    return "text";
}

PreferenceStore::PreferenceStore(const std::filesystem::path& dataDir) {
    if (dataDir.empty()) return;
    m_path = dataDir / kFileName;
    Open();
}

PreferenceStore::~PreferenceStore() {
    // Only logging can throw here (out of memory); the database is closed either way.
    try {
        if (m_db) Save();
    } catch (...) {
    }
    CloseDatabase();
}

std::filesystem::path PreferenceStore::DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The base-directory rules ignore relative values.
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "mewstack";
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        if (const passwd* pw = getpwuid(getuid())) home = pw->pw_dir;
    }
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "mewstack";
    return std::filesystem::current_path() / "mewstack-data";
}

void PreferenceStore::Open() {
    std::error_code ec;
    std::filesystem::create_directories(m_path.parent_path(), ec);
    if (ec) {
        Log::Error(fmt::format("Cannot create the data folder {}: {}; progress is kept in memory only",
                               m_path.parent_path().string(), ec.message()));
        return;
    }

    std::string reason;
    OpenResult result = TryOpen(reason);
    if (result == OpenResult::Ok) return;
    CloseDatabase();
    m_values.clear();
    if (result == OpenResult::Unavailable) {
        Log::Error(fmt::format("Cannot open the preference store {}: {}; progress is kept in memory only",
                               m_path.string(), reason));
        return;
    }

    std::string moveReason;
    if (!MoveAside(moveReason)) {
        Log::Error(fmt::format("The preference store {} is damaged ({}) and could not be moved aside ({}); "
                               "it is left untouched and progress is kept in memory only",
                               m_path.string(), reason, moveReason));
        return;
    }
    Log::Error(fmt::format("The preference store {} is damaged ({}); moved it to {} and started a fresh one",
                           m_path.string(), reason, m_movedAside.string()));

    result = TryOpen(reason);
    if (result != OpenResult::Ok) {
        CloseDatabase();
        m_values.clear();
        Log::Error(
            fmt::format("Cannot start a fresh preference store {}: {}; progress is kept in memory only",
                        m_path.string(), reason));
    }
}

PreferenceStore::OpenResult PreferenceStore::TryOpen(std::string& reason) {
    const bool fileExisted = std::filesystem::exists(m_path);
    int rc = sqlite3_open_v2(m_path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Sorts a failure: a file SQLite cannot read is damaged; a busy or unwritable place is not the file's
    // fault.
    auto classify = [&](int code) {
        reason = ErrorText(m_db, code);
        switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_IOERR:
        case SQLITE_FULL:
            return OpenResult::Unavailable;
        case SQLITE_CANTOPEN:
            return fileExisted ? OpenResult::Damaged : OpenResult::Unavailable;
        default:
            return OpenResult::Damaged;
        }
    };
    if (rc != SQLITE_OK) return classify(rc);
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, 2000);

    // Nothing is changed in the file before it has passed its checks, so a damaged one is moved aside as it
    // was. The first statement reads the file header, so a file that is not a database fails here.
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(m_db, "PRAGMA integrity_check", -1, &stmt, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    std::string check = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)) : "";
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW) return classify(rc);
    if (check != "ok") {
        reason = "integrity check: " + check;
        return OpenResult::Damaged;
    }

    // An existing table must have our three columns; a missing one is created once the file is set up.
    rc = sqlite3_prepare_v2(m_db, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid", -1, &stmt,
                            nullptr);
    if (rc != SQLITE_OK) return classify(rc);
    std::vector<std::string> columns;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        columns.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return classify(rc);
    if (!columns.empty() && columns != std::vector<std::string>{"key", "type", "value"}) {
        reason = "the prefs table has an unexpected layout";
        return OpenResult::Damaged;
    }

    rc = sqlite3_prepare_v2(m_db, "PRAGMA journal_mode=WAL", -1, &stmt, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    std::string mode = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)) : "";
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW) return classify(rc);
    if (mode != "wal")
        Log::Warning(fmt::format("Preference store runs in journal mode {} instead of WAL", mode));

    if (!Exec("PRAGMA synchronous=FULL")) return classify(sqlite3_extended_errcode(m_db));

    if (columns.empty() && !Exec(kCreateTable)) return classify(sqlite3_extended_errcode(m_db));

    if ((rc = sqlite3_prepare_v2(m_db, kUpsert, -1, &m_upsert, nullptr)) != SQLITE_OK) return classify(rc);
    if ((rc = sqlite3_prepare_v2(m_db, "DELETE FROM prefs WHERE key = ?1", -1, &m_delete, nullptr)) !=
        SQLITE_OK)
        return classify(rc);
    if (!LoadAll(reason)) return OpenResult::Damaged;
    return OpenResult::Ok;
}

bool PreferenceStore::LoadAll(std::string& reason) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(m_db, "SELECT key, type, value FROM prefs", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        reason = ErrorText(m_db, rc);
        return false;
    }
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                        static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
        std::string type(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)));
        const int storage = sqlite3_column_type(stmt, 2);
        if (type == "int" && storage == SQLITE_INTEGER) {
            const int64_t v = sqlite3_column_int64(stmt, 2);
            if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
                m_values[key] = PrefValue{static_cast<int32_t>(v)};
                continue;
            }
        } else if (type == "float" && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
            m_values[key] = PrefValue{static_cast<float>(sqlite3_column_double(stmt, 2))};
            continue;
        } else if (type == "text") {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
            m_values[key] = PrefValue{std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, 2)))};
            continue;
        }
        Log::Warning(fmt::format("Preference \"{}\" holds a value that is not a valid {}; it reads as absent",
                                 key, type));
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        reason = ErrorText(m_db, rc);
        return false;
    }
    return true;
}

bool PreferenceStore::MoveAside(std::string& reason) {
    namespace fs = std::filesystem;
    fs::path target = WithSuffix(m_path, ".corrupt-" + FileTimestamp());
    for (int n = 2; fs::exists(target) || fs::exists(WithSuffix(target, "-wal")); ++n)
        target = WithSuffix(m_path, ".corrupt-" + FileTimestamp() + "-" + std::to_string(n));
    std::error_code ec;
    fs::rename(m_path, target, ec);
    if (ec) {
        reason = ec.message();
        return false;
    }
    // The journal files belong to the damaged file; left behind, SQLite would replay them into the fresh one.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const fs::path side = WithSuffix(m_path, suffix);
        if (fs::exists(side)) {
            fs::rename(side, WithSuffix(target, suffix), ec);
            if (ec) {
                reason = "moving " + side.string() + ": " + ec.message();
                return false;
            }
        }
    }
    m_movedAside = target;
    return true;
}

void PreferenceStore::CloseDatabase() {
    sqlite3_finalize(m_upsert);
    sqlite3_finalize(m_delete);
    m_upsert = m_delete = nullptr;
    if (m_db) sqlite3_close_v2(m_db); // an open transaction is rolled back
    m_db = nullptr;
    m_inTransaction = false;
}

void PreferenceStore::Close() {
    m_holds = 0; // closing always commits
    if (!m_db) return;
    Save();
    CloseDatabase();
}

bool PreferenceStore::Exec(const char* sql) {
    return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool PreferenceStore::EnsureTransaction() {
    if (m_inTransaction) return true;
    if (!Exec("BEGIN")) return false;
    m_inTransaction = true;
    return true;
}

void PreferenceStore::MarkWriteFailed(const char* what) {
    if (!m_failing)
        Log::Error(fmt::format("Preference store {} failed: {}; the change is kept in memory and saved later",
                               what, sqlite3_errmsg(m_db)));
    m_failing = true;
    m_resyncNeeded = true;
    // Some errors roll the whole transaction back.
    if (sqlite3_get_autocommit(m_db)) m_inTransaction = false;
}

bool PreferenceStore::WriteRow(std::string_view key, const PrefValue& value) {
    sqlite3_reset(m_upsert);
    sqlite3_bind_text(m_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(m_upsert, 2, value.TypeName(), -1, SQLITE_STATIC);
    switch (value.Type()) {
    case PrefType::Int:
        sqlite3_bind_int(m_upsert, 3, std::get<int32_t>(value.data));
        break;
    case PrefType::Float:
        sqlite3_bind_double(m_upsert, 3, std::get<float>(value.data));
        break;
    case PrefType::Text: {
        const std::string& s = std::get<std::string>(value.data);
        sqlite3_bind_text(m_upsert, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        break;
    }
    }
    const int rc = sqlite3_step(m_upsert);
    sqlite3_reset(m_upsert);
    sqlite3_clear_bindings(m_upsert);
    return rc == SQLITE_DONE;
}

void PreferenceStore::Put(std::string_view key, PrefValue value) {
    auto it = m_values.find(key);
    if (it == m_values.end())
        it = m_values.emplace(std::string(key), std::move(value)).first;
    else
        it->second = std::move(value);
    if (!m_db || m_resyncNeeded) return; // a pending rewrite of the whole table carries it
    if (!EnsureTransaction() || !WriteRow(key, it->second)) MarkWriteFailed("write");
}

int32_t PreferenceStore::GetInt(std::string_view key, int32_t defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    const auto* v = std::get_if<int32_t>(&it->second.data);
    return v ? *v : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    const auto* v = std::get_if<float>(&it->second.data);
    return v ? *v : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = m_values.find(key);
    if (it != m_values.end()) {
        if (const auto* v = std::get_if<std::string>(&it->second.data)) return *v;
    }
    return std::string(defaultValue);
}

void PreferenceStore::SetInt(std::string_view key, int32_t value) {
    Put(key, PrefValue{value});
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    // SQLite keeps infinities, but they come back as JSON null in every export: refuse them like NaN.
    if (!std::isfinite(value)) {
        Log::Warning(fmt::format("Preference \"{}\" was not changed: {} cannot be stored", key, value));
        return;
    }
    Put(key, PrefValue{value});
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Put(key, PrefValue{std::string(value)});
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return m_values.find(key) != m_values.end();
}

void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = m_values.find(key);
    if (it == m_values.end()) return;
    m_values.erase(it);
    if (!m_db || m_resyncNeeded) return;
    bool ok = EnsureTransaction();
    if (ok) {
        sqlite3_bind_text(m_delete, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        ok = sqlite3_step(m_delete) == SQLITE_DONE;
        sqlite3_reset(m_delete);
        sqlite3_clear_bindings(m_delete);
    }
    if (!ok) MarkWriteFailed("delete");
}

void PreferenceStore::DeleteAll() {
    m_values.clear();
    if (!m_db || m_resyncNeeded) return;
    if (!EnsureTransaction() || !Exec("DELETE FROM prefs")) MarkWriteFailed("delete");
}

bool PreferenceStore::ReleaseSaves() {
    if (m_holds > 0) --m_holds;
    if (m_holds > 0 || !m_db) return true; // a store in memory has nothing to commit
    return Save();
}

bool PreferenceStore::Save() {
    if (m_holds > 0) return true;
    if (!m_db) return false;
    if (m_resyncNeeded) {
        if (m_inTransaction && sqlite3_get_autocommit(m_db) == 0) Exec("ROLLBACK");
        m_inTransaction = false;
        bool ok = EnsureTransaction() && Exec("DELETE FROM prefs");
        for (auto it = m_values.begin(); ok && it != m_values.end(); ++it)
            ok = WriteRow(it->first, it->second);
        if (!ok) {
            if (!m_failing)
                Log::Error(fmt::format("Preference store could not save: {}; retrying at the next save",
                                       sqlite3_errmsg(m_db)));
            m_failing = true;
            if (sqlite3_get_autocommit(m_db) == 0) Exec("ROLLBACK");
            m_inTransaction = false;
            return false;
        }
    }
    if (!m_inTransaction) return true;
    if (Exec("COMMIT")) {
        m_inTransaction = false;
        m_resyncNeeded = false;
        if (m_failing) Log::Info("Preference store saved again");
        m_failing = false;
        return true;
    }
    if (!m_failing)
        Log::Error(fmt::format("Preference store could not save: {}; retrying at the next save",
                               sqlite3_errmsg(m_db)));
    m_failing = true;
    // A busy database keeps the transaction open for the next try; anything else rolled it back.
    if (sqlite3_get_autocommit(m_db)) {
        m_inTransaction = false;
        m_resyncNeeded = true;
    }
    return false;
}

} // namespace mew
