/*
 * Keeps promo codes in a SQLite table and gives out their rewards, counting each use. Open creates
 * or upgrades the table and returns the object that owns the connection; Add checks its input
 * before it writes, and Redeem takes a use inside a transaction. Add, Remove, Redeem and List hold
 * m_mutex while they use the connection, because threads sharing the store also share its one
 * transaction. Add and Remove fold the code to upper case themselves, while Redeem matches it as
 * given.
 */
#include "app/server/CodeStore.h"

#include "platform/storage/PrivateFolder.h"

#include <sqlite3.h>

#include <cctype>
#include <fmt/format.h>

namespace mew::server {

namespace {
// Ids start at 0, so the highest accepted skin id is 80 and the highest face id 42.
constexpr int kSkinCount = 81;
constexpr int kFaceCount = 43;
constexpr long kMaxCount = 1000000;

// Finalizes on scope exit.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    // A failed prepare leaves stmt null, which the bool conversion reports and sqlite3_finalize
    // accepts.
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
    ~Statement() { sqlite3_finalize(stmt); }
    explicit operator bool() const { return stmt != nullptr; }
};

// At most nine digits, so std::stol cannot overflow even a 32-bit long: 999999999 still fits. The
// empty string is refused because stol would throw on it.
bool AllDigits(const std::string& s) {
    if (s.empty() || s.size() > 9) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}
} // namespace

std::unique_ptr<CodeStore> CodeStore::Open(const std::filesystem::path& dataDir, std::string* error) {
    std::string folderError;
    if (!PrivateFolder::Create(dataDir, &folderError)) {
        if (error) *error = "cannot create the data folder " + folderError;
        return nullptr;
    }
    const std::filesystem::path file = dataDir / "codes.sqlite3";
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite usually leaves a handle even when opening fails. It carries the message and still
        // has to be closed, in that order.
        if (error)
            *error = fmt::format("{}: cannot open the code database: {}", file.string(), sqlite3_errmsg(db));
        sqlite3_close(db);
        return nullptr;
    }
    // When another process holds the write lock, statements retry for up to 2 seconds before they
    // fail as busy.
    sqlite3_busy_timeout(db, 2000);
    char* message = nullptr;
    const char* schema =
        "PRAGMA journal_mode=WAL;"
        "CREATE TABLE IF NOT EXISTS codes (code TEXT PRIMARY KEY NOT NULL, rewards TEXT NOT NULL);";
    bool ok = sqlite3_exec(db, schema, nullptr, nullptr, &message) == SQLITE_OK;
    // Files from before codes had limits get the new columns; their codes stay unlimited.
    const char* columns[][2] = {{"max_uses", "ALTER TABLE codes ADD COLUMN max_uses INTEGER"},
                                {"uses", "ALTER TABLE codes ADD COLUMN uses INTEGER NOT NULL DEFAULT 0"},
                                {"expires", "ALTER TABLE codes ADD COLUMN expires TEXT"}};
    // A column is added when the table does not list it yet, so opening an upgraded file again
    // changes nothing. New files take the same path, as the CREATE above makes just the first two
    // columns.
    for (const auto& [name, alter] : columns) {
        if (!ok) break;
        Statement has(db, "SELECT count(*) FROM pragma_table_info('codes') WHERE name = ?1");
        sqlite3_bind_text(has.stmt, 1, name, -1, SQLITE_STATIC);
        if (has && sqlite3_step(has.stmt) == SQLITE_ROW && sqlite3_column_int(has.stmt, 0) == 0)
            ok = sqlite3_exec(db, alter, nullptr, nullptr, &message) == SQLITE_OK;
    }
    if (!ok) {
        if (error)
            *error = fmt::format("{}: not a usable code database: {}", file.string(), message ? message : "");
        sqlite3_free(message);
        sqlite3_close(db);
        return nullptr;
    }
    return std::unique_ptr<CodeStore>(new CodeStore(db));
}

CodeStore::~CodeStore() {
    // sqlite3_close refuses while statements are open; the methods keep theirs in local Statement
    // objects, so none is left by now.
    sqlite3_close(m_db);
}

