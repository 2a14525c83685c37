#pragma once
// The persistent key-value store behind the game's lasting state: integers, floats and texts by key,
// kept in one SQLite file "<data-dir>/prefs.sqlite3".
//
// Reads are served from an in-memory map. A write updates the map at once and goes into an open
// database transaction; Save() commits that transaction, so a crash loses at most what was written
// since the last Save(). Closing the store (destructor or Close()) commits what is pending.
//
// A damaged database is moved aside (never deleted), logged as an error, and a fresh one is
// started. When no file can be used at all the store keeps working in memory only, so the game runs.
// Lives as long as the application; main-thread only.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace mew {

enum class PrefType { Int, Float, Text };

struct PrefValue {
    std::variant<int32_t, float, std::string> data;

    PrefType Type() const { return static_cast<PrefType>(data.index()); }
    // "int", "float" or "text": the names the database and the automation protocol use.
    const char* TypeName() const;
    bool operator==(const PrefValue&) const = default;
};

class PreferenceStore {
public:
    static constexpr const char* kFileName = "prefs.sqlite3";

    // Opens (or creates) "<dataDir>/prefs.sqlite3"; an empty path gives a store that lives in memory only.
    explicit PreferenceStore(const std::filesystem::path& dataDir);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // $XDG_DATA_HOME/mewstack, else ~/.local/share/mewstack.
    static std::filesystem::path DefaultDataDir();

    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    void SetInt(std::string_view key, int32_t value);
    // NaN cannot be kept by the database, so such a write is refused with a warning.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Commits every write since the last save. False (and logged) when the database refused it; the
    // writes stay in memory and the next Save() tries again.
    bool Save();
    // Commits and closes the database; the store then keeps working in memory only.
    void Close();

    // While saves are held, Save() commits nothing (it answers true), so a run of writes that each
    // save lands in the database as one transaction; ReleaseSaves() commits it (Save()'s answer).
    // A crash in between leaves the database as it was before the hold.
    void HoldSaves() { ++m_holds; }
    bool ReleaseSaves();

    // Every entry, sorted by key.
    const std::map<std::string, PrefValue, std::less<>>& Entries() const { return m_values; }

    // True while the values are backed by a database file.
    bool IsPersistent() const { return m_db != nullptr; }
    bool HasUnsavedChanges() const { return m_inTransaction || m_resyncNeeded; }
    const std::filesystem::path& DatabasePath() const { return m_path; }
    // Where a damaged database was moved at start-up; empty when none was.
    const std::filesystem::path& MovedAsidePath() const { return m_movedAside; }

private:
    enum class OpenResult { Ok, Damaged, Unavailable };

    void Open();
    OpenResult TryOpen(std::string& reason);
    bool LoadAll(std::string& reason);
    bool MoveAside(std::string& reason);
    void CloseDatabase();
    void Put(std::string_view key, PrefValue value);
    bool WriteRow(std::string_view key, const PrefValue& value);
    bool EnsureTransaction();
    bool Exec(const char* sql);
    void MarkWriteFailed(const char* what);

    std::filesystem::path m_path;
    std::filesystem::path m_movedAside;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    sqlite3_stmt* m_delete = nullptr;
    bool m_inTransaction = false;
    int m_holds = 0;
    // A write reached the map but not the database: the next Save() rewrites the table from the map.
    bool m_resyncNeeded = false;
    // Set while writes or saves fail, so a full disk logs once rather than on every write.
    bool m_failing = false;
    std::map<std::string, PrefValue, std::less<>> m_values;
};

} // namespace mew
