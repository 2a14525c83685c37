#include "platform/storage/PreferenceStore.h"

#include "platform/core/Log.h"
#include "platform/core/LogText.h"
#include "platform/storage/PrivateFolder.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <vector>

namespace mew {

namespace {
PreferenceStoreEnvironment& Environment() {
    static PreferenceStoreEnvironment environment;
    return environment;
}
} // namespace

void PreferenceStore::SetEnvironment(PreferenceStoreEnvironment environment) {
    Environment() = std::move(environment);
}

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL,\n"
    "                    type TEXT NOT NULL CHECK (type IN ('int','float','text')),\n"
    "                    value NOT NULL)";

constexpr const char* kUpsert = "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)";
constexpr const char* kLockName = "prefs.lock";
// Short, so that a save blocked by an outside program costs a frame rather than seconds; the changes
// stay marked and the next save retries.
constexpr int kBusyTimeoutMs = 250;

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

const char* ColumnText(sqlite3_stmt* stmt, int col) {
    return reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
}

// One row read as the layout says: a text key, a known type name and a value of that type. Anything
// else (NULLs, unknown types, a value of another kind, an int out of range) is reported as false.
bool ReadRow(sqlite3_stmt* stmt, std::string& key, PrefValue& value) {
    if (sqlite3_column_type(stmt, 0) != SQLITE_TEXT || sqlite3_column_type(stmt, 1) != SQLITE_TEXT)
        return false;
    key.assign(ColumnText(stmt, 0), static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
    const std::string type = ColumnText(stmt, 1);
    const int storage = sqlite3_column_type(stmt, 2);
    if (type == "int") {
        double whole = 0;
        if (storage == SQLITE_INTEGER) {
            whole = static_cast<double>(sqlite3_column_int64(stmt, 2));
        } else if (storage == SQLITE_FLOAT) {
            // A column that forces REAL turns every int into a float; such an int is still recognisable.
            whole = sqlite3_column_double(stmt, 2);
            if (std::trunc(whole) != whole) return false;
        } else {
            return false;
        }
        if (whole < std::numeric_limits<int32_t>::min() || whole > std::numeric_limits<int32_t>::max())
            return false;
        value = PrefValue{static_cast<int32_t>(whole)};
        return true;
    }
    if (type == "float" && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
        value = PrefValue{static_cast<float>(sqlite3_column_double(stmt, 2))};
        return true;
    }
    if (type == "text" && storage == SQLITE_TEXT) {
        value =
            PrefValue{std::string(ColumnText(stmt, 2), static_cast<size_t>(sqlite3_column_bytes(stmt, 2)))};
        return true;
    }
    return false;
}

// Reads every row that fits into `out`; `bad` counts the rows that do not. Returns the last step's code.
int ReadRows(sqlite3* db, std::map<std::string, PrefValue, std::less<>>& out, size_t& bad) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    std::string key;
    PrefValue value;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (ReadRow(stmt, key, value))
            out[key] = std::move(value);
        else
            ++bad;
    }
    sqlite3_finalize(stmt);
    return rc;
}

