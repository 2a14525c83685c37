#pragma once
// The reference server's promo codes: one SQLite table, code -> "@"-separated reward list, with an
// optional number of uses and a last day. A redemption is one conditional UPDATE, so however many
// servers or threads redeem at once, a code with N uses is granted exactly N times.
// Opened per process; SQLite's own locking lets the command line edit codes while a server runs.
#include "platform/core/DateTime.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;

namespace mew::server {

struct CodeEntry {
    std::string code, rewards;
    std::optional<int> maxUses; // none: unlimited
    int uses = 0;
    std::string expires; // "YYYY-MM-DD", the last day it works; empty: never expires
};

class CodeStore {
public:
    // Opens (creating when needed) <dataDir>/codes.sqlite3. Null and `error` set on failure.
    static std::unique_ptr<CodeStore> Open(const std::filesystem::path& dataDir, std::string* error);
    ~CodeStore();

    // Adds or replaces (a replaced code keeps the count of its past uses). False with `error` set when
    // the code, the list, the limit or the date is not acceptable.
    bool Add(const std::string& code, const std::string& rewards, std::string* error,
             std::optional<int> maxUses = std::nullopt, const std::string& expires = {});
    bool Remove(const std::string& code);
    // Takes one use of a code that is known, has uses left and has not expired on `today`, and returns
    // its rewards; nothing otherwise.
    std::optional<std::string> Redeem(const std::string& code, const DateTime& today);
    std::vector<CodeEntry> List() const;

    // "YYYY-MM-DD" naming a real day.
    static bool IsValidDate(const std::string& date);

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
