/*
 * Keeps codes, their redemptions and request counts in PostgreSQL, so that several servers can
 * share them. An operation borrows a connection with Take, runs its statements and hands it back
 * with Give; Take reuses an idle connection or opens one with Connect. Open brings the tables up
 * to date before the store is handed out. Uses and requests are counted by the SQL statements
 * themselves, under the database's row locks, so servers need not agree on anything among
 * themselves.
 */
#include "app/server/PostgresCodeStore.h"

#include <fmt/format.h>
#include <libpq-fe.h>

#include <optional>

namespace mew::server {

namespace {

using Params = std::vector<std::optional<std::string>>;

// Clears on scope exit.
struct Result {
    PGresult* res = nullptr;
    // Takes ownership, null included: PQclear accepts null, and Ok() counts it as a failure. A
    // result does not depend on its connection, so it may be cleared after Give has closed that.
    explicit Result(PGresult* r) : res(r) {}
    ~Result() { PQclear(res); }
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;
    bool Ok() const {
        const auto s = PQresultStatus(res);
        return s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK;
    }
    // The SQLSTATE, or empty when the error carries none, as when libpq itself loses the
    // connection; Retryable says no to an empty one.
    std::string State() const {
        const char* s = res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr;
        return s ? s : "";
    }
    int Rows() const { return PQntuples(res); }
    std::string Text(int row, int col) const { return PQgetvalue(res, row, col); }
    bool Null(int row, int col) const { return PQgetisnull(res, row, col) != 0; }
};

// An empty optional becomes SQL NULL. No parameter types are sent, so the server infers them
// unless the statement casts, as in $3::integer. The pointers borrow from params, which lives
// through the call. Takes a single statement, unlike PQexec.
PGresult* Run(PGconn* conn, const char* sql, const Params& params = {}) {
    std::vector<const char*> values;
    for (const auto& p : params)
        values.push_back(p ? p->c_str() : nullptr);
    return PQexecParams(conn, sql, static_cast<int>(values.size()), nullptr, values.data(), nullptr, nullptr,
                        0);
}

std::string Message(PGconn* conn) {
    std::string text = PQerrorMessage(conn);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

// Serialization failures and deadlocks: the transaction did nothing and may simply run again.
bool Retryable(const std::string& state) {
    return state == "40001" || state == "40P01";
}

// Tells only what the last use showed: a connection dropped while idle still looks fine until a
// statement fails on it.
bool Broken(PGconn* conn) {
    return PQstatus(conn) != CONNECTION_OK;
}

constexpr int kRetries = 5;
// The key of the advisory lock that lets one server at a time migrate the tables.
constexpr const char* kMigrationLock = "SELECT pg_advisory_xact_lock(727371)";

} // namespace

std::string PostgresCodeStore::Redact(const std::string& url) {
    std::string out = url;
    const size_t scheme = out.find("://");
    if (scheme != std::string::npos) {
        const size_t start = scheme + 3;
        const size_t end = out.find_first_of("/?", start);
        // Searches backwards for the last @ before the path, so an @ inside the password does not
        // leave its tail showing.
        const size_t at = out.rfind('@', end == std::string::npos ? out.size() : end);
        if (at != std::string::npos && at >= start) {
            const size_t colon = out.find(':', start);
            if (colon != std::string::npos && colon < at) out.replace(colon + 1, at - colon - 1, "***");
        }
    }
    const size_t password = out.find("password=");
    if (password != std::string::npos) {
        const size_t end = out.find_first_of("& ", password);
        out.replace(password + 9, (end == std::string::npos ? out.size() : end) - password - 9, "***");
    }
    return out;
}

PGconn* PostgresCodeStore::Connect(std::string* error) const {
    // The address's own settings win over these defaults (they come after them).
    const char* keys[] = {"connect_timeout", "application_name", "dbname", nullptr};
    const char* values[] = {"3", "mewstack-server", m_url.c_str(), nullptr};
    PGconn* conn = PQconnectdbParams(keys, values, 1);
    if (!conn || PQstatus(conn) != CONNECTION_OK) {
        if (error)
            *error = fmt::format("cannot reach the code database {}: {}", Redact(m_url),
                                 conn ? Message(conn) : "out of memory");
        PQfinish(conn);
        return nullptr;
    }
    // A row another server holds is waited for briefly; no statement runs away.
    const std::string settings =
        fmt::format("SET lock_timeout = {}; SET statement_timeout = 5000; SET client_min_messages = warning",
                    m_lockWaitMs);
    Result r(PQexec(conn, settings.c_str()));
    if (!r.Ok()) {
        if (error) *error = fmt::format("the code database {}: {}", Redact(m_url), Message(conn));
        PQfinish(conn);
        return nullptr;
    }
    return conn;
}

// Hands out the idle connection returned last, without testing it. The lock is released before
// Connect, which can take seconds, so that others can still take and return connections meanwhile.
PGconn* PostgresCodeStore::Take(std::string* error) const {
    {
        std::lock_guard lock(m_mutex);
        if (!m_idle.empty()) {
            PGconn* conn = m_idle.back();
            m_idle.pop_back();
            return conn;
        }
        // For one second after a failed attempt, callers are turned away at once instead of each
        // waiting out the connect timeout.
        if (std::chrono::steady_clock::now() < m_retryAfter) {
            if (error) *error = "the code database " + Redact(m_url) + " is unreachable; retrying";
            return nullptr;
        }
    }
    PGconn* conn = Connect(error);
    if (!conn) {
        std::lock_guard lock(m_mutex);
        m_retryAfter = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    }
    return conn;
}

// A connection still inside a transaction is closed, which makes the database roll it back; kept,
// it would pass its open transaction and locks on to the next taker.
void PostgresCodeStore::Give(PGconn* conn) const {
    if (!conn) return;
    if (Broken(conn) || PQtransactionStatus(conn) != PQTRANS_IDLE) {
        PQfinish(conn);
        return;
    }
    std::lock_guard lock(m_mutex);
    m_idle.push_back(conn);
}

// Connects directly instead of through Take, so a database that cannot be reached fails here with
// its reason. The connection that ran the migration becomes the first idle one.
std::unique_ptr<PostgresCodeStore> PostgresCodeStore::Open(const std::string& url, std::string* error) {
    std::unique_ptr<PostgresCodeStore> store(new PostgresCodeStore(url));
    PGconn* conn = store->Connect(error);
    if (!conn) return nullptr;
    std::string why;
    if (!store->Migrate(conn, &why)) {
        if (error) *error = fmt::format("the code database {}: {}", Redact(url), why);
        PQfinish(conn);
        return nullptr;
    }
    store->Give(conn);
    return store;
}

PostgresCodeStore::~PostgresCodeStore() {
    for (PGconn* conn : m_idle)
        PQfinish(conn);
}

// One transaction holds the lock and all steps, so a failure leaves the tables as they were. The
// lock ends with the transaction; a second server then reads the version the first one wrote and
// skips the steps. A database at version 1 keeps its codes and gains redemptions and
// request_counts.
bool PostgresCodeStore::Migrate(PGconn* conn, std::string* error) {
    auto exec = [&](const char* sql) {
        Result r(PQexec(conn, sql));
        if (!r.Ok() && error) *error = Message(conn);
        return r.Ok();
    };
    auto fail = [&] {
        Result r(PQexec(conn, "ROLLBACK"));
        return false;
    };
    if (!exec("BEGIN")) return false;
    if (!exec(kMigrationLock) ||
        !exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)"))
        return fail();
    int version = 0;
    {
        Result r(PQexec(conn, "SELECT coalesce(max(version), 0) FROM schema_version"));
        if (!r.Ok() || r.Rows() != 1) return fail();
        version = std::stoi(r.Text(0, 0));
    }
    if (version > kSchemaVersion) {
        if (error) *error = fmt::format("made by a newer server (schema version {})", version);
        return fail();
    }
    if (version < 1 &&
        !exec("CREATE TABLE IF NOT EXISTS codes (code TEXT PRIMARY KEY NOT NULL, rewards TEXT NOT "
              "NULL, max_uses INTEGER, uses INTEGER NOT NULL DEFAULT 0, expires TEXT)"))
        return fail();
    if (version < 2 && !exec("CREATE TABLE IF NOT EXISTS redemptions (id BIGSERIAL PRIMARY KEY, code TEXT "
                             "NOT NULL, client TEXT "
                             "NOT NULL, day TEXT NOT NULL); CREATE INDEX IF NOT EXISTS redemptions_code ON "
                             "redemptions (code)"))
        return fail();
    if (version < 3 &&
        !exec("CREATE TABLE IF NOT EXISTS request_counts (client TEXT NOT NULL, window_start BIGINT "
              "NOT NULL, count INTEGER NOT NULL, PRIMARY KEY (client, window_start))"))
        return fail();
    if (version != kSchemaVersion) {
        const std::string set =
            fmt::format("DELETE FROM schema_version; INSERT INTO schema_version VALUES ({})", kSchemaVersion);
        if (!exec(set.c_str())) return fail();
    }
    return exec("COMMIT") || fail();
}

void PostgresCodeStore::SetLockWait(int ms) {
    std::lock_guard lock(m_mutex);
    m_lockWaitMs = ms;
    const std::string set = fmt::format("SET lock_timeout = {}", ms);
    for (PGconn* conn : m_idle)
        Result(PQexec(conn, set.c_str()));
}

// 0 stands for a failed read as well as for an empty version table.
int PostgresCodeStore::SchemaVersion() const {
    PGconn* conn = Take(nullptr);
    if (!conn) return 0;
    int version = 0;
    {
        Result r(PQexec(conn, "SELECT coalesce(max(version), 0) FROM schema_version"));
        if (r.Ok() && r.Rows() == 1) version = std::stoi(r.Text(0, 0));
    }
    Give(conn);
    return version;
}

// An existing code gets new rewards, limit and expiry but keeps its uses: one used 5 times and put
// again with a limit of 3 is refused from then on.
bool PostgresCodeStore::Put(const std::string& key, const std::string& rewards, std::optional<int> maxUses,
                            const std::string& expires, std::string* error) {
    const Params params{key, rewards, maxUses ? std::optional(std::to_string(*maxUses)) : std::nullopt,
                        expires.empty() ? std::nullopt : std::optional(expires)};
    for (int attempt = 0; attempt < 2; ++attempt) {
        PGconn* conn = Take(error);
        if (!conn) return false;
        Result r(
            Run(conn,
                "INSERT INTO codes (code, rewards, max_uses, expires) VALUES ($1, $2, $3::integer, $4) "
                "ON CONFLICT (code) DO UPDATE SET rewards = EXCLUDED.rewards, max_uses = EXCLUDED.max_uses, "
                "expires = EXCLUDED.expires",
                params));
        const bool ok = r.Ok();
        // The state and the message are read before Give, which may close the connection and leave
        // conn dangling.
        const bool broken = Broken(conn);
        if (!ok && error) *error = Message(conn);
        Give(conn);
        if (ok || !broken) return ok;
    }
    return false;
}

bool PostgresCodeStore::Delete(const std::string& key, std::string* error) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        PGconn* conn = Take(error);
        if (!conn) return false;
        Result r(Run(conn, "DELETE FROM codes WHERE code = $1", {key}));
        const bool ok = r.Ok();
        const bool broken = Broken(conn);
        const bool found = ok && std::string(PQcmdTuples(r.res)) != "0";
        if (!ok && error) *error = Message(conn);
        Give(conn);
        if (ok || !broken) return found;
    }
    return false;
}