std::string Squeezed(std::string_view sql) {
    std::string out;
    for (char c : sql)
        if (!std::isspace(static_cast<unsigned char>(c)))
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The table must be the one the game creates: the same columns with the same declared types and
// constraints. A `value` column with a type affinity, for one, would silently turn ints into floats.
bool LayoutMatches(sqlite3* db, std::string& reason) {
    struct Column {
        std::string name, type;
        int notNull, pk;
        bool operator==(const Column&) const = default;
    };
    const std::vector<Column> expected{{"key", "TEXT", 1, 1}, {"type", "TEXT", 1, 0}, {"value", "", 1, 0}};
    std::vector<Column> found;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name, upper(type), \"notnull\", pk FROM pragma_table_info('prefs')",
                           -1, &stmt, nullptr) != SQLITE_OK) {
        reason = sqlite3_errmsg(db);
        return false;
    }
    while (sqlite3_step(stmt) == SQLITE_ROW)
        found.push_back({ColumnText(stmt, 0) ? ColumnText(stmt, 0) : "",
                         ColumnText(stmt, 1) ? ColumnText(stmt, 1) : "", sqlite3_column_int(stmt, 2),
                         sqlite3_column_int(stmt, 3)});
    sqlite3_finalize(stmt);
    std::string sql;
    if (sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", -1,
                           &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW && ColumnText(stmt, 0))
        sql = ColumnText(stmt, 0);
    sqlite3_finalize(stmt);
    int triggers = 0;
    if (sqlite3_prepare_v2(db,
                           "SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND tbl_name = 'prefs'",
                           -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        triggers = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    if (found != expected || Squeezed(sql).find("check(typein('int','float','text'))") == std::string::npos) {
        reason = "the prefs table has an unexpected layout";
        return false;
    }
    if (triggers > 0) {
        reason = "the prefs table has triggers";
        return false;
    }
    return true;
}

bool TableExists(sqlite3* db, bool& exists) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master WHERE name = 'prefs'", -1, &stmt,
                           nullptr) != SQLITE_OK)
        return false;
    const bool ok = sqlite3_step(stmt) == SQLITE_ROW;
    exists = ok && sqlite3_column_int(stmt, 0) > 0;
    sqlite3_finalize(stmt);
    return ok;
}

// "file:" address of a path for sqlite3_open_v2 with SQLITE_OPEN_URI.
std::string FileUri(const std::filesystem::path& p, const char* query) {
    std::string out = "file:";
    for (unsigned char c : p.string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~')
            out += static_cast<char>(c);
        else
            out += fmt::format("%{:02X}", c);
    }
    return out + "?" + query;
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
    if (m_lockFd >= 0) ::close(m_lockFd); // releases the folder for the next game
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
    std::string reason;
    if (!PrivateFolder::Create(m_path.parent_path(), &reason)) {
        OpenReadOnly("cannot create the data folder (" + reason + ")");
        return;
    }
    if (!LockFolder(reason)) {
        OpenReadOnly(reason);
        return;
    }

    ValueMap salvage;
    OpenResult result = TryOpen(reason, &salvage);
    if (result == OpenResult::Ok) return;
    CloseDatabase();
    m_values.clear();
    if (result == OpenResult::Unavailable) {
        OpenReadOnly("cannot open it for writing: " + reason);
        return;
    }

    std::string moveReason;
    if (!MoveAside(moveReason)) {
        Log::Error(fmt::format("The preference store {} is damaged ({}) and could not be moved aside ({}); "
                               "it is left untouched",
                               m_path.string(), reason, moveReason));
        m_values = std::move(salvage);
        m_readOnly = !m_values.empty();
        m_notSaving = "the damaged file could not be moved aside";
        Log::Warning("Progress will not be saved: " + m_notSaving);
        return;
    }
    Log::Error(fmt::format(
        "The preference store {} is damaged ({}); moved it to {} and started a fresh one{}", m_path.string(),
        reason, m_movedAside.string(),
        salvage.empty() ? "" : fmt::format(", keeping the {} entries that were sound", salvage.size())));

    result = TryOpen(reason, nullptr);
    if (result != OpenResult::Ok) {
        CloseDatabase();
        m_values = std::move(salvage);
        MemoryOnly("cannot start a fresh preference store: " + reason);
        return;
    }
    m_values = std::move(salvage);
    for (const auto& [key, value] : m_values)
        m_dirty.insert(key);
    Save();
}

bool PreferenceStore::LockFolder(std::string& reason) {
    const std::filesystem::path lockPath = m_path.parent_path() / kLockName;
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    // A folder where no lock file can be made cannot be written either; opening the database says why.
    if (fd < 0) return true;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        m_lockedByAnother = err == EWOULDBLOCK;
        reason = err == EWOULDBLOCK
                     ? "another Mewstack is already playing from " + m_path.parent_path().string()
                     : std::string("cannot lock the data folder: ") + std::strerror(err);
        return false;
    }
    m_lockFd = fd;
    return true;
}

