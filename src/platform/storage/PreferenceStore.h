#pragma once
// The persistent key-value store behind the game's lasting state: integers, floats and texts by key,
// kept in one SQLite file "<data-dir>/prefs.sqlite3".
//
// Reads are served from an in-memory map. A write updates the map at once and marks its key; Save()
// writes the marked keys, and only those, in one short transaction, so no write transaction stays open
// between saves and a crash loses at most what was written since the last Save(). A failed save keeps
// the marks and is retried whole at the next one. Closing the store (destructor or Close()) saves.
//
// One game per data folder: the store holds a lock file while it lives. A second store on the same
// folder, a read-only folder or a full disk still read the saved progress (the file is opened read-only)
// and play on without saving, saying so once in the log.
//
// A damaged database is moved aside (never deleted), logged as an error, and a fresh one is started;
// when the file itself is sound but its layout or some rows are not, the rows that fit are carried
// over into the fresh file. When no file can be used at all the store keeps working in memory only.
// Lives as long as the application; main-thread only.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace mew {

enum class PrefType { Int, Float, Text };

// How the platform keeps the store's file. The desktop uses SQLite's write-ahead log; a browser's
// filesystem has no shared memory between tabs, so the page uses a rollback journal ("delete"), and
// copies the files to its persistent storage after every commit (`afterCommit`).
struct PreferenceStoreEnvironment {
    std::string journalMode = "wal";
    std::function<void()> afterCommit;
};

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

    // Applies to stores opened afterwards (set once at start-up, before the store opens).
    static void SetEnvironment(PreferenceStoreEnvironment environment);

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

    // Writes every key changed since the last save. False (and logged once) when the database refused
    // it, or when this store does not save at all; the changes stay in memory and the next Save() retries.
    bool Save();
    // Commits and closes the database; the store then keeps working in memory only.
    void Close();

    // Holds the store's saves while it lives, so an action that changes several values (a purchase
    // and its price, a prize and its cooldown) commits them together when it goes out of scope, or
    // at Commit(). While saves are held, Save() commits nothing (it answers true); batches nest, and
    // the outermost one commits. A kill before then loses the whole action, never part of it.
    class Batch {
    public:
        explicit Batch(PreferenceStore& store) : m_store(&store) { m_store->HoldSaves(); }
        ~Batch() {
            if (m_store) m_store->ReleaseSaves();
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        // Commits now; Save()'s answer (true too while an outer batch still holds the saves).
        bool Commit() {
            PreferenceStore* store = m_store;
            m_store = nullptr;
            return store ? store->ReleaseSaves() : true;
        }

    private:
        PreferenceStore* m_store;
    };

    // Called after every commit that reached the database (tests and the kill loop watch the file
    // between the commits of an action).
    void SetCommitHook(std::function<void()> hook) { m_commitHook = std::move(hook); }

    // Every entry, sorted by key.
    const std::map<std::string, PrefValue, std::less<>>& Entries() const { return m_values; }

    // True while the values are backed by a database file that saves reach.
    bool IsPersistent() const { return m_db != nullptr; }
    // True when the saved progress was read from the file but nothing will be written back to it.
    bool IsReadOnly() const { return m_readOnly; }
    // Why progress is not being saved (another game, a read-only folder…); empty while it is.
    const std::string& NotSavingReason() const { return m_notSaving; }
    // True when another store (another game) held the data folder's lock when this one opened.
    bool LockedByAnother() const { return m_lockedByAnother; }
    bool HasUnsavedChanges() const { return m_clearAll || !m_dirty.empty(); }
    const std::filesystem::path& DatabasePath() const { return m_path; }
    // Where a damaged database was moved at start-up; empty when none was.
    const std::filesystem::path& MovedAsidePath() const { return m_movedAside; }

private:
    enum class OpenResult { Ok, Damaged, Unavailable };

    // What a Batch does: ReleaseSaves() commits once the last hold goes (Save()'s answer).
    void HoldSaves() { ++m_holds; }
    bool ReleaseSaves();
    using ValueMap = std::map<std::string, PrefValue, std::less<>>;

    void Open();
    OpenResult TryOpen(std::string& reason, ValueMap* salvage);
    bool LockFolder(std::string& reason);
    void OpenReadOnly(const std::string& why);
    void MemoryOnly(const std::string& why);
    bool MoveAside(std::string& reason);
    void CloseDatabase();
    void Put(std::string_view key, PrefValue value);
    void Mark(std::string_view key);
    bool WriteRow(std::string_view key, const PrefValue& value);
    bool DeleteRow(std::string_view key);
    bool Exec(const char* sql);

    std::filesystem::path m_path;
    std::filesystem::path m_movedAside;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    sqlite3_stmt* m_delete = nullptr;
    int m_lockFd = -1;
    int m_holds = 0;
    bool m_readOnly = false;
    bool m_lockedByAnother = false;
    std::string m_notSaving;
    // Keys written or deleted since the last successful save; DeleteAll() empties the table first.
    std::set<std::string, std::less<>> m_dirty;
    bool m_clearAll = false;
    // Set while saves fail, so a full disk logs once rather than on every save.
    bool m_failing = false;
    ValueMap m_values;
    std::function<void()> m_commitHook;
};

} // namespace mew
