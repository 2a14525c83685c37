#include "game/core/PlayerPrefsManager.h"
#include "game/core/SaveHandler.h"
#include "platform/storage/PreferenceStore.h"
#include "support/LocalServers.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <fstream>
#include <functional>

namespace {

using Collection = PlayerPrefsManager::FURNITURE_COLLECTION;
using Item = PlayerPrefsManager::FURNITURE_ITEM;
using Toy = PlayerPrefsManager::FURNITURE_TOY;

// A preference store on a real SQLite file, bound to the game's facade while it lives.
struct BoundStore {
    // The member store is built before the body runs, so the facade gets a finished object. Keep
    // one alive at a time: a second would take over the binding, and its end would leave the
    // facade with no store.
    explicit BoundStore(const std::filesystem::path& dir) : store(dir) {
        PlayerPrefsManager::SetStore(&store);
    }
    // The body runs before the member is destroyed, so the facade lets go of the store while it
    // still exists.
    ~BoundStore() { PlayerPrefsManager::SetStore(nullptr); }
    mew::PreferenceStore store;
};

// Progress with something in every part of a snapshot, the last entries included.
void MakeProgress() {
    PlayerPrefsManager::setPlayerCoins(4321);
    PlayerPrefsManager::SetTreatsStock(7);
    PlayerPrefsManager::SetToyStockForToyType(0, 3);
    PlayerPrefsManager::SetToyStockForToyType(1, 2);
    // Skin 80 is the last of 81 entries and face 42 the last of 43, so a list cut short by one
    // would lose something the tests look at.
    for (int id : {5, 12, 80})
        PlayerPrefsManager::unlockSkin(id, 1);
    for (int id : {3, 42})
        PlayerPrefsManager::unlockFace(id, 1);
    PlayerPrefsManager::UnlockFurnitureItemForCollection(Item::BED, Collection::SIMPLE, 1);
    // The last furniture entry of a snapshot: collection 5, item 9. The toy below is likewise the
    // last of three.
    PlayerPrefsManager::UnlockFurnitureItemForCollection(Item::FOODBOWLS, Collection::ELEGANT, 1);
    PlayerPrefsManager::UnlockFurnitureToy(Toy::OLI, 1);
}

// Needs a bound store. The fields are written in a fixed order, so two snapshots can be compared
// as plain text.
std::string Snapshot() {
    return SaveHandler::GameDataToSaveStructure().ToJson();
}

TEST(SaveSnapshot, ARoundTripBetweenTwoDataFoldersReproducesEveryValue) {
    mewtest::TempDir a, b;
    std::string json;
    PlayerSaveStructure taken;
    {
        BoundStore s(a.path());
        MakeProgress();
        taken = SaveHandler::GameDataToSaveStructure();
        json = taken.ToJson();
    }
    // Field names and order as written.
    const auto parsed = nlohmann::ordered_json::parse(json);
    std::vector<std::string> names;
    for (auto it = parsed.begin(); it != parsed.end(); ++it)
        names.push_back(it.key());
    EXPECT_EQ(names, (std::vector<std::string>{"AppVersion", "Coins", "Treats", "CatToysNormal",
                                               "CatToysPremium", "SkinUnlockStatus", "FaceUnlockStatus",
                                               "FurnitureUnlockStates", "FurnitureToyUnlockStates"}));
    // Collections count from 1 and items from 0, ten to a collection, so collection 5, item 9 is
    // at (5 - 1) * 10 + 9 = 49.
    EXPECT_EQ(parsed["FurnitureUnlockStates"][49],
              (nlohmann::ordered_json{{"collection", 5}, {"item", 9}, {"isUnlocked", 1}}));
    EXPECT_EQ(parsed["FurnitureToyUnlockStates"][2],
              (nlohmann::ordered_json{{"item", 2}, {"isUnlocked", 1}}));

    {
        BoundStore s(b.path());
        std::string error;
        ASSERT_TRUE(SaveHandler::StringToGameData(json, &error)) << error;
    }
    BoundStore reopened(b.path()); // from the file, not from memory
    EXPECT_EQ(SaveHandler::GameDataToSaveStructure(), taken);
    EXPECT_EQ(PlayerPrefsManager::getPlayerCoins(), 4321);
    EXPECT_TRUE(PlayerPrefsManager::isSkinUnlocked(80));
    EXPECT_TRUE(
        PlayerPrefsManager::IsFurnitureItemUnlockedForCollection(Item::FOODBOWLS, Collection::ELEGANT));
    // Skins 5, 12 and 80, plus the one a fresh player already owns.
    EXPECT_EQ(PlayerPrefsManager::GetTotalSkinsUnlocked(), 4);
}

TEST(SaveSnapshot, VersionsAreComparedAsMajorMinorPatchInOrder) {
    struct Case {
        const char *app, *snapshot;
        bool accepted;
    } cases[] = {
        {"1.9.9", "2.0.0", false},  {"1.3.0", "1.2.5", true},          {"1.0.0", "1.0.0", true},
        {"1.0.0", "1.0.1", false},  {"2.0.0", "1.9.9", true},          {"1.10.0", "1.9.0", true},
        {"1.2", "1.2.0", true},     {"1.0.0", "1.x.0", true},          {"1.0.0", "", true},
        {"1.0.0", "1.0.0.7", true}, {"1.0.0", "99999999999.0", false}, {"1.0.0", "1.0.99999999999", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SaveHandler::IsVersionAccepted(c.app, c.snapshot), c.accepted)
            << c.app << " takes " << c.snapshot;
}

TEST(SaveSnapshot, ARefusedSnapshotChangesNothing) {
    BoundStore s({});
    MakeProgress();
    const auto before = s.store.Entries();
    auto with = [](auto edit) {
        auto j = nlohmann::ordered_json::parse(Snapshot()); // a sound one: each case breaks one thing
        edit(j);
        return j.dump();
    };
    using J = nlohmann::ordered_json;
    const std::pair<const char*, std::string> refused[] = {
        {"newer version", with([](J& j) { j["AppVersion"] = "2.0.0"; })},
        {"not JSON", "{\"Coins\": 1"},
        {"not an object", "[1,2,3]"},
        {"missing field", with([](J& j) { j.erase("Treats"); })},
        {"text for a number", with([](J& j) { j["Coins"] = "100"; })},
        {"negative coins", with([](J& j) { j["Coins"] = -5; })},
        {"a negative toy stock", with([](J& j) { j["CatToysNormal"] = -1; })},
        {"short skin list", with([](J& j) { j["SkinUnlockStatus"].erase(80); })},
        {"flag of 2", with([](J& j) { j["FaceUnlockStatus"][3] = 2; })},
        {"the Christmas collection", with([](J& j) { j["FurnitureUnlockStates"][0]["collection"] = 6; })},
        {"no such toy", with([](J& j) { j["FurnitureToyUnlockStates"][1]["item"] = 3; })},
        {"empty", ""},
        {"a far newer version", with([](J& j) { j["AppVersion"] = "99999999999.0"; })},
        // Fifty copies of one piece: an import replaces all the furniture, so none may be missing.
        {"one piece fifty times", with([](J& j) {
             for (auto& f : j["FurnitureUnlockStates"])
                 f = J{{"collection", 2}, {"item", 1}, {"isUnlocked", 1}};
         })},
        {"a piece twice", with([](J& j) { j["FurnitureUnlockStates"][49] = j["FurnitureUnlockStates"][0]; })},
        {"a toy twice", with([](J& j) { j["FurnitureToyUnlockStates"][2]["item"] = 0; })},
    };
    for (const auto& [name, text] : refused) {
        std::string error;
        EXPECT_FALSE(SaveHandler::StringToGameData(text, &error)) << name;
        EXPECT_FALSE(error.empty()) << name;
        EXPECT_EQ(s.store.Entries(), before) << name;
    }
}

// Numbers past what an int holds: a count is held at its maximum, anything else is refused quoting
// the number as the file has it.
TEST(SaveSnapshot, HugeNumbersAreHeldAtTheTopOrQuotedExactly) {
    using J = nlohmann::ordered_json;
    auto with = [](auto edit) {
        auto j = J::parse(Snapshot());
        edit(j);
        return j.dump();
    };
    BoundStore s({});
    const std::pair<std::string, std::function<int()>> held[] = {
        {with([](J& j) { j["Coins"] = 18446744073709551615ULL; }), PlayerPrefsManager::getPlayerCoins},
        {with([](J& j) { j["Treats"] = 4294967296LL; }), [] { return PlayerPrefsManager::GetTreatsStock(); }},
        {with([](J& j) { j["CatToysNormal"] = 1e20; }),
         [] { return PlayerPrefsManager::GetToyStockForToyType(0); }},
    };
    for (const auto& [text, read] : held) {
        std::string error;
        EXPECT_TRUE(SaveHandler::StringToGameData(text, &error)) << error;
        EXPECT_EQ(read(), INT_MAX) << text.substr(0, 90);
    }
    const std::pair<std::string, const char*> quoted[] = {
        {with([](J& j) { j["SkinUnlockStatus"][4] = 18446744073709551615ULL; }), "(18446744073709551615)"},
        {with([](J& j) { j["FurnitureUnlockStates"][3]["item"] = 18446744073709551615ULL; }),
         "(18446744073709551615)"},
        {with([](J& j) { j["Coins"] = -9223372036854775807LL - 1; }), "(-9223372036854775808)"},
    };
    for (const auto& [text, number] : quoted) {
        std::string error;
        EXPECT_FALSE(SaveHandler::StringToGameData(text, &error));
        EXPECT_NE(error.find(number), std::string::npos) << error;
    }
}

// Whatever the store can hold, export writes so that import takes it back: stocks below 0 and unlock
// entries other than 0 and 1 are written as what the game reads them as.
TEST(SaveSnapshot, AnExportOfAnyStoredProgressImportsBack) {
    std::string json;
    {
        BoundStore s({});
        PlayerPrefsManager::setPlayerCoins(-40);
        PlayerPrefsManager::SetTreatsStock(-1);
        PlayerPrefsManager::SetToyStockForToyType(0, -2);
        PlayerPrefsManager::SetToyStockForToyType(1, -3);
        s.store.SetString(PlayerPrefsManager::SKINS_UNLOCKED_KEY, "1%-1%1%7");
        s.store.SetString(PlayerPrefsManager::FACES_UNLOCKED_KEY, "-1%1");
        PlayerPrefsManager::loadSkinsAndFaces();
        PlayerPrefsManager::UnlockFurnitureItemForCollection(Item::SOFA, Collection::MODERN, -1);
        PlayerPrefsManager::UnlockFurnitureToy(Toy::FISH, 5);
        json = Snapshot();
    }
    BoundStore s({});
    std::string error;
    ASSERT_TRUE(SaveHandler::StringToGameData(json, &error)) << error;
    EXPECT_EQ(PlayerPrefsManager::getPlayerCoins(), 0);
    EXPECT_EQ(PlayerPrefsManager::GetToyStockForToyType(0), 0);
    EXPECT_TRUE(PlayerPrefsManager::isSkinUnlocked(2));
    EXPECT_FALSE(PlayerPrefsManager::isSkinUnlocked(1));
    EXPECT_FALSE(PlayerPrefsManager::isSkinUnlocked(3));
    EXPECT_TRUE(PlayerPrefsManager::isFaceUnlocked(1));
    EXPECT_FALSE(PlayerPrefsManager::IsFurnitureItemUnlockedForCollection(Item::SOFA, Collection::MODERN));
    EXPECT_FALSE(PlayerPrefsManager::IsFurnitureToyUnlocked(Toy::FISH));
}

TEST(SaveSnapshot, ALockedEntryLocksTheSkinAgain) {
    BoundStore s({});
    MakeProgress();
    PlayerSaveStructure snap = SaveHandler::GameDataToSaveStructure();
    // An import replaces progress and does not merge it: a 0 has to take away a skin that the
    // store has unlocked, while skin 5, still 1 in the snapshot, stays.
    snap.SkinUnlockStatus[12] = 0;
    ASSERT_TRUE(SaveHandler::StringToGameData(snap.ToJson()));
    EXPECT_FALSE(PlayerPrefsManager::isSkinUnlocked(12));
    EXPECT_TRUE(PlayerPrefsManager::isSkinUnlocked(5));
}

// A process killed while it applies a snapshot leaves the old progress or the new, never a mix.
TEST(SaveSnapshot, AKillDuringAnImportLeavesTheOldOrTheNewProgress) {
    std::string newer;
    {
        BoundStore s({});
        MakeProgress();
        newer = Snapshot();
    }
    // The 181 writes are coins, treats, 2 toy stocks, 81 skins, 43 faces, 50 furniture pieces and
    // 3 furniture toys. A kill after write 180 leaves just one to go, and 1000 is not reached, so
    // that import completes.
    for (int killAt : {1, 4, 30, 100, 170, 180, 1000}) { // 181 writes in all
        SCOPED_TRACE("killed after write " + std::to_string(killAt));
        mewtest::TempDir dir;
        std::string older;
        {
            BoundStore s(dir.path());
            PlayerPrefsManager::setPlayerCoins(5);
            PlayerPrefsManager::unlockSkin(33, 1);
            older = Snapshot();
        }
        // The parent has closed its store by now. An SQLite connection must not be carried across
        // a fork, so the child opens its own.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            mew::PreferenceStore store(dir.path());
            PlayerPrefsManager::SetStore(&store);
            // The probe gets the number of writes done so far. SIGKILL cannot be caught, so no
            // destructor or cleanup code of the child runs, as in a sudden end of the game.
            SaveHandler::applyProbe = [killAt](int writes) {
                if (writes == killAt) raise(SIGKILL);
            };
            SaveHandler::StringToGameData(newer);
            // Leaves without returning into the test runner, which would otherwise carry on with
            // the remaining tests in the child as well.
            _exit(0); // only when the import ran through
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        BoundStore after(dir.path());
        const std::string now = Snapshot();
        EXPECT_TRUE(now == older || now == newer) << now;
        // Stricter than the line above: a killed import must leave the old progress, even with 180
        // of 181 values written, and one that ran through must leave the new.
        EXPECT_EQ(now, killed ? older : newer);
    }
}

// The command line: export and import through the real program.
TEST(SaveSnapshot, TheCommandLineExportsAndImportsAndRefusesWithStatusTwo) {
    mewtest::TempDir from, to, files;
    {
        BoundStore s(from.path());
        MakeProgress();
    }
    const std::string bin = MEWSTACK_BIN;
    const auto file = files.path() / "progress.json";
    // A run that did not exit normally gives -1, which matches neither 0 for success nor 2 for a
    // refusal.
    auto run = [&](const std::string& args) {
        const int status = std::system((bin + " " + args + " >/dev/null 2>&1").c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    ASSERT_EQ(run("--data-dir " + from.path().string() + " --export-save " + file.string()), 0);
    // Counts the entries of the folder, which should hold the exported file and nothing else.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(files.path()), {}), 1)
        << "no temporary file left";
    ASSERT_EQ(run("--data-dir " + to.path().string() + " --import-save " + file.string()), 0);
    {
        BoundStore s(to.path());
        EXPECT_EQ(PlayerPrefsManager::getPlayerCoins(), 4321);
        EXPECT_TRUE(PlayerPrefsManager::IsFurnitureToyUnlocked(Toy::OLI));
    }
    const auto bad = files.path() / "bad.json";
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before the program reads it.
    std::ofstream(bad) << "{\"AppVersion\":\"99.0.0\"}";
    std::ifstream db(to.path() / "prefs.sqlite3", std::ios::binary);
    const std::string before{std::istreambuf_iterator<char>(db), {}};
    EXPECT_EQ(run("--data-dir " + to.path().string() + " --import-save " + bad.string()), 2);
    EXPECT_EQ(
        run("--data-dir " + to.path().string() + " --import-save " + (files.path() / "none.json").string()),
        2);
    BoundStore s(to.path());
    EXPECT_EQ(PlayerPrefsManager::getPlayerCoins(), 4321);
}

// Export replaces only a regular file or makes a new one: a pipe, a folder or a link given by mistake
// is refused with status 2 and left as it was.
TEST(SaveSnapshot, ExportWritesOnlyANewNameOrARegularFile) {
    mewtest::TempDir data, files;
    {
        BoundStore s(data.path());
        MakeProgress();
    }
    const std::string bin = MEWSTACK_BIN;
    auto run = [&](const std::filesystem::path& to, std::string* output = nullptr) {
        FILE* p = ::popen(
            (bin + " --data-dir " + data.path().string() + " --export-save " + to.string() + " 2>&1").c_str(),
            "r");
        std::string text;
        char buf[512];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;)
            text.append(buf, n);
        const int status = ::pclose(p);
        if (output) *output = text;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    namespace fs = std::filesystem;
    const fs::path fifo = files.path() / "pipe", folder = files.path() / "folder",
                   link = files.path() / "link", outside = files.path() / "outside.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(folder);
    std::ofstream(outside) << "keep";
    fs::create_symlink(outside, link);
    const std::pair<fs::path, const char*> refused[] = {
        {fifo, "a named pipe"}, {folder, "a folder"}, {link, "a symbolic link"}};
    for (const auto& [path, kind] : refused) {
        std::string message;
        EXPECT_EQ(run(path, &message), 2) << path;
        EXPECT_NE(message.find(kind), std::string::npos) << message;
    }
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(fifo)));
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(fs::is_symlink(link));
    std::ifstream kept(outside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "keep");

    const fs::path fresh = files.path() / "new.json";
    EXPECT_EQ(run(fresh), 0);
    std::ofstream(outside) << "an older export";
    EXPECT_EQ(run(outside), 0);
    for (const fs::path& p : {fresh, outside}) {
        std::ifstream in(p);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        EXPECT_TRUE(PlayerSaveStructure::FromJson(text)) << p;
    }
}

// A game playing from the folder would write its own copy of the progress over an import at its next
// save: the import is refused while the folder's lock is held, and goes through once the holder is
// gone, also when it was killed and left its lock file behind.
TEST(SaveSnapshot, AnImportIsRefusedWhileAGamePlaysFromTheFolder) {
    mewtest::TempDir from, to, files;
    {
        BoundStore s(from.path());
        MakeProgress();
    }
    const auto file = files.path() / "progress.json";
    const std::string bin = MEWSTACK_BIN;
    // Like the helper above, but it keeps the output, with errors merged in. The pipe is read to
    // its end before pclose, so a long message cannot block the program on a full pipe.
    auto run = [&](const std::string& args, std::string* output = nullptr) {
        FILE* p = ::popen((bin + " " + args + " 2>&1").c_str(), "r");
        std::string text;
        char buf[512];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;)
            text.append(buf, n);
        const int status = ::pclose(p);
        if (output) *output = text;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    ASSERT_EQ(run("--data-dir " + from.path().string() + " --export-save " + file.string()), 0);
    {
        BoundStore s(to.path());
        // Five coins against 4321 in the export, so the balance alone tells whether the import
        // went through.
        PlayerPrefsManager::setPlayerCoins(5);
    }
    const std::string import = "--data-dir " + to.path().string() + " --import-save " + file.string();
    {
        BoundStore game(to.path()); // holds the folder as a running game does
        std::string message;
        EXPECT_EQ(run(import, &message), 2) << message;
        EXPECT_NE(message.find("another Mewstack is already playing"), std::string::npos) << message;
        EXPECT_NE(message.find("close that game first"), std::string::npos) << message;
        EXPECT_EQ(PlayerPrefsManager::getPlayerCoins(), 5);
    }
    {
        // The check inside the block asks the store that was open during the attempt; this one
        // opens the folder afresh and reads what the file holds.
        BoundStore s(to.path());
        EXPECT_EQ(PlayerPrefsManager::getPlayerCoins(), 5) << "the refused import changed the save";
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The kill skips the destructor, so the lock file stays behind although nobody holds the
        // folder any more.
        mew::PreferenceStore held(to.path());
        raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Makes sure that the leftover file is really there. The import that follows then shows that a
    // holder, not the mere file, is what refuses it.
    ASSERT_TRUE(std::filesystem::exists(to.path() / "prefs.lock"));
    std::string message;
    EXPECT_EQ(run(import, &message), 0) << message;
    // Opened only after the import has ended, since this store would hold the folder's lock
    // itself.
    BoundStore s(to.path());
    EXPECT_EQ(PlayerPrefsManager::getPlayerCoins(), 4321);
}

} // namespace