void PreferenceStore::MemoryOnly(const std::string& why) {
    m_notSaving = why;
    Log::Error(fmt::format("Preference store {}: {}; progress is kept in memory only and will not be saved",
                           m_path.string(), why));
}

void PreferenceStore::OpenReadOnly(const std::string& why) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(m_path, ec)) {
        MemoryOnly(why);
        return;
    }
    // Read-only first; when not even the shared-memory index can be made (a read-only folder), read the
    // main file as it is, which holds everything up to the last checkpoint.
    size_t bad = 0;
    int rc = SQLITE_ERROR;
    for (const char* query : {"mode=ro", "immutable=1"}) {
        sqlite3* db = nullptr;
        const std::string uri = FileUri(m_path, query);
        rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (rc == SQLITE_OK) {
            ValueMap values;
            bad = 0;
            rc = ReadRows(db, values, bad);
            if (rc == SQLITE_DONE) m_values = std::move(values);
        }
        sqlite3_close_v2(db);
        if (rc == SQLITE_DONE) break;
    }
    if (rc != SQLITE_DONE) {
        MemoryOnly(why + "; the saved progress cannot be read either (" + sqlite3_errstr(rc) + ")");
        return;
    }
    m_readOnly = true;
    m_notSaving = why;
    Log::Warning(fmt::format("Progress will not be saved: {}. Playing on with the progress saved in {}{}",
                             why, m_path.string(),
                             bad ? fmt::format(" ({} damaged entries skipped)", bad) : std::string()));
}

