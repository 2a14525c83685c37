#pragma once
// The codes in PostgreSQL, through libpq, for several servers on one database. Each request takes a
// connection from a small pool (one per store thread at most); a connection that breaks is dropped
// and a new one is made on a later request, at most once a second while the database stays away, so
// a lost database costs "unavailable" answers at once, not waits, and the store comes back by itself.
// Redemptions run under READ COMMITTED: a concurrent update of the same code waits for the row's lock
// and re-checks the uses left against the committed count; serialization failures and deadlocks are
// retried.
#include "app/server/CodeStore.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <vector>

typedef struct pg_conn PGconn;

namespace mew::server {

class PostgresCodeStore final : public CodeStore {
public:
    // Connects, and creates or migrates the tables (one server at a time, under an advisory lock).
    static std::unique_ptr<PostgresCodeStore> Open(const std::string& url, std::string* error);
    ~PostgresCodeStore() override;

    Redemption Redeem(const std::string& code, const DateTime& today, const std::string& client) override;
    std::vector<CodeEntry> List(std::string* error = nullptr) const override;
    long Redemptions(const std::string& code, std::string* error = nullptr) const override;
    int SchemaVersion() const override;
    void SetLockWait(int ms) override;
    std::optional<bool> CountRequest(const std::string& client, long long windowStart, int limit) override;

    // The address with its password, if any, left out (for messages and logs).
    static std::string Redact(const std::string& url);

protected:
    bool Put(const std::string& code, const std::string& rewards, std::optional<int> maxUses,
             const std::string& expires, std::string* error) override;
    bool Delete(const std::string& code, std::string* error) override;

private:
    explicit PostgresCodeStore(std::string url) : m_url(std::move(url)) {}
    // A connection from the pool, or a new one; null with `error` while the database is away.
    PGconn* Take(std::string* error) const;
    // Back to the pool, or closed when it broke.
    void Give(PGconn* conn) const;
    PGconn* Connect(std::string* error) const;
    bool Migrate(PGconn* conn, std::string* error);

    std::string m_url;
    mutable std::mutex m_mutex;
    mutable std::vector<PGconn*> m_idle;
    mutable std::chrono::steady_clock::time_point m_retryAfter{};
    int m_lockWaitMs = 250;
    std::atomic<unsigned> m_counted{0};
};

} // namespace mew::server
