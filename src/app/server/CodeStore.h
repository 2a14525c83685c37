#pragma once
// The reference server's promo codes: one SQLite table, code -> "@"-separated reward list.
// Opened per process; SQLite's own locking lets the command line edit codes while a server runs.
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;

namespace mew::server {

class CodeStore {
public:
    // Opens (creating when needed) <dataDir>/codes.sqlite3. Null and `error` set on failure.
    static std::unique_ptr<CodeStore> Open(const std::filesystem::path& dataDir, std::string* error);
    ~CodeStore();

    // Adds or replaces. False with `error` set when the code or the list is not acceptable.
    bool Add(const std::string& code, const std::string& rewards, std::string* error);
    bool Remove(const std::string& code);
    std::optional<std::string> Find(const std::string& code) const;
    std::vector<std::pair<std::string, std::string>> List() const;

    // Codes are upper case letters, digits, "-" and "_", 1 to 32 characters (the game upper-cases input).
    static std::string Normalize(const std::string& code);
    static bool IsValidCode(const std::string& code);
    // Entries "k:payload" joined by "@": s/f with comma-separated skin/face ids, n/p/c/t with a count.
    static bool IsValidRewardList(const std::string& rewards, std::string* error);

private:
    explicit CodeStore(sqlite3* db) : m_db(db) {}
    sqlite3* m_db;
    mutable std::mutex m_mutex;
};

} // namespace mew::server
