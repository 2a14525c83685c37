/*
 * Runs PreferenceStore on real SQLite files in temporary folders, covering types, commits, killed
 * writers, damaged files, a second opener and places that cannot be written. A test usually writes
 * through one store and then checks the result by reopening the folder or by asking a separate
 * connection, which sees only committed rows. LogCapture counts what the player would be told.
 * Where a test must kill the writer or change its user, limits or SQLite setup, that part runs in
 * a forked child, and the parent judges the outcome from its exit status and the files left
 * behind.
 */
#include "platform/storage/PreferenceStore.h"
#include "platform/core/Log.h"
#include "unit/storage/StoreTestSupport.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <map>

using mew::LogCapture;
using mew::LogLevel;
using mew::PreferenceStore;
using mew::PrefType;
using storetest::CommittedValue;
using storetest::QueryText;
using storetest::TempDir;

namespace {

// Must match the file name the store itself uses: damaged files are planted at this path before a
// store opens the folder.
std::filesystem::path DbPath(const TempDir& dir) {
    return dir.path / "prefs.sqlite3";
}

// Reads raw bytes, so two results can be compared for an exact match; a file that cannot be opened
// gives an empty string.
std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

TEST(PreferenceStore, ValuesSurviveReopenWithTheirTypes) {
    TempDir dir;
    // The quotes would end an SQL literal early if the key were ever pasted into a statement
    // instead of bound to it.
    const std::string awkwardKey = "it's \"quoted\"; DROP TABLE prefs; --";
    const std::string unicodeText = "gato \xF0\x9F\x90\xB1 ñandú 100%";
    {
        PreferenceStore store(dir.path);
        ASSERT_TRUE(store.IsPersistent());
        // The lowest 32-bit int is written as a subtraction because 2147483648 does not fit an int
        // before the minus applies.
        store.SetInt("coins", -2147483647 - 1);
        store.SetInt("level", 2147483647);
        // 0.1f has no exact binary form, yet the check after the reopen is for equality, so the
        // file must give back the same float, not a rounded decimal.
        store.SetFloat("cooldown", 0.1f);
        store.SetString("empty", "");
        store.SetString(awkwardKey, unicodeText);
        // The explicit length keeps the embedded NUL; built from the bare literal the string would
        // end after "a".
        store.SetString("nul", std::string("a\0b", 3));
        EXPECT_TRUE(store.Save());
    }
    // The first store went out of scope above, so these values can only come from the file.
    PreferenceStore store(dir.path);
    EXPECT_EQ(store.GetInt("coins"), -2147483647 - 1);
    EXPECT_EQ(store.GetInt("level"), 2147483647);
    EXPECT_EQ(store.GetFloat("cooldown"), 0.1f);
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetString("empty", "fallback"), "");
    EXPECT_EQ(store.GetString(awkwardKey), unicodeText);
    EXPECT_EQ(store.GetString("nul"), std::string("a\0b", 3));
    EXPECT_EQ(store.Entries().size(), 6u);
    EXPECT_EQ(store.Entries().at("cooldown").Type(), PrefType::Float);
    EXPECT_STREQ(store.Entries().at("coins").TypeName(), "int");
    EXPECT_STREQ(store.Entries().at("empty").TypeName(), "text");

    // The file keeps the documented layout, journal mode and type names.
    const auto db = DbPath(dir);
    // SQLite keeps the text of the CREATE statement, so even a change of line breaks or
    // indentation in the store's schema fails here.
    EXPECT_EQ(QueryText(db, "SELECT sql FROM sqlite_master WHERE name = 'prefs'"),
              "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL,\n"
              "                    type TEXT NOT NULL CHECK (type IN ('int','float','text')),\n"
              "                    value NOT NULL)");
    // WAL mode is recorded in the database file, which is why a separate connection reports it
    // too.
    EXPECT_EQ(QueryText(db, "PRAGMA journal_mode"), "wal");
    // The inner query removes duplicates and sorts, so six rows (two int, one float, three text)
    // always join to the same string.
    EXPECT_EQ(
        QueryText(db, "SELECT group_concat(type, ',') FROM (SELECT DISTINCT type FROM prefs ORDER BY type)"),
        "float,int,text");
}