// Takes one use and records who took it in a single transaction, so neither is kept without the
// other. Serialization failures, deadlocks and a connection found dropped at BEGIN are tried
// again, up to five attempts in all; other failures answer Unavailable.
Redemption PostgresCodeStore::Redeem(const std::string& code, const DateTime& today,
                                     const std::string& client) {
    const std::string day = Day(today);
    Redemption unavailable;
    unavailable.outcome = Redemption::Outcome::Unavailable;
    for (int attempt = 0; attempt < kRetries; ++attempt) {
        PGconn* conn = Take(nullptr);
        if (!conn) return unavailable;
        auto rollback = [&] {
            Result r(PQexec(conn, "ROLLBACK"));
            Give(conn);
        };
        {
            Result begin(PQexec(conn, "BEGIN"));
            if (!begin.Ok()) {
                // A pooled connection the database dropped (a restart, say): nothing was done; a fresh
                // connection may try again.
                const bool broken = Broken(conn);
                Give(conn);
                if (broken) continue;
                return unavailable;
            }
        }
        // Test and count are one statement on a locked row. With max_uses 1 and uses 0, two
        // servers may arrive together: the first sets 1; the second waits, by default tests 1 < 1
        // on the new row and gets nothing back. A wait beyond the lock timeout is an error that is
        // not retried.
        Result update(Run(conn,
                          "UPDATE codes SET uses = uses + 1 WHERE code = $1 AND (max_uses IS NULL OR uses < "
                          "max_uses) AND (expires IS NULL OR expires >= $2) RETURNING rewards",
                          {code, day}));
        if (!update.Ok()) {
            const std::string state = update.State();
            rollback();
            if (Retryable(state)) continue;
            return unavailable;
        }
        // Unknown, used up and expired codes look alike here, and the caller is not told which. A
        // code whose expires equals today still passes the test above.
        if (update.Rows() == 0) {
            rollback();
            Redemption refused;
            refused.outcome = Redemption::Outcome::Refused;
            return refused;
        }
        Redemption granted;
        granted.outcome = Redemption::Outcome::Granted;
        granted.rewards = update.Text(0, 0);
        Result mark(Run(conn, "INSERT INTO redemptions (code, client, day) VALUES ($1, $2, $3)",
                        {code, client, day}));
        if (!mark.Ok()) {
            const std::string state = mark.State();
            rollback();
            if (Retryable(state)) continue;
            return unavailable;
        }
        Result commit(PQexec(conn, "COMMIT"));
        if (!commit.Ok()) {
            // A connection lost at this point gives no retryable state, and must not: the commit
            // may already have gone through, and another run would take a second use.
            const std::string state = commit.State();
            rollback();
            if (Retryable(state)) continue;
            return unavailable;
        }
        Give(conn);
        return granted;
    }
    return unavailable;
}

