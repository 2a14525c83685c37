/*
 * Keeps codes, their use counts and a log of redemptions in one SQLite file. Open creates or opens
 * the file, brings its tables up to date in Migrate and only then returns the store. The store's
 * methods share one connection and hold m_mutex while they use it, so the error text and change
 * count they read belong to their own statement. Between processes SQLite's file lock does the
 * same job, with a limited wait.
 */
#include "app/server/SqliteCodeStore.h"

#include "platform/storage/PrivateFolder.h"

#include <fmt/format.h>
#include <sqlite3.h>

namespace mew::server {

namespace {

// Finalizes on scope exit.
struct Statement {
    // Null when the SQL could not be prepared, so callers test the object before they bind or
    // step; finalizing null does nothing.
    sqlite3_stmt* stmt = nullptr;
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
    ~Statement() { sqlite3_finalize(stmt); }
    explicit operator bool() const { return stmt != nullptr; }
    // Parameters count from 1. SQLITE_TRANSIENT makes SQLite copy the text, which is needed where
    // a temporary string is passed, as for the column names in Migrate.
    void Bind(int i, const std::string& text) {
        sqlite3_bind_text(stmt, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
};

// Can run several statements from one string, whereas Statement takes only the first. SQLite
// allocates `message`, so it is copied out before being freed.
bool Exec(sqlite3* db, const char* sql, std::string* error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    if (error) *error = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return false;
}

} // namespace

std::unique_ptr<SqliteCodeStore> SqliteCodeStore::Open(const std::filesystem::path& given,
                                                       const std::filesystem::path& dataDir,
                                                       std::string* error) {
    // A path that was given is used as it stands and its folder is not created; only the default
    // file gets its data folder made.
    std::filesystem::path file = given;
    if (file.empty()) {
        std::string folderError;
        if (!PrivateFolder::Create(dataDir, &folderError)) {
            if (error) *error = "cannot create the data folder " + folderError;
            return nullptr;
        }
        file = dataDir / "codes.sqlite3";
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails; it holds the error text and
        // must still be closed.
        if (error)
            *error = fmt::format("{}: cannot open the code database: {}", file.string(), sqlite3_errmsg(db));
        sqlite3_close(db);
        return nullptr;
    }
    // From here the store owns the connection, so the early return below closes it too.
    std::unique_ptr<SqliteCodeStore> store(new SqliteCodeStore(db));
    // Starting may wait for another server's migration; serving never waits long.
    sqlite3_busy_timeout(db, 5000);
    std::string why;
    if (!store->Migrate(&why)) {
        if (error) *error = fmt::format("{}: not a usable code database: {}", file.string(), why);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 250);
    return store;
}

SqliteCodeStore::~SqliteCodeStore() {
    // Closing is refused while statements are still open; Statement finalizes each one before its
    // method returns.
    sqlite3_close(m_db);
}

// The journal mode is set first because it can't be switched to WAL inside a transaction. BEGIN
// IMMEDIATE takes the write lock before the version is read, so a second server waits and then
// finds the work done. All steps share this transaction: a failure undoes them together.
bool SqliteCodeStore::Migrate(std::string* error) {
    std::lock_guard lock(m_mutex);
    if (!Exec(m_db, "PRAGMA journal_mode=WAL", error) || !Exec(m_db, "BEGIN IMMEDIATE", error)) return false;
    auto fail = [&] {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    };
    if (!Exec(m_db, "CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)", error))
        return fail();
    int version = 0;
    {
        Statement st(m_db, "SELECT max(version) FROM schema_version");
        // max() over an empty table gives one row holding NULL, which reads as 0, so a new file
        // passes through every step below.
        if (st && sqlite3_step(st.stmt) == SQLITE_ROW) version = sqlite3_column_int(st.stmt, 0);
    }
    if (version > kSchemaVersion) {
        if (error) *error = fmt::format("made by a newer server (schema version {})", version);
        return fail();
    }
    if (version < 1) {
        if (!Exec(m_db,
                  "CREATE TABLE IF NOT EXISTS codes (code TEXT PRIMARY KEY NOT NULL, rewards TEXT NOT NULL)",
                  error))
            return fail();
        // Files from before codes had limits get the new columns; their codes stay unlimited.
        const char* columns[][2] = {{"max_uses", "ALTER TABLE codes ADD COLUMN max_uses INTEGER"},
                                    {"uses", "ALTER TABLE codes ADD COLUMN uses INTEGER NOT NULL DEFAULT 0"},
                                    {"expires", "ALTER TABLE codes ADD COLUMN expires TEXT"}};
        // SQLite's ADD COLUMN has no IF NOT EXISTS, so each column is looked up first. In a new
        // file the table above has just two columns, and all three are added.
        for (const auto& [name, alter] : columns) {
            Statement has(m_db, "SELECT count(*) FROM pragma_table_info('codes') WHERE name = ?1");
            has.Bind(1, name);
            if (!has || sqlite3_step(has.stmt) != SQLITE_ROW) return fail();
            if (sqlite3_column_int(has.stmt, 0) == 0 && !Exec(m_db, alter, error)) return fail();
        }
    }
    // The steps build on each other: a file at version 1 skips the block above and gets the tables
    // of this step and the next.
    if (version < 2 && !Exec(m_db,
                             "CREATE TABLE IF NOT EXISTS redemptions (code TEXT NOT NULL, client TEXT NOT "
                             "NULL, day TEXT NOT NULL);"
                             "CREATE INDEX IF NOT EXISTS redemptions_code ON redemptions (code)",
                             error))
        return fail();
    // The request counts of the shared rate limit (kept by PostgreSQL; here the same schema, unused).
    if (version < 3 &&
        !Exec(m_db,
              "CREATE TABLE IF NOT EXISTS request_counts (client TEXT NOT NULL, window_start INTEGER NOT "
              "NULL, count INTEGER NOT NULL, PRIMARY KEY (client, window_start))",
              error))
        return fail();
    if (version != kSchemaVersion) {
        const std::string set =
            fmt::format("DELETE FROM schema_version; INSERT INTO schema_version VALUES ({})", kSchemaVersion);
        if (!Exec(m_db, set.c_str(), error)) return fail();
    }
    // A failed COMMIT can leave the transaction open, so it is rolled back as well.
    return Exec(m_db, "COMMIT", error) || fail();
}

void SqliteCodeStore::SetLockWait(int ms) {
    std::lock_guard lock(m_mutex);
    sqlite3_busy_timeout(m_db, ms);
}

// Gives 0 when the version can't be read as well as when none is stored.
int SqliteCodeStore::SchemaVersion() const {
    std::lock_guard lock(m_mutex);
    Statement st(m_db, "SELECT max(version) FROM schema_version");
    return st && sqlite3_step(st.stmt) == SQLITE_ROW ? sqlite3_column_int(st.stmt, 0) : 0;
}

// Replacing a code leaves `uses` out of the update, so its count goes on: a code used 3 times out
// of 3 and put again with a limit of 5 has 2 uses left.
bool SqliteCodeStore::Put(const std::string& key, const std::string& rewards, std::optional<int> maxUses,
                          const std::string& expires, std::string* error) {
    std::lock_guard lock(m_mutex);
    Statement st(m_db,
                 "INSERT INTO codes (code, rewards, max_uses, expires) VALUES (?1, ?2, ?3, ?4) "
                 "ON CONFLICT(code) DO UPDATE SET rewards = excluded.rewards, max_uses = excluded.max_uses, "
                 "expires = excluded.expires");
    if (!st) {
        if (error) *error = sqlite3_errmsg(m_db);
        return false;
    }
    st.Bind(1, key);
    st.Bind(2, rewards);
    // A parameter that is not bound is NULL, which Redeem takes as no limit and no last day.
    if (maxUses) sqlite3_bind_int(st.stmt, 3, *maxUses);
    if (!expires.empty()) st.Bind(4, expires);
    if (sqlite3_step(st.stmt) != SQLITE_DONE) {
        if (error) *error = sqlite3_errmsg(m_db);
        return false;
    }
    return true;
}

// False without an error text means there was no such code. The rows in `redemptions` stay.
bool SqliteCodeStore::Delete(const std::string& key, std::string* error) {
    std::lock_guard lock(m_mutex);
    Statement st(m_db, "DELETE FROM codes WHERE code = ?1");
    if (!st) {
        if (error) *error = sqlite3_errmsg(m_db);
        return false;
    }
    st.Bind(1, key);
    if (sqlite3_step(st.stmt) != SQLITE_DONE) {
        if (error) *error = sqlite3_errmsg(m_db);
        return false;
    }
    return sqlite3_changes(m_db) > 0;
}

Redemption SqliteCodeStore::Redeem(const std::string& code, const DateTime& today,
                                   const std::string& client) {
    const std::string day = Day(today);
    Redemption result;
    result.outcome = Redemption::Outcome::Unavailable;
    std::lock_guard lock(m_mutex);
    // The write lock is taken first (waiting a moment for other servers), so the condition is read from
    // the newest state; a lock held longer is "unavailable", never a refusal.
    if (sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return result;
    // `ok` says the statements ran to their end, `granted` that a code matched; ok without granted
    // is a refusal.
    bool ok = false;
    bool granted = false;
    {
        // Test and count are one statement: with max_uses 3, uses 2 becomes 3 and returns a row,
        // and the next try matches nothing. Dates compare as text, which for YYYY-MM-DD is also
        // date order, and >= includes the last day itself.
        Statement st(m_db, "UPDATE codes SET uses = uses + 1 WHERE code = ?1 "
                           "AND (max_uses IS NULL OR uses < max_uses) AND (expires IS NULL OR expires >= ?2) "
                           "RETURNING rewards");
        if (st) {
            st.Bind(1, code);
            st.Bind(2, day);
            int rc = sqlite3_step(st.stmt);
            // The text must be copied before the next step, which makes the pointer invalid. That
            // second step runs the statement to SQLITE_DONE; with no match the first step already
            // gives it.
            if (rc == SQLITE_ROW) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st.stmt, 0));
                result.rewards = text ? text : "";
                granted = true;
                rc = sqlite3_step(st.stmt);
            }
            ok = rc == SQLITE_DONE;
        }
    }
    if (ok && granted) {
        // Written in the same transaction as the count, so a use and its log entry are kept or
        // lost together.
        Statement mark(m_db, "INSERT INTO redemptions (code, client, day) VALUES (?1, ?2, ?3)");
        ok = static_cast<bool>(mark);
        if (ok) {
            mark.Bind(1, code);
            mark.Bind(2, client);
            mark.Bind(3, day);
            ok = sqlite3_step(mark.stmt) == SQLITE_DONE;
        }
    }
    // A refusal comes through here too: it has nothing to commit, and the rollback releases the
    // write lock.
    if (!ok || !granted || sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        // A failed statement or commit grants nothing and says so; only a clean no-match is a refusal.
        result.outcome = ok && !granted ? Redemption::Outcome::Refused : Redemption::Outcome::Unavailable;
        result.rewards.clear();
        return result;
    }
    result.outcome = Redemption::Outcome::Granted;
    return result;
}

std::vector<CodeEntry> SqliteCodeStore::List(std::string* error) const {
    std::lock_guard lock(m_mutex);
    std::vector<CodeEntry> out;
    Statement st(m_db, "SELECT code, rewards, max_uses, uses, expires FROM codes ORDER BY code");
    if (!st) {
        if (error) *error = sqlite3_errmsg(m_db);
        return out;
    }
    int rc;
    while ((rc = sqlite3_step(st.stmt)) == SQLITE_ROW) {
        auto col = [&](int i) {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st.stmt, i));
            return std::string(t ? t : "");
        };
        CodeEntry e{col(0), col(1), std::nullopt, sqlite3_column_int(st.stmt, 3), col(4)};
        // The type is tested because a NULL would read as 0 and turn "no limit" into a limit of 0.
        if (sqlite3_column_type(st.stmt, 2) != SQLITE_NULL) e.maxUses = sqlite3_column_int(st.stmt, 2);
        out.push_back(std::move(e));
    }
    // A read that breaks off midway returns no codes at all, so a partial list is not taken for
    // the whole.
    if (rc != SQLITE_DONE) {
        if (error) *error = sqlite3_errmsg(m_db);
        out.clear();
    }
    return out;
}

// Returns -1 on failure, and 0 for a code that is unknown or was never redeemed. Redemptions from
// before a code was removed and added again still count.
long SqliteCodeStore::Redemptions(const std::string& code, std::string* error) const {
    std::lock_guard lock(m_mutex);
    Statement st(m_db, "SELECT count(*) FROM redemptions WHERE code = ?1");
    // The comma binds the code before the step, and || skips both when the statement was not
    // prepared.
    if (!st || (st.Bind(1, code), sqlite3_step(st.stmt)) != SQLITE_ROW) {
        if (error) *error = sqlite3_errmsg(m_db);
        return -1;
    }
    return static_cast<long>(sqlite3_column_int64(st.stmt, 0));
}

} // namespace mew::server