TEST(PreferenceStore, AnotherTypeOrAbsentKeyReadsTheDefault) {
    TempDir dir;
    PreferenceStore store(dir.path);
    store.SetInt("n", 7);
    store.SetFloat("f", 2.5f);
    store.SetString("s", "12");
    // Reads never convert: the stored 7 is an int, so asking for a float gives the caller's
    // default, -1.
    EXPECT_EQ(store.GetFloat("n", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("n", "dflt"), "dflt");
    EXPECT_EQ(store.GetInt("f", 3), 3);
    // Text that looks like a number is not parsed either: "12" read as an int gives 4, the
    // default.
    EXPECT_EQ(store.GetInt("s", 4), 4);
    EXPECT_EQ(store.GetInt("missing", 9), 9);
    EXPECT_EQ(store.GetString("missing", "x"), "x");
    EXPECT_TRUE(store.HasKey("s"));
    // Writing under another type replaces the value and its type.
    store.SetString("n", "seven");
    EXPECT_EQ(store.GetInt("n", 0), 0);
    EXPECT_EQ(store.GetString("n"), "seven");
}

TEST(PreferenceStore, OnlySaveCommitsAndClosingCommitsWhatIsPending) {
    TempDir dir;
    const auto db = DbPath(dir);
    // Held by pointer so the test can destroy the store at a chosen moment, before another one
    // opens the same folder.
    auto store = std::make_unique<PreferenceStore>(dir.path);
    store->SetInt("a", 1);
    EXPECT_EQ(store->GetInt("a"), 1); // the map sees it at once
    EXPECT_EQ(CommittedValue(db, "a"), std::nullopt);
    EXPECT_TRUE(store->HasUnsavedChanges());
    ASSERT_TRUE(store->Save());
    EXPECT_FALSE(store->HasUnsavedChanges());
    EXPECT_EQ(CommittedValue(db, "a"), "1");

    store->SetInt("a", 2);
    store->SetString("b", "pending");
    // The pending 2 is visible inside the store only; the file still has the 1 from the last save.
    EXPECT_EQ(CommittedValue(db, "a"), "1");
    // No Save comes before this, so the destructor alone must commit both the changed "a" and the
    // new "b".
    store.reset();
    PreferenceStore reopened(dir.path);
    EXPECT_EQ(reopened.GetInt("a"), 2);
    EXPECT_EQ(reopened.GetString("b"), "pending");
}

TEST(PreferenceStore, DeletesReachTheFile) {
    TempDir dir;
    {
        PreferenceStore store(dir.path);
        store.SetInt("keep", 1);
        store.SetInt("drop", 2);
        // Saving here makes "drop" a committed row, so the later delete has to remove it from the
        // file and not merely cancel a pending write.
        store.Save();
        store.DeleteKey("drop");
        store.DeleteKey("never-there");
        EXPECT_FALSE(store.HasKey("drop"));
        store.Save();
    }
    {
        PreferenceStore store(dir.path);
        EXPECT_TRUE(store.HasKey("keep"));
        EXPECT_FALSE(store.HasKey("drop"));
        // The clear and the write after it go out in one save, and their order matters: "keep"
        // must vanish while "after" survives.
        store.DeleteAll();
        EXPECT_TRUE(store.Entries().empty());
        store.SetInt("after", 3);
        store.Save();
    }
    PreferenceStore store(dir.path);
    ASSERT_EQ(store.Entries().size(), 1u);
    EXPECT_EQ(store.GetInt("after"), 3);
}

TEST(PreferenceStore, NanAndInfinitiesAreRefusedAndTheOldValueKept) {
    TempDir dir;
    LogCapture log;
    {
        PreferenceStore store(dir.path);
        store.SetFloat("cooldown", 5.0f);
        // SQLite stores a NaN as NULL, which the NOT NULL on the value column would reject at save
        // time, so the store has to refuse it at the setter.
        for (float bad : {std::nanf(""), INFINITY, -INFINITY})
            store.SetFloat("cooldown", bad);
        EXPECT_EQ(store.GetFloat("cooldown"), 5.0f);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "cooldown"));
        // A refused value leaves nothing behind that could make the save of the good 5.0 fail.
        EXPECT_TRUE(store.Save());
    }
    PreferenceStore reopened(dir.path);
    EXPECT_EQ(reopened.GetFloat("cooldown"), 5.0f);
}

