#pragma once
// The codes in an SQLite file (WAL, so the command line can edit codes while servers run). A store
// that another program holds locked answers "unavailable" after a short wait instead of blocking.
#include "app/server/CodeStore.h"

#include <mutex>

struct sqlite3;

namespace mew::server {

class SqliteCodeStore final : public CodeStore {
public:
    // `file` empty: <dataDir>/codes.sqlite3 (the folder is made private when created).
    static std::unique_ptr<SqliteCodeStore> Open(const std::filesystem::path& file,
                                                 const std::filesystem::path& dataDir, std::string* error);
    ~SqliteCodeStore() override;

    Redemption Redeem(const std::string& code, const DateTime& today, const std::string& client) override;
    std::vector<CodeEntry> List(std::string* error = nullptr) const override;
    long Redemptions(const std::string& code, std::string* error = nullptr) const override;
    int SchemaVersion() const override;
    void SetLockWait(int ms) override;

protected:
    bool Put(const std::string& code, const std::string& rewards, std::optional<int> maxUses,
             const std::string& expires, std::string* error) override;
    bool Delete(const std::string& code, std::string* error) override;

private:
    explicit SqliteCodeStore(sqlite3* db) : m_db(db) {}
    bool Migrate(std::string* error);
    sqlite3* m_db;
    mutable std::mutex m_mutex;
};

} // namespace mew::server