// Empty when the database cannot tell, which leaves the decision to the caller. The first request
// stores 1, so with limit 30 the 30th passes and the 31st gives false; refused requests are
// counted too.
std::optional<bool> PostgresCodeStore::CountRequest(const std::string& client, long long windowStart,
                                                    int limit) {
    PGconn* conn = Take(nullptr);
    if (!conn) return std::nullopt;
    const std::string start = std::to_string(windowStart);
    std::optional<bool> allowed;
    {
        // A count lost in a crash costs nothing: it need not wait for the disk.
        Result begin(PQexec(conn, "BEGIN; SET LOCAL synchronous_commit = off"));
        if (begin.Ok()) {
            Result count(
                Run(conn,
                    "INSERT INTO request_counts (client, window_start, count) VALUES ($1, $2::bigint, 1) "
                    "ON CONFLICT (client, window_start) DO UPDATE SET count = request_counts.count + 1 "
                    "RETURNING count",
                    {client, start}));
            if (count.Ok() && count.Rows() == 1) {
                Result commit(PQexec(conn, "COMMIT"));
                // Set only after the commit, so a count that was not kept is not given as an
                // answer.
                if (commit.Ok()) allowed = std::stol(count.Text(0, 0)) <= limit;
            }
            if (!allowed) Result(PQexec(conn, "ROLLBACK"));
        }
    }
    // Finished windows are dropped now and then, by whichever server comes by.
    if (allowed && ++m_counted % 1000 == 0)
        Result(Run(conn, "DELETE FROM request_counts WHERE window_start < $1::bigint", {start}));
    Give(conn);
    return allowed;
}

