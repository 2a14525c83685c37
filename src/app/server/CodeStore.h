#pragma once
// The reference server's promo codes, behind one interface with two stores: an SQLite file in the data
// folder (the default, nothing to set up) and PostgreSQL (`postgresql://…`), for several servers on
// one database. Both hold the same tables under the same schema versions: the codes (code -> "@"-
// separated reward list, an optional number of uses and a last day) and one row per redemption (code,
// client address, day), and PostgreSQL also the code requests per client and window, so the rate limit
// holds across servers. A redemption is one transaction: the conditional update of the uses left and
// the redemption's row, so however many servers or threads redeem at once, a code with N uses is
// granted exactly N times, and a failure grants nothing.
#include "platform/core/DateTime.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mew::server {

struct CodeEntry {
    std::string code, rewards;
    std::optional<int> maxUses; // none: unlimited
    int uses = 0;
    std::string expires; // "YYYY-MM-DD", the last day it works; empty: never expires
};

struct Redemption {
    enum class Outcome {
        Granted,    // `rewards` holds the list
        Refused,    // unknown, used up or expired: the answer "0"
        Unavailable // the store could not say (locked, unreachable): nothing was granted; try later
    };
    Outcome outcome = Outcome::Refused;
    std::string rewards;
};

class CodeStore {
public:
    // The schema version the stores migrate to; kept in the table `schema_version`.
    static constexpr int kSchemaVersion = 3;

    // `database` empty or a file path: SQLite (empty: <dataDir>/codes.sqlite3); "postgresql://…" or
    // "postgres://…": PostgreSQL. Creates or migrates the tables. Null and `error` set on failure.
    static std::unique_ptr<CodeStore> Open(const std::string& database, const std::filesystem::path& dataDir,
                                           std::string* error);
    // The SQLite file in `dataDir`.
    static std::unique_ptr<CodeStore> Open(const std::filesystem::path& dataDir, std::string* error) {
        return Open(std::string(), dataDir, error);
    }
    static bool IsPostgresUrl(const std::string& database);

    virtual ~CodeStore() = default;

    // Adds or replaces (a replaced code keeps the count of its past uses). False with `error` set when
    // the code, the list, the limit or the date is not acceptable, or the store failed.
    bool Add(const std::string& code, const std::string& rewards, std::string* error,
             std::optional<int> maxUses = std::nullopt, const std::string& expires = {});
    // False when there was no such code; `error` (when given) is set only when the store failed.
    bool Remove(const std::string& code, std::string* error = nullptr);
    // Takes one use of a code that is known, has uses left and has not expired on `today`, and records
    // it for `client`; the code must be normalized.
    virtual Redemption Redeem(const std::string& code, const DateTime& today, const std::string& client) = 0;
    // Empty with `error` set when the store failed.
    virtual std::vector<CodeEntry> List(std::string* error = nullptr) const = 0;
    // Redemptions recorded for a code (for the admin and the tests).
    virtual long Redemptions(const std::string& code, std::string* error = nullptr) const = 0;
    // The version in `schema_version`.
    virtual int SchemaVersion() const = 0;
    // How long a redemption waits for a lock another writer holds before it is "unavailable".
    virtual void SetLockWait(int ms) = 0;
    // Counts one code request of `client` in the window starting at `windowStart` (seconds since the
    // epoch) and tells whether it is within `limit`, for every server on this store at once. Nothing
    // when the store keeps no counts, or could not count: the server then counts in its own memory.
    virtual std::optional<bool> CountRequest(const std::string& client, long long windowStart, int limit) {
        return std::nullopt;
    }

    // "YYYY-MM-DD" naming a real day.
    static bool IsValidDate(const std::string& date);
    // Codes are upper case letters, digits, "-" and "_", 1 to 32 characters (the game upper-cases input).
    static std::string Normalize(const std::string& code);
    static bool IsValidCode(const std::string& code);
    // Entries "k:payload" joined by "@": s/f with comma-separated skin/face ids, n/p/c/t with a count.
    static bool IsValidRewardList(const std::string& rewards, std::string* error);
    static std::string Day(const DateTime& today);

protected:
    // The checked values: the code normalized, the limit and the date valid.
    virtual bool Put(const std::string& code, const std::string& rewards, std::optional<int> maxUses,
                     const std::string& expires, std::string* error) = 0;
    virtual bool Delete(const std::string& code, std::string* error) = 0;
};

} // namespace mew::server