// A process killed at any moment loses at most the writes after its last save, and leaves a sound file.
TEST(PreferenceStore, KilledWriterKeepsEveryCommittedValue) {
    TempDir dir;
    // The child sends the index of each finished save through this pipe, which tells the parent
    // what must be found in the file after the kill.
    int ack[2];
    ASSERT_EQ(pipe(ack), 0);
    // The parent has no store open at this point; an SQLite connection must not be carried across
    // a fork.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ack[0]);
        mew::Log::SetQuiet(true);
        PreferenceStore store(dir.path);
        for (int i = 0; i < 1000000; ++i) {
            store.SetInt("counter", i);
            // Length and letter follow from the index, so the parent can rebuild any entry without
            // being sent it: for 100, 100 % 97 + 1 = 4 letters and 'a' + 22 give "wwww".
            store.SetString("entry_" + std::to_string(i),
                            std::string(static_cast<size_t>(i % 97) + 1, 'a' + i % 26));
            store.SetFloat("half", static_cast<float>(i) * 0.5f);
            // Leaving by _exit keeps the child from returning into the test runner, and the
            // different codes show which step failed.
            if (!store.Save()) _exit(3);
            // Sent only after Save succeeded, so an index the parent reads is always a committed
            // one.
            if (write(ack[1], &i, sizeof i) != sizeof i) _exit(4);
            store.SetInt("counter", -1); // never committed: may be lost, must not leak into a later state
        }
        _exit(0);
    }
    // Without closing its own copy of the write end, the parent would wait forever in the draining
    // loop below, because the pipe would never report its end.
    close(ack[1]);
    int last = -1;
    // Stops once index 300 has arrived, or earlier if the child ended, so the kill lands at an
    // arbitrary point of a save cycle.
    for (int i = 0; last < 300 && read(ack[0], &i, sizeof i) == sizeof i;)
        last = i;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;
    // The child ran on between index 300 and the kill; its acknowledgements still in the pipe must
    // be counted, or the upper bound on the counter would be too low.
    for (int i = 0; read(ack[0], &i, sizeof i) == sizeof i;)
        last = i;
    close(ack[0]);
    ASSERT_GE(last, 300);

    EXPECT_EQ(QueryText(DbPath(dir), "PRAGMA integrity_check"), "ok");
    LogCapture log;
    PreferenceStore store(dir.path);
    // Whatever journal the killed writer left is part of a normal start: no error and nothing
    // moved aside.
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_TRUE(store.MovedAsidePath().empty());
    // The default -2 differs from the uncommitted marker -1, so a failure shows whether the key
    // was lost or a pending write leaked.
    const int counter = store.GetInt("counter", -2);
    // The save after the last acknowledgement may have landed too, nothing beyond it.
    ASSERT_GE(counter, last);
    ASSERT_LE(counter, last + 1);
    // Both keys were set before the same save and must agree: a counter of 301 goes with 150.5.
    EXPECT_EQ(store.GetFloat("half"), static_cast<float>(counter) * 0.5f);
    for (int i = 0; i <= counter; ++i)
        ASSERT_EQ(store.GetString("entry_" + std::to_string(i)),
                  std::string(static_cast<size_t>(i % 97) + 1, 'a' + i % 26))
            << "entry " << i;
    // An entry beyond the counter would mean that part of a save reached the file without the
    // rest.
    EXPECT_FALSE(store.HasKey("entry_" + std::to_string(counter + 1)));
}

// One kind of damage. The maker is a plain function pointer, so the lambdas given for it cannot
// capture anything; an empty `kept` means the fresh store must start with no entries.
struct DamagedFile {
    const char* name;
    void (*make)(const std::filesystem::path& db);
    // The entries that were sound and must reach the fresh file.
    std::map<std::string, mew::PrefValue> kept;
};