std::vector<CodeEntry> PostgresCodeStore::List(std::string* error) const {
    std::vector<CodeEntry> out;
    for (int attempt = 0; attempt < 2; ++attempt) {
        PGconn* conn = Take(error);
        if (!conn) return out;
        Result r(PQexec(conn, "SELECT code, rewards, max_uses, uses, coalesce(expires, '') FROM codes "
                              "ORDER BY code COLLATE \"C\""));
        const bool ok = r.Ok();
        const bool broken = Broken(conn);
        // Rows are added only after a success, so a second try cannot list a code twice.
        if (ok) {
            for (int i = 0; i < r.Rows(); ++i) {
                CodeEntry e{r.Text(i, 0), r.Text(i, 1), std::nullopt, std::stoi(r.Text(i, 3)), r.Text(i, 4)};
                if (!r.Null(i, 2)) e.maxUses = std::stoi(r.Text(i, 2));
                out.push_back(std::move(e));
            }
        } else if (error) {
            *error = Message(conn);
        }
        Give(conn);
        if (ok || !broken) return out;
    }
    return out;
}

// -1 means the count could not be read; 0 is a code with no redemptions.
long PostgresCodeStore::Redemptions(const std::string& code, std::string* error) const {
    PGconn* conn = Take(error);
    if (!conn) return -1;
    long count = -1;
    {
        Result r(Run(conn, "SELECT count(*) FROM redemptions WHERE code = $1", {code}));
        if (r.Ok() && r.Rows() == 1)
            count = std::stol(r.Text(0, 0));
        else if (error)
            *error = Message(conn);
    }
    Give(conn);
    return count;
}

} // namespace mew::server