std::string CodeStore::Normalize(const std::string& code) {
    std::string out = code;
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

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
    // The bound is <= so that a trailing '@' is seen: "c:100@" has size 6, the second round starts
    // at 6 and finds an empty entry, which is refused. After the last entry start becomes size + 1
    // and the loop ends.
    while (start <= rewards.size()) {
        size_t end = rewards.find('@', start);
        if (end == std::string::npos) end = rewards.size();
        const std::string entry = rewards.substr(start, end - start);
        // Three characters are the kind, its separator and at least one of payload, so entry[0]
        // and substr(2) below stay in range.
        if (entry.size() < 3)
            return fail(fmt::format("entry \"{}\" is too short (expected e.g. c:100)", entry));
        const char kind = entry[0];
        const std::string payload = entry.substr(2);
        if (kind == 's' || kind == 'f') {
            const int limit = kind == 's' ? kSkinCount : kFaceCount;
            size_t p = 0;
            // Same splitting as the outer loop, by commas: "s:3,80" passes, "s:81" is over the
            // limit, and "s:3," fails on the empty id after the comma.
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
    // end. ParseIso alone would not pin down this fixed layout here; it decides whether the day
    // exists.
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
    std::lock_guard lock(m_mutex);
    // The update leaves uses alone, so past uses count against the new limit: a code used 5 times
    // and replaced with a limit of 8 has 3 left, and with a limit of 5 it is used up.
    Statement st(m_db,
                 "INSERT INTO codes (code, rewards, max_uses, expires) VALUES (?1, ?2, ?3, ?4) "
                 "ON CONFLICT(code) DO UPDATE SET rewards = excluded.rewards, max_uses = excluded.max_uses, "
                 "expires = excluded.expires");
    if (!st) {
        if (error) *error = sqlite3_errmsg(m_db);
        return false;
    }
    sqlite3_bind_text(st.stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st.stmt, 2, rewards.c_str(), -1, SQLITE_TRANSIENT);
    // A parameter that is not bound is NULL in SQLite, and Redeem reads NULL as unlimited here and
    // as never expiring for the date below.
    if (maxUses) sqlite3_bind_int(st.stmt, 3, *maxUses);
    if (!expires.empty()) sqlite3_bind_text(st.stmt, 4, expires.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(st.stmt) != SQLITE_DONE) {
        if (error) *error = sqlite3_errmsg(m_db);
        return false;
    }
    return true;
}

bool CodeStore::Remove(const std::string& code) {
    std::lock_guard lock(m_mutex);
    Statement st(m_db, "DELETE FROM codes WHERE code = ?1");
    if (!st) return false;
    const std::string key = Normalize(code);
    sqlite3_bind_text(st.stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    // The change count belongs to the connection's latest statement, so it is read under the same
    // lock. Zero means that the code was not in the table, and the answer is false.
    return sqlite3_step(st.stmt) == SQLITE_DONE && sqlite3_changes(m_db) > 0;
}

std::optional<std::string> CodeStore::Redeem(const std::string& code, const DateTime& today) {
    // Zero-padded year-month-day text sorts in date order, so SQL can compare it as a string:
    // "2025-03-09" is before "2025-03-10". A code still works on its last day, as the test is >=.
    const std::string day = fmt::format("{:04}-{:02}-{:02}", today.year, today.month, today.day);
    std::lock_guard lock(m_mutex);
    // The write lock is taken first (waiting on other servers through the busy timeout), so the
    // condition is read from the newest state; the check and the count are one statement under it.
    if (sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return std::nullopt;
    std::optional<std::string> rewards;
    {
        // An unknown, used-up or expired code matches no row, so the three cases look the same to
        // the caller. With max_uses 2, uses goes from 0 to 1 to 2 and the third call finds
        // nothing.
        Statement st(m_db, "UPDATE codes SET uses = uses + 1 WHERE code = ?1 "
                           "AND (max_uses IS NULL OR uses < max_uses) AND (expires IS NULL OR expires >= ?2) "
                           "RETURNING rewards");
        if (st) {
            // Bound with its length, so a zero byte inside the code is compared too and does not
            // cut it short.
            sqlite3_bind_text(st.stmt, 1, code.data(), static_cast<int>(code.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(st.stmt, 2, day.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st.stmt) == SQLITE_ROW) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st.stmt, 0));
                rewards = std::string(text ? text : "");
                // The row arrives before the statement has finished. Rewards count only once it
                // reports done; otherwise they are dropped and the use is rolled back.
                if (sqlite3_step(st.stmt) != SQLITE_DONE) rewards.reset();
            }
        }
    }
    // The block above has finalized the statement by now, so none is still running when the
    // transaction ends.
    if (sqlite3_exec(m_db, rewards ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) != SQLITE_OK) {
        // After a failed commit the connection may still be inside the transaction, and the next
        // BEGIN would then fail. The use was not stored, so no rewards are returned.
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        return std::nullopt;
    }
    return rewards;
}

std::vector<CodeEntry> CodeStore::List() const {
    std::lock_guard lock(m_mutex);
    std::vector<CodeEntry> out;
    Statement st(m_db, "SELECT code, rewards, max_uses, uses, expires FROM codes ORDER BY code");
    if (!st) return out;
    while (sqlite3_step(st.stmt) == SQLITE_ROW) {
        auto col = [&](int i) {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st.stmt, i));
            return std::string(t ? t : "");
        };
        CodeEntry e{col(0), col(1), std::nullopt, sqlite3_column_int(st.stmt, 3), col(4)};
        // sqlite3_column_int gives 0 for NULL, which would read as a limit of zero, so the type is
        // checked first. A NULL date needs no such test, since col turns it into the empty string
        // that means no last day.
        if (sqlite3_column_type(st.stmt, 2) != SQLITE_NULL) e.maxUses = sqlite3_column_int(st.stmt, 2);
        out.push_back(std::move(e));
    }
    return out;
}

} // namespace mew::server