// GoogleTest finds this by argument lookup and prints the case by name instead of dumping the
// bytes of the struct.
void PrintTo(const DamagedFile& f, std::ostream* os) {
    *os << f.name;
}

// A database file holding `sql` (a table and its rows), made without the store.
void MakeWithSql(const std::filesystem::path& db, const char* sql) {
    sqlite3* conn = nullptr;
    sqlite3_open(db.c_str(), &conn);
    char* error = nullptr;
    // One call runs all the statements in the string, so a case can create its table, fill it and
    // add a trigger together.
    sqlite3_exec(conn, sql, nullptr, nullptr, &error);
    EXPECT_EQ(error, nullptr) << error;
    sqlite3_free(error);
    sqlite3_close(conn);
}

// The sound layout, so that in the cases built on it only what is appended, a trigger or bad
// values, makes the file damaged.
constexpr const char* kGoodTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('int','float','text')), value NOT NULL);";

class DamagedDatabase : public ::testing::TestWithParam<DamagedFile> {};

TEST_P(DamagedDatabase, IsMovedAsideAndAFreshStoreKeepsWhatWasSound) {
    TempDir dir;
    const auto db = DbPath(dir);
    GetParam().make(db);
    // Taken before the store opens the file, so the comparison further down catches any write to
    // it, even a switch of journal mode, which alters the header.
    const std::string original = ReadFile(db);

    LogCapture log;
    std::filesystem::path aside;
    {
        PreferenceStore store(dir.path);
        EXPECT_TRUE(store.IsPersistent());
        // Comparing the size catches rows that should have been dropped; the loop below only
        // proves that the sound ones are present.
        EXPECT_EQ(store.Entries().size(), GetParam().kept.size());
        for (const auto& [key, value] : GetParam().kept) {
            // Has to stop the test on failure, since at() on the next line throws for a missing
            // key.
            ASSERT_TRUE(store.HasKey(key)) << key;
            EXPECT_EQ(store.Entries().at(key), value) << key;
        }
        aside = store.MovedAsidePath();
        ASSERT_FALSE(aside.empty());
        EXPECT_TRUE(log.Contains(LogLevel::Error, aside.string()));
        EXPECT_EQ(aside.parent_path(), dir.path);
        // With a start position of 0, rfind can only match at the beginning, which makes this a
        // prefix test.
        EXPECT_EQ(aside.filename().string().rfind("prefs.sqlite3.corrupt-", 0), 0u) << aside;
        store.SetInt("saved", 42);
        EXPECT_TRUE(store.Save());
    }
    EXPECT_TRUE(ReadFile(aside) == original) << "the moved file must be kept byte for byte";
    // Drops the errors of the first opening, so that the count at the end speaks for the second
    // one alone.
    log.Clear();
    PreferenceStore store(dir.path);
    EXPECT_EQ(store.GetInt("saved"), 42);
    // The rescued entries plus "saved": the rescue must have been committed to the fresh file, not
    // just loaded into memory.
    EXPECT_EQ(store.Entries().size(), GetParam().kept.size() + 1);
    EXPECT_TRUE(store.MovedAsidePath().empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedDatabase,
    ::testing::Values(
        DamagedFile{"GarbageBytes",
                    [](const std::filesystem::path& db) {
                        std::ofstream out(db, std::ios::binary);
                        // A fixed formula gives the same bytes on each run, beginning 13, 151,
                        // which is not how an SQLite header starts. The largest product, 8191 *
                        // 7919, still fits an int.
                        for (int i = 0; i < 8192; ++i)
                            out.put(static_cast<char>((i * 7919 + 13) % 251));
                    },
                    {}},
        DamagedFile{"TruncatedDatabase",
                    [](const std::filesystem::path& db) {
                        {
                            // The inner scope closes the store before the file is cut, so the rows
                            // have been moved from the write-ahead log into the main file.
                            PreferenceStore store(db.parent_path());
                            // Two thousand values of 200 characters spread over many pages, so
                            // halving the file takes away pages its header still counts.
                            for (int i = 0; i < 2000; ++i)
                                store.SetString("key" + std::to_string(i), std::string(200, 'x'));
                            store.Save();
                        }
                        std::filesystem::resize_file(db, std::filesystem::file_size(db) / 2);
                    },
                    {}},
        DamagedFile{"ForeignTableLayout",
                    [](const std::filesystem::path& db) {
                        // The row resembles a saved int, but without the key, type and value
                        // columns nothing may be guessed from it, so no entry is kept.
                        MakeWithSql(db, "CREATE TABLE prefs (name TEXT, amount INTEGER);"
                                        "INSERT INTO prefs VALUES ('coins', 5);");
                    },
                    {}},
        // Without the NOT NULL a row may have no type at all.
        DamagedFile{"NullTypeRow",
                    [](const std::filesystem::path& db) {
                        // The row without a type is dropped and does not take its sound neighbour
                        // with it.
                        MakeWithSql(db,
                                    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT,"
                                    " value NOT NULL);"
                                    "INSERT INTO prefs VALUES ('coins', 'int', 7), ('broken', NULL, 'x');");
                    },
                    {{"coins", {int32_t{7}}}}},
        // A REAL column turns every int into a float; the ints are still recognisable.
        DamagedFile{"RealValueColumn",
                    [](const std::filesystem::path& db) {
                        // The column stores 0 and 7 as 0.0 and 7.0, which still convert to ints
                        // without loss. The 2.5 labelled 'int' does not, so "odd" is the one row
                        // of four left out.
                        MakeWithSql(
                            db, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL,"
                                " type TEXT NOT NULL CHECK (type IN ('int','float','text')),"
                                " value REAL NOT NULL);"
                                "INSERT INTO prefs VALUES ('UNDERAGE_KEY', 'int', 0), ('coins', 'int', 7),"
                                " ('half', 'float', 0.5), ('odd', 'int', 2.5);");
                    },
                    {{"UNDERAGE_KEY", {int32_t{0}}}, {"coins", {int32_t{7}}}, {"half", {0.5f}}}},
        DamagedFile{"NoTypeCheck",
                    [](const std::filesystem::path& db) {
                        // 'bool' is not one of the three type names, so "flag" is dropped although
                        // its value is a valid integer.
                        MakeWithSql(db,
                                    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL,"
                                    " value NOT NULL);"
                                    "INSERT INTO prefs VALUES ('coins', 'int', 7), ('flag', 'bool', 1);");
                    },
                    {{"coins", {int32_t{7}}}}},
        DamagedFile{"NullKeyRow",
                    [](const std::filesystem::path& db) {
                        // SQLite lets a TEXT primary key be NULL unless NOT NULL is spelled out,
                        // which is why this insert succeeds.
                        MakeWithSql(db, "CREATE TABLE prefs (key TEXT PRIMARY KEY,"
                                        " type TEXT NOT NULL CHECK (type IN ('int','float','text')),"
                                        " value NOT NULL);"
                                        "INSERT INTO prefs VALUES ('coins', 'int', 7), (NULL, 'int', 1);");
                    },
                    {{"coins", {int32_t{7}}}}},
        DamagedFile{"RewritingTrigger",
                    [](const std::filesystem::path& db) {
                        // The trigger is created after the insert, so "coins" is still there to
                        // rescue. Carried over to the fresh file, it would empty the table at the
                        // first write.
                        MakeWithSql(
                            db, (std::string(kGoodTable) +
                                 "INSERT INTO prefs VALUES ('coins', 'int', 7);"
                                 "CREATE TRIGGER wipe AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END;")
                                    .c_str());
                    },
                    {{"coins", {int32_t{7}}}}},
        // The layout is right but some values are not of their row's type.
        DamagedFile{"ValuesOfTheWrongKind",
                    [](const std::filesystem::path& db) {
                        // The CHECK covers only the type name, and the value column has no
                        // declared type, so SQLite accepts these rows. Dropped are 'abc' as an
                        // int, 5000000000 as beyond 2147483647, a blob as text and 'fast' as a
                        // float; "coins" and "title" remain.
                        MakeWithSql(db,
                                    (std::string(kGoodTable) +
                                     "INSERT INTO prefs VALUES ('coins', 'int', 7), ('level', 'int', 'abc'),"
                                     " ('big', 'int', 5000000000), ('name', 'text', x'00ff'),"
                                     " ('rate', 'float', 'fast'), ('title', 'text', 'Miau');")
                                        .c_str());
                    },
                    {{"coins", {int32_t{7}}}, {"title", {std::string("Miau")}}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A second game on the same folder reads the progress but never writes: the first keeps its saves.
TEST(PreferenceStore, ASecondStoreOnTheFolderReadsButNeverWrites) {
    TempDir dir;
    PreferenceStore first(dir.path);
    first.SetInt("coins", 10);
    ASSERT_TRUE(first.Save());
    LogCapture log;
    {
        PreferenceStore second(dir.path);
        EXPECT_TRUE(second.IsReadOnly());
        EXPECT_FALSE(second.IsPersistent());
        EXPECT_EQ(second.GetInt("coins"), 10);
        EXPECT_NE(second.NotSavingReason().find("another Mewstack"), std::string::npos)
            << second.NotSavingReason();
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
        // These change only the second store's own view. Its scope then ends with changes pending,
        // and unlike a normal close that must not commit them either.
        second.SetInt("coins", 0);
        second.DeleteAll();
        EXPECT_FALSE(second.Save());
        // The first store keeps saving while the second is still open, so the reader must not hold
        // it up.
        first.SetInt("level", 3);
        EXPECT_TRUE(first.Save());
    }
    // Still 10: neither the 0 nor the DeleteAll of the second store reached the file.
    EXPECT_EQ(CommittedValue(DbPath(dir), "coins"), "10");
    EXPECT_EQ(CommittedValue(DbPath(dir), "level"), "3");
    EXPECT_FALSE(first.IsReadOnly());
    EXPECT_TRUE(first.NotSavingReason().empty());
}

// Between saves the store holds no write transaction, and a save writes only the keys it changed, so
// what another program committed meanwhile survives, even when a save fails on the way.
TEST(PreferenceStore, SavesWriteOnlyChangedKeysAndHoldNoTransactionBetweenThem) {
    TempDir dir;
    const auto db = DbPath(dir);
    PreferenceStore store(dir.path);
    store.SetInt("coins", 1);
    store.SetInt("level", 1);
    ASSERT_TRUE(store.Save());
    store.SetInt("coins", 2); // pending

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, and this connection has no busy timeout, so it
    // succeeds only if the store holds no write lock although "coins" is pending.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; UPDATE prefs SET value = 5 WHERE key = 'level';", nullptr,
                           nullptr, nullptr),
              SQLITE_OK)
        << "the store keeps a write lock between saves";
    LogCapture log;
    EXPECT_FALSE(store.Save()); // the other writer holds the lock
    // A failed save keeps its changes marked as unsaved, so the next Save can write them without
    // the caller setting them again.
    EXPECT_TRUE(store.HasUnsavedChanges());
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);

    // The store still remembers 1 from its first save, so this is no change. Writing it anyway
    // would overwrite the 5 the other program committed.
    store.SetInt("level", 1); // unchanged in the store's eyes: not written
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(CommittedValue(db, "coins"), "2");
    EXPECT_EQ(CommittedValue(db, "level"), "5");
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

// The file system of a disk without a free inode: every file that does not exist yet fails to be
// created, as SQLite sees it (its journal files among them); existing files open as usual.
sqlite3_vfs* g_realVfs = nullptr;
// Stands in for the xOpen of SQLite's file layer. An unnamed temporary file or an open that may
// not create goes straight to the real one.
int RefuseNewFiles(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    struct stat st {};
    if (name && (flags & SQLITE_OPEN_CREATE) && ::stat(name, &st) != 0) {
        // SQLite calls xClose on a file whose methods are set even when the open failed; null
        // tells it there is nothing to close.
        file->pMethods = nullptr;
        return SQLITE_CANTOPEN;
    }
    // Passes the real VFS and not the shim, since the real function expects its own object.
    return g_realVfs->xOpen(g_realVfs, name, file, flags, outFlags);
}
void UseDiskWithoutInodes() {
    // SQLite keeps the pointer it is given, so the shim has to outlive this function.
    static sqlite3_vfs shim;
    // Has to be looked up before the shim is registered as default; afterwards the lookup would
    // return the shim, and its xOpen would call itself without end.
    g_realVfs = sqlite3_vfs_find(nullptr);
    shim = *g_realVfs;
    shim.zName = "no-inodes";
    shim.xOpen = RefuseNewFiles;
    // The 1 makes it the default VFS for the whole process, which is why it is only used in a
    // forked child.
    sqlite3_vfs_register(&shim, 1);
}

// A folder that cannot be written (read-only, a full disk, no free inode) still shows the saved
// progress; nothing is moved aside, and the file is as it was when a normal start comes back. Where
// the store can tell at start (it cannot open the file for writing), it says so then.
TEST(PreferenceStore, UnwritablePlaceStillReadsTheSavedProgress) {
    struct Case {
        const char* name;
        // Runs in the child after the fork, because giving up root, lowering limits or swapping
        // the VFS cannot be undone for the tests that follow.
        void (*prepare)(const std::filesystem::path& dir);
        bool toldAtStart;
    };
    const Case cases[] = {
        {"read-only folder",
         [](const std::filesystem::path& dir) {
             // Both files stay readable to others, because a child that gave up root no longer
             // owns them.
             std::filesystem::permissions(dir / "prefs.sqlite3", std::filesystem::perms(0644));
             std::filesystem::permissions(dir / "prefs.lock", std::filesystem::perms(0644));
             std::filesystem::permissions(dir, std::filesystem::perms(0555));
             // Root writes anywhere; play the part of an ordinary user.
             if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(90);
         },
         true},
        {"full disk",
         [](const std::filesystem::path&) {
             // By default a write beyond the size limit kills the process with this signal; when
             // it is ignored, the write fails with an error the store can handle.
             signal(SIGXFSZ, SIG_IGN);
             // With a limit of 0 existing files still open for writing and only the writes fail,
             // hence `toldAtStart` is false for this case.
             rlimit none{0, 0};
             if (setrlimit(RLIMIT_FSIZE, &none) != 0) _exit(91);
         },
         false},
        {"no free inode", [](const std::filesystem::path&) { UseDiskWithoutInodes(); }, true},
        // The player's own file in a folder made read-only: SQLite opens the file for writing but cannot
        // make its journal files beside it.
        {"read-only folder, own file",
         [](const std::filesystem::path& dir) {
             // Ownership is handed over while the process is still root, so that after the switch
             // of user the files really are its own.
             if (geteuid() == 0) {
                 for (const auto& e : std::filesystem::directory_iterator(dir))
                     if (chown(e.path().c_str(), 65534, 65534) != 0) _exit(92);
                 if (chown(dir.c_str(), 65534, 65534) != 0) _exit(92);
             }
             std::filesystem::permissions(dir, std::filesystem::perms(0555));
             if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(90);
         },
         true},
        // A read-only file in a folder that can be written: SQLite opens it read-only without a word.
        {"read-only file",
         [](const std::filesystem::path& dir) {
             if (geteuid() == 0) {
                 for (const auto& e : std::filesystem::directory_iterator(dir))
                     if (chown(e.path().c_str(), 65534, 65534) != 0) _exit(92);
                 if (chown(dir.c_str(), 65534, 65534) != 0) _exit(92);
             }
             // Only the database is made read-only; the folder stays writable to its owner, so
             // journal files could still be created.
             std::filesystem::permissions(dir / "prefs.sqlite3", std::filesystem::perms(0444));
             if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(90);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        {
            // Closed before the fork, so the child inherits neither an open connection nor the
            // store's hold on the folder.
            PreferenceStore store(dir.path);
            store.SetInt("coins", 42);
            store.SetString("SKINS_UNLOCKED_KEY", "1%1%0");
            ASSERT_TRUE(store.Save());
        }
        const std::string before = ReadFile(DbPath(dir));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            mew::Log::SetQuiet(true);
            c.prepare(dir.path);
            LogCapture log;
            PreferenceStore store(dir.path);
            // The exit code is the child's only report: 1 lost progress, 2 file moved aside, 5
            // wrong notice at start, 3 a save that claimed success, 4 too many messages, and 90 to
            // 92 a failed preparation.
            if (store.GetInt("coins") != 42 || store.GetString("SKINS_UNLOCKED_KEY") != "1%1%0") _exit(1);
            if (!store.MovedAsidePath().empty()) _exit(2);
            if (c.toldAtStart && (!store.IsReadOnly() || log.Count(LogLevel::Warning) != 1 ||
                                  !log.Contains(LogLevel::Warning, "Progress will not be saved")))
                _exit(5);
            store.SetInt("coins", 43);
            if (store.Save()) _exit(3);
            // Said once, at start or at the first failed save, not at every save.
            store.Save();
            // Two saves have failed by now, yet warnings and errors together must come to one.
            if (log.Count(LogLevel::Warning) + log.Count(LogLevel::Error) != 1) _exit(4);
            // Skips destructors on purpose of safety for the parent: the child's copy of TempDir
            // would otherwise delete the folder that is checked next.
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        // Gives the folder its write permission back, for the normal start below and so that
        // TempDir can remove it.
        std::filesystem::permissions(dir.path, std::filesystem::perms(0700));
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        PreferenceStore store(dir.path);
        EXPECT_EQ(store.GetInt("coins"), 42);
        EXPECT_TRUE(store.MovedAsidePath().empty());
        EXPECT_EQ(ReadFile(DbPath(dir)).size(), before.size());
        for (const auto& e : std::filesystem::directory_iterator(dir.path))
            EXPECT_EQ(e.path().filename().string().find(".corrupt-"), std::string::npos) << e.path();
    }
}

TEST(PreferenceStore, DataFolderIsPrivateWhateverTheUmask) {
    TempDir dir;
    // With no umask a plain folder creation would end up open to everybody, so 0700 can only come
    // from the store asking for it.
    const mode_t old = umask(0);
    { PreferenceStore store(dir.path / "a" / "b"); }
    // The umask belongs to the whole process, so it is put back before any check can fail.
    umask(old);
    // The store had to create two levels, and the outer one must be as private as the data folder
    // itself.
    for (const auto& p : {dir.path / "a", dir.path / "a" / "b"})
        EXPECT_EQ(std::filesystem::status(p).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms(0700))
            << p;
}

TEST(PreferenceStore, UnusableFolderFallsBackToMemory) {
    TempDir dir;
    // A regular file where a parent folder is needed stops the creation even for root, unlike
    // missing permissions.
    std::ofstream(dir.path / "not-a-folder") << "x";
    LogCapture log;
    PreferenceStore store(dir.path / "not-a-folder" / "data");
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    store.SetInt("coins", 5);
    EXPECT_EQ(store.GetInt("coins"), 5);
    // Values work in memory, but Save must not report success when nothing was written.
    EXPECT_FALSE(store.Save());
}

TEST(PreferenceStore, DefaultDataDirFollowsXdg) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied at once, because the setenv calls below may invalidate the pointer that getenv
    // returned.
    const std::string savedXdg = oldXdg ? oldXdg : "";
    const char* oldHome = std::getenv("HOME");
    const std::string savedHome = oldHome ? oldHome : "";

    setenv("HOME", "/home/tester", 1);
    setenv("XDG_DATA_HOME", "/srv/data", 1);
    EXPECT_EQ(PreferenceStore::DefaultDataDir(), "/srv/data/mewstack");
    setenv("XDG_DATA_HOME", "relative/data", 1); // relative values are ignored
    EXPECT_EQ(PreferenceStore::DefaultDataDir(), "/home/tester/.local/share/mewstack");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(PreferenceStore::DefaultDataDir(), "/home/tester/.local/share/mewstack");

    // If the variable was not set before, the unsetenv above already left it that way.
    if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    if (oldHome) setenv("HOME", savedHome.c_str(), 1);
}