PreferenceStore::OpenResult PreferenceStore::TryOpen(std::string& reason, ValueMap* salvage) {
    int rc = sqlite3_open_v2(m_path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Sorts a failure: only a file SQLite says is damaged is; a busy or unwritable place is not the file's
    // fault. A file that cannot be opened (a journal that cannot be created: no free inode, a read-only
    // folder) is such a place, and moving it aside would start every later launch as a new game.
    auto classify = [&](int code) {
        reason = ErrorText(m_db, code);
        switch (code & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT:
        case SQLITE_ERROR: // a schema SQLite cannot read
            return OpenResult::Damaged;
        case SQLITE_CANTOPEN:
            reason += "; its folder may be read-only or out of space";
            return OpenResult::Unavailable;
        default:
            return OpenResult::Unavailable;
        }
    };
    if (rc != SQLITE_OK) return classify(rc);
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);

    // Nothing is changed in the file before it has passed its checks, so a damaged one is moved aside as it
    // was. The first statement reads the file header, so a file that is not a database fails here.
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(m_db, "PRAGMA integrity_check", -1, &stmt, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    std::string check = rc == SQLITE_ROW && ColumnText(stmt, 0) ? ColumnText(stmt, 0) : "";
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW) return classify(rc);
    if (check != "ok") {
        reason = "integrity check: " + LogText::Safe(check);
        return OpenResult::Damaged;
    }

    // SQLite quietly opens a file it may not write read-only; saying so now beats failing every save.
    if (sqlite3_db_readonly(m_db, "main") == 1) {
        reason = "the file or its folder is read-only";
        return OpenResult::Unavailable;
    }

    bool tableExists = false;
    if (!TableExists(m_db, tableExists)) return classify(sqlite3_extended_errcode(m_db));
    if (tableExists) {
        // The file is sound, so whatever rows fit can be carried into a fresh one should the rest not.
        size_t bad = 0;
        ValueMap values;
        rc = ReadRows(m_db, values, bad);
        if (rc != SQLITE_DONE) return classify(rc);
        const bool layoutOk = LayoutMatches(m_db, reason);
        if (!layoutOk || bad > 0) {
            if (layoutOk) reason = fmt::format("{} entries break the layout", bad);
            if (salvage) *salvage = std::move(values);
            return OpenResult::Damaged;
        }
        m_values = std::move(values);
    }

    const std::string wanted = Environment().journalMode;
    rc = sqlite3_prepare_v2(m_db, ("PRAGMA journal_mode=" + wanted).c_str(), -1, &stmt, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    std::string mode = rc == SQLITE_ROW && ColumnText(stmt, 0) ? ColumnText(stmt, 0) : "";
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW) return classify(rc);
    if (mode != wanted)
        Log::Warning(fmt::format("Preference store runs in journal mode {} instead of {}", mode,
                                 wanted == "wal" ? std::string("WAL") : wanted));

    if (!Exec("PRAGMA synchronous=FULL")) return classify(sqlite3_extended_errcode(m_db));
    if (!tableExists && !Exec(kCreateTable)) return classify(sqlite3_extended_errcode(m_db));

    if ((rc = sqlite3_prepare_v2(m_db, kUpsert, -1, &m_upsert, nullptr)) != SQLITE_OK) return classify(rc);
    if ((rc = sqlite3_prepare_v2(m_db, "DELETE FROM prefs WHERE key = ?1", -1, &m_delete, nullptr)) !=
        SQLITE_OK)
        return classify(rc);
    return OpenResult::Ok;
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

bool PreferenceStore::DeleteRow(std::string_view key) {
    sqlite3_bind_text(m_delete, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    const bool ok = sqlite3_step(m_delete) == SQLITE_DONE;
    sqlite3_reset(m_delete);
    sqlite3_clear_bindings(m_delete);
    return ok;
}

void PreferenceStore::Mark(std::string_view key) {
    if (!m_db || m_clearAll) return; // nothing to save to, or the whole table is written anyway
    if (m_dirty.find(key) == m_dirty.end()) m_dirty.emplace(key);
}

void PreferenceStore::Put(std::string_view key, PrefValue value) {
    auto it = m_values.find(key);
    if (it == m_values.end()) {
        m_values.emplace(std::string(key), std::move(value));
    } else {
        if (it->second == value) return; // unchanged: nothing to write
        it->second = std::move(value);
    }
    Mark(key);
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
        Log::Warning(
            fmt::format("Preference \"{}\" was not changed: {} cannot be stored", LogText::Safe(key), value));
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
    Mark(key);
}

void PreferenceStore::DeleteAll() {
    m_values.clear();
    m_dirty.clear();
    if (m_db) m_clearAll = true;
}

bool PreferenceStore::ReleaseSaves() {
    if (m_holds > 0) --m_holds;
    if (m_holds > 0 || !m_db) return true; // a store in memory has nothing to commit
    return Save();
}

bool PreferenceStore::Save() {
    if (m_holds > 0) return true;
    if (!m_db) return false;
    if (!HasUnsavedChanges()) return true;
    // IMMEDIATE takes the write lock up front, so a busy database fails here and not halfway through.
    bool ok = Exec("BEGIN IMMEDIATE");
    if (ok && m_clearAll) {
        ok = Exec("DELETE FROM prefs");
        for (auto it = m_values.begin(); ok && it != m_values.end(); ++it)
            ok = WriteRow(it->first, it->second);
    } else {
        for (auto it = m_dirty.begin(); ok && it != m_dirty.end(); ++it) {
            const auto value = m_values.find(*it);
            ok = value == m_values.end() ? DeleteRow(*it) : WriteRow(*it, value->second);
        }
    }
    if (ok) ok = Exec("COMMIT");
    if (!ok) {
        const std::string why = sqlite3_errmsg(m_db);
        if (sqlite3_get_autocommit(m_db) == 0) Exec("ROLLBACK");
        if (!m_failing)
            Log::Error(fmt::format(
                "Preference store could not save: {}; the changes are kept and saved later", why));
        m_failing = true;
        return false;
    }
    m_dirty.clear();
    m_clearAll = false;
    if (m_failing) Log::Info("Preference store saved again");
    m_failing = false;
    if (m_commitHook) m_commitHook();
    if (Environment().afterCommit) Environment().afterCommit();
    return true;
}

} // namespace mew
