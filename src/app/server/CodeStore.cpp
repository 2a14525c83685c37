/*
 * Chooses the store behind a promo code database and holds the checks that stand in front of it.
 * Add normalizes the code, tests code, rewards, limit and date in that order, and passes the
 * values to the store's Put; the first failed test ends it with a reason. Remove only normalizes
 * before calling Delete. These functions keep no state of their own, so the same rules apply
 * whichever store was opened.
 */
#include "app/server/CodeStore.h"

#include "app/server/PostgresCodeStore.h"
#include "app/server/SqliteCodeStore.h"

#include <cctype>
#include <fmt/format.h>

namespace mew::server {

namespace {
// These are counts, not highest ids: skins run from 0 to 80 and faces from 0 to 42.
constexpr int kSkinCount = 81;
constexpr int kFaceCount = 43;
constexpr long kMaxCount = 1000000;

bool AllDigits(const std::string& s) {
    // Nine digits at most keep the callers' std::stol in range even with a 32-bit long, since
    // 999999999 is below 2147483647.
    if (s.empty() || s.size() > 9) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}
} // namespace

bool CodeStore::IsPostgresUrl(const std::string& database) {
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    return database.rfind("postgresql://", 0) == 0 || database.rfind("postgres://", 0) == 0;
}

std::unique_ptr<CodeStore> CodeStore::Open(const std::string& database, const std::filesystem::path& dataDir,
                                           std::string* error) {
    // A PostgreSQL store has no use for dataDir, so it is dropped here.
    if (IsPostgresUrl(database)) return PostgresCodeStore::Open(database, error);
    return SqliteCodeStore::Open(database.empty() ? std::filesystem::path() : std::filesystem::path(database),
                                 dataDir, error);
}

std::string CodeStore::Day(const DateTime& today) {
    // Zero padding gives a fixed width, so four-digit years sort as text in date order: 2024-03-07
    // comes before 2024-10-01.
    return fmt::format("{:04}-{:02}-{:02}", today.year, today.month, today.day);
}

std::string CodeStore::Normalize(const std::string& code) {
    std::string out = code;
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Lower case is refused, so callers run Normalize first, as Add does.
bool CodeStore::IsValidCode(const std::string& code) {
    if (code.empty() || code.size() > 32) return false;
    for (char c : code)
        if (!(std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) ||
              c == '-' || c == '_'))
            return false;
    return true;
}

bool CodeStore::IsValidRewardList(const std::string& rewards, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (rewards.empty()) return fail("the reward list is empty");
    if (rewards == "0") return fail("\"0\" is the answer for a refused code, not a reward list");
    size_t start = 0;
    // The bound includes size() so that a trailing "@" is seen: "c:100@" leaves start at 6,
    // yielding an empty entry that is refused as too short.
    while (start <= rewards.size()) {
        size_t end = rewards.find('@', start);
        if (end == std::string::npos) end = rewards.size();
        const std::string entry = rewards.substr(start, end - start);
        if (entry.size() < 3)
            return fail(fmt::format("entry \"{}\" is too short (expected e.g. c:100)", entry));
        const char kind = entry[0];
        const std::string payload = entry.substr(2);
        if (kind == 's' || kind == 'f') {
            const int limit = kind == 's' ? kSkinCount : kFaceCount;
            size_t p = 0;
            // Inclusive for the same reason: "s:3," ends in an empty id, which AllDigits refuses,
            // while "s:3,80" passes.
            while (p <= payload.size()) {
                size_t q = payload.find(',', p);
                if (q == std::string::npos) q = payload.size();
                const std::string id = payload.substr(p, q - p);
                if (!AllDigits(id) || std::stol(id) >= limit)
                    return fail(fmt::format("entry \"{}\": \"{}\" is not a {} id from 0 to {}", entry, id,
                                            kind == 's' ? "skin" : "face", limit - 1));
                p = q + 1;
            }
        } else if (kind == 'n' || kind == 'p' || kind == 'c' || kind == 't') {
            if (!AllDigits(payload) || std::stol(payload) > kMaxCount)
                return fail(
                    fmt::format("entry \"{}\": the count must be a whole number up to {}", entry, kMaxCount));
        } else {
            return fail(fmt::format("entry \"{}\": unknown kind '{}' (s, f, n, p, c or t)", entry, kind));
        }
        start = end + 1;
    }
    return true;
}

bool CodeStore::IsValidDate(const std::string& date) {
    // The length is tested before date[i] is read, so a short string is never indexed past its
    // end. Positions 4 and 7, the separators, are left to ParseIso.
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (date.size() != 10 || !std::isdigit(static_cast<unsigned char>(date[i]))) return false;
    return DateTime::ParseIso(date + "T00:00:00").has_value();
}

bool CodeStore::Add(const std::string& code, const std::string& rewards, std::string* error,
                    std::optional<int> maxUses, const std::string& expires) {
    const std::string key = Normalize(code);
    if (!IsValidCode(key)) {
        if (error) *error = "a code is 1 to 32 letters, digits, '-' or '_'";
        return false;
    }
    if (!IsValidRewardList(rewards, error)) return false;
    if (maxUses && *maxUses < 1) {
        if (error) *error = "the number of uses must be at least 1";
        return false;
    }
    if (!expires.empty() && !IsValidDate(expires)) {
        if (error) *error = "the last day must be a date written YYYY-MM-DD";
        return false;
    }
    return Put(key, rewards, maxUses, expires, error);
}

bool CodeStore::Remove(const std::string& code, std::string* error) {
    // Clearing first lets the caller tell an unknown code (false, empty error) from a store
    // failure.
    if (error) error->clear();
    return Delete(Normalize(code), error);
}

} // namespace mew::server
