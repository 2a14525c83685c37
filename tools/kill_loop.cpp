// The kill loop: each action that changes several stored values (purchases, the wheel's spin, a rescue,
// a promo grant, a run's settlement, a completed level with its run's settlement) runs in a child
// process on the real game scene and a real store whose every fsync is made slow, and is killed with
// SIGKILL at a random moment of the action. The database left behind must pass its integrity check and
// hold the action whole or not at all:
//   split    some of the action's values committed and others not
//   lost     the action had reported its commit, yet the file holds the values of before
//   doubled  the action's effect twice (after each kill of a promo grant the game is launched again
//            and the code sent again if the panel lets the player)
//
//   build/default/kill_loop [--kills 300] [--sync-ms 30] [--seed 1]
//
// The slow fsync is this program's own fsync and fdatasync, which the SQLite library calls instead of
// the C library's (the program exports them); they sleep, then sync.
#include "game/art/ArtCache.h"
#include "game/art/BakedArt.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/presentation/LocalizationManager.h"
#include "game/rescue/CatRescueHandler.h"
#include "game/rescue/CatToy.h"
#include "game/room/FurnitureCatalog.h"
#include "game/room/FurnitureHandler.h"
#include "game/room/FurnitureToyCatalog.h"
#include "game/room/TreatsHandler.h"
#include "game/scenes/GameScene.h"
#include "game/stacking/GameHandler.h"
#include "game/stacking/GameOverHandler.h"
#include "game/store/PromoCodesHandler.h"
#include "game/wheel/DailyWheel.h"
#include "platform/core/DateTime.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/net/Reachability.h"
#include "platform/render/Camera.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"

#include <sqlite3.h>

#include <dlfcn.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

// --- the slow disk ---------------------------------------------------------------------------------

namespace {
int g_syncMs = 0; // set in the children only
constexpr std::chrono::milliseconds kLead{10};

void SlowDown() {
    if (g_syncMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(g_syncMs));
}
} // namespace

extern "C" int fsync(int fd) {
    static auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    SlowDown();
    return real(fd);
}
extern "C" int fdatasync(int fd) {
    static auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fdatasync"));
    SlowDown();
    return real(fd);
}

namespace {

using P = PlayerPrefsManager;
using DiskState = std::vector<std::optional<std::string>>;

// The game scene on a headless engine, as the tests build it.
struct Game {
    mew::PreferenceStore store;
    std::unique_ptr<mew::Engine> engine;
    GameSceneContext ctx;
    PromoCodesHandler* promo = nullptr;

    explicit Game(const fs::path& dir) : store(dir) {
        P::SetStore(&store);
        engine = std::make_unique<mew::Engine>(std::make_unique<mew::HeadlessBackend>());
        engine->scenes().RegisterScene(2, "Game", [this](mew::SceneLoad& load) {
            load.scene().CreateObject("LocalizationManager")->AddComponent<LocalizationManager>();
            promo = load.scene().CreateObject("PromoCodesHandler")->AddComponent<PromoCodesHandler>();
            ctx = GameScene::BuildNow(load.scene());
        });
        engine->scenes().LoadScene(2);
        engine->RunFrame();
        engine->Advance(1);
    }
    ~Game() {
        engine.reset();
        P::SetStore(nullptr);
    }
    void Finger(mew::PointerAction a, mew::Vector2 p) {
        engine->input().QueuePointer(0, a, p);
        engine->RunFrame();
    }
};

struct Action {
    const char* name;
    std::vector<std::string> keys;
    std::function<void(mew::PreferenceStore&)> prepare; // on the store before the game starts
    std::function<void(Game&)> setUp;                   // in the game, before the timed part
    std::function<void(Game&)> act;                     // the timed part: the action and its commit
    // What the player may do at the next launch when the game lets them (a code not marked as
    // redeemed can be sent again): run after each kill, to catch an action granted twice.
    std::function<void(Game&)> again = nullptr;
};

// The rescue's toy, pressed and swept left and right by `units` of travel.
struct Sweep {
    mew::Vector2 from{};
    float x = 0, dir = 1;
    void Press(Game& g) {
        CatToy* toy = g.ctx.catRescueHandler->catToy;
        mew::Vector3 w = toy->transform().position() + mew::Vector3{0, 0.25f, 0};
        mew::Vector3 s = g.ctx.camera->WorldToScreenPoint(w);
        from = {s.x, s.y};
        g.Finger(mew::PointerAction::Down, from);
    }
    void Move(Game& g, float units) {
        const float step = 0.25f;
        for (float done = 0; done + step <= units + 1e-4f; done += step) {
            if (x + dir * step > 2.0f || x + dir * step < 0) dir = -dir;
            x += dir * step;
            g.Finger(mew::PointerAction::Move, {from.x + x * 96.0f, from.y});
        }
    }
};
Sweep g_sweep;

// What the actions do: the store prepared, the game set up, the timed part.
void Rich(mew::PreferenceStore& s) {
    s.SetInt(P::PLAYER_COINS_KEY, 5000);
}
void OneRescueToy(mew::PreferenceStore& s) {
    s.SetInt(P::NORMAL_TOY_STOCK_KEY, 1);
}
void Nothing(Game&) {}

void BuyModernSofa(Game& g) {
    g.ctx.furnitureHandler->catalogs[static_cast<size_t>(FurnitureHandler::FURNITURE_COLLECTION::MODERN) - 1]
        ->GUI_OnTappedSofa();
}
void BuyFishToy(Game& g) {
    g.ctx.furnitureHandler->toyCatalog->GUI_OnTappedFish();
}
void BuyTreat(Game& g) {
    g.ctx.treatsHandler->GUI_BuyTreat();
}
void BuyRescueToy(Game& g) {
    g.ctx.catRescueHandler->GUI_BuyToy(0);
}

void OpenWheelOnFiftyCoins(Game& g) {
    g.ctx.dailyWheel->ShowDailyWheel();
    g.ctx.dailyWheel->ShowRoulette();
    g.ctx.dailyWheel->forcedChance = 0.3f; // 50 coins
}
void Spin(Game& g) {
    g.ctx.dailyWheel->btnSpin->Click();
}

void SweepRescueToyAlmostFull(Game& g) {
    g.ctx.gameHandler->FlagKindOfGame = GameHandler::GAMETYPE::RESCUE;
    g.ctx.catRescueHandler->OnEnterRescue();
    g.engine->Advance(1.1);
    g.ctx.catRescueHandler->GUI_SelectToy(0);
    g.engine->RunFrame();
    g_sweep = {};
    g_sweep.Press(g);
    g_sweep.Move(g, 88); // the interest almost full
}
void SweepRescueToyFull(Game& g) {
    g_sweep.Move(g, 3);
    for (int f = 0; f < 30; ++f)
        g.engine->RunFrame();
}

void GrantGift(Game& g) {
    g.promo->AcceptReply("GIFT", "c:100@t:2@f:7");
}
void GrantGiftUnlessRedeemed(Game& g) {
    if (!P::WasCodeAlreadyRedeemed("GIFT")) GrantGift(g);
}

void SettleRun(Game& g) {
    g.ctx.gameHandler->IncreaseCoins(3);
    g.ctx.gameOverHandler->SetGameOverState();
    g.ctx.gameOverHandler->GameOver();
}

// Four cats of level 1 landed; the fifth lands in the timed part.
void LandFourCats(Game& g) {
    GameHandler* run = g.ctx.gameHandler;
    run->FlagKindOfGame = GameHandler::GAMETYPE::GAMEPLAY;
    run->score = 4;
    run->IncreaseCoins(4);
}
void LandFifthCat(Game& g) {
    g.ctx.gameHandler->IncreaseCoins(1);
    g.ctx.gameHandler->ScorePoints();
    // The celebration, then the end-of-run panel 1.5 s later.
    for (int f = 0; f < 100; ++f)
        g.engine->RunFrame();
}

std::vector<Action> Actions() {
    const std::string coins = P::PLAYER_COINS_KEY;
    return {
        {"furniture purchase", {coins, "MODERN_SOFA_UNLOCK_KEY"}, Rich, Nothing, BuyModernSofa},
        {"furniture toy purchase", {coins, "TOY_FISH_UNLOCK_KEY"}, Rich, Nothing, BuyFishToy},
        {"treat purchase", {coins, P::TREATS_STOCK_KEY}, Rich, Nothing, BuyTreat},
        {"rescue toy purchase", {coins, P::NORMAL_TOY_STOCK_KEY}, Rich, Nothing, BuyRescueToy},
        {"daily spin and prize",
         {P::DAILY_WHEEL_DATE_KEY, P::DAILY_WHEEL_COOLDOWN_KEY, coins},
         Rich,
         OpenWheelOnFiftyCoins,
         Spin},
        {"rescue: skin and toy",
         {P::SKINS_UNLOCKED_KEY, P::TOTAL_SKINS_UNLOCKED, P::NORMAL_TOY_STOCK_KEY},
         OneRescueToy,
         SweepRescueToyAlmostFull,
         SweepRescueToyFull},
        {"promo grant and mark",
         {coins, P::TREATS_STOCK_KEY, P::FACES_UNLOCKED_KEY, P::TOTAL_FACES_UNLOCKED, "promo:GIFT"},
         Rich,
         Nothing,
         GrantGift,
         GrantGiftUnlessRedeemed},
        {"run settlement", {coins, P::GAMEOVER_COUNT_KEY}, Rich, Nothing, SettleRun},
        {"level and settlement",
         {coins, P::CURRENT_LEVEL_KEY, P::GAMEOVER_COUNT_KEY},
         Rich,
         LandFourCats,
         LandFifthCat},
    };
}

fs::path DbOf(const fs::path& dir) {
    return dir / mew::PreferenceStore::kFileName;
}

// The committed values of `keys` and the file's integrity check, read past the game.
DiskState OnDisk(const fs::path& dir, const std::vector<std::string>& keys, std::string& integrity) {
    DiskState state;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(DbOf(dir).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        integrity = "cannot open";
        sqlite3_close(db);
        return state;
    }
    sqlite3_stmt* st = nullptr;
    integrity.clear();
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW)
            integrity += reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr);
    for (const std::string& key : keys) {
        sqlite3_reset(st);
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW)
            state.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        else
            state.emplace_back(std::nullopt);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return state;
}

void Prepare(const fs::path& dir, const Action& a) {
    fs::remove_all(dir);
    mew::PreferenceStore s(dir);
    s.SetInt("UNDERAGE_KEY", 0);
    s.SetInt(P::TUTORIAL_COMPLETE_KEY, 1);
    s.SetInt(P::FIRST_DAILY_WHEEL_KEY, 1);
    a.prepare(s);
    s.Save();
}

void Tell(int fd, char c) {
    ssize_t ignored = ::write(fd, &c, 1);
    (void)ignored;
}

// The child: the game on `dir`, `times` runs of the action's timed part; 'R' before it, 'D' after
// each, then waits to be killed.
[[noreturn]] void Child(const fs::path& dir, const Action& a, int times, int fd, uint64_t seed, int syncMs) {
    mew::Log::SetQuiet(true);
    mew::Reachability::Force(false);
    // One moment for every run, so the date the wheel stores is the same whenever it is stored.
    mew::DeviceClock::Pin(mew::DateTime{2026, 3, 10, 9, 0, 0});
    {
        Game g(dir);
        a.setUp(g);
        g.store.Save();
        mew::Random::InitState(seed);
        g_syncMs = syncMs;
        Tell(fd, 'R');
        // A moment of nothing first, so some kills fall before the action begins.
        std::this_thread::sleep_for(kLead);
        for (int i = 0; i < times; ++i) {
            a.act(g);
            g.store.Save();
            Tell(fd, 'D');
        }
        for (;;)
            ::pause();
    }
}

struct Run {
    bool ready = false;
    int done = 0;
    double actSeconds = 0; // from 'R' to the first 'D' when it came
};

// Forks the child; kills it `killAfter` after its 'R' (or, with none, once it said 'D' `times` times).
Run RunChild(const fs::path& dir, const Action& a, int times,
             std::optional<std::chrono::microseconds> killAfter, uint64_t seed, int syncMs) {
    int fds[2];
    if (::pipe(fds) != 0) std::exit(2);
    const pid_t pid = ::fork();
    if (pid < 0) std::exit(2);
    if (pid == 0) {
        ::close(fds[0]);
        Child(dir, a, times, fds[1], seed, syncMs);
    }
    ::close(fds[1]);
    Run run;
    auto read1 = [&](int timeoutMs) -> int {
        pollfd p{fds[0], POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) <= 0) return -1;
        char c = 0;
        return ::read(fds[0], &c, 1) == 1 ? c : -1;
    };
    run.ready = read1(60000) == 'R';
    const auto start = std::chrono::steady_clock::now();
    if (run.ready && killAfter) {
        std::this_thread::sleep_for(*killAfter);
    } else if (run.ready) {
        while (run.done < times && read1(60000) == 'D') {
            if (++run.done == 1)
                run.actSeconds =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            // ('R' to 'D' includes the lead.)
        }
    }
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (killAfter)
        while (read1(0) == 'D')
            ++run.done;
    ::close(fds[0]);
    return run;
}

struct Tally {
    int kills = 0, none = 0, whole = 0, split = 0, lost = 0, doubled = 0, damaged = 0;
    double actSeconds = 0;
    void Add(const Tally& t) {
        kills += t.kills;
        none += t.none;
        whole += t.whole;
        split += t.split;
        lost += t.lost;
        doubled += t.doubled;
        damaged += t.damaged;
    }
};

struct Options {
    int kills = 300, syncMs = 30;
    uint64_t seed = 1;
};

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--kills")
            o.kills = std::atoi(argv[i + 1]);
        else if (arg == "--sync-ms")
            o.syncMs = std::atoi(argv[i + 1]);
        else if (arg == "--seed")
            o.seed = std::strtoull(argv[i + 1], nullptr, 10);
        else
            return std::nullopt;
    }
    return o;
}

// The three states a kill may leave: none of the action (what the game stored up to the moment the
// action begins), all of it, and (never) twice; and the uninterrupted run that gave "all".
struct Expected {
    DiskState before, after, twice;
    Run once;
};

Expected Measure(const fs::path& dir, const Action& a, const Options& o) {
    Expected e;
    std::string integrity;
    Prepare(dir, a);
    RunChild(dir, a, 0, std::nullopt, o.seed, o.syncMs);
    e.before = OnDisk(dir, a.keys, integrity);
    e.once = RunChild(dir, a, 1, std::nullopt, o.seed, o.syncMs);
    e.after = OnDisk(dir, a.keys, integrity);
    Prepare(dir, a);
    RunChild(dir, a, 2, std::nullopt, o.seed, o.syncMs);
    e.twice = OnDisk(dir, a.keys, integrity);
    return e;
}

void ShowSplit(const Action& a, const Expected& e, const DiskState& found) {
    auto show = [](const DiskState& d) {
        std::string out;
        for (const auto& v : d)
            out += (v ? v->substr(0, 30) : std::string("-")) + " | ";
        return out;
    };
    std::fprintf(stderr, "split %s\n  before %s\n  after  %s\n  found  %s\n", a.name, show(e.before).c_str(),
                 show(e.after).c_str(), show(found).c_str());
}

// One kill `at` after the child is ready, and what it left counted in `t`; false when no child started.
bool KillOnce(const fs::path& dir, const Action& a, const Expected& e, std::chrono::microseconds at,
              const Options& o, Tally& t) {
    Prepare(dir, a);
    const Run run = RunChild(dir, a, 1, at, o.seed, o.syncMs);
    if (!run.ready) return false;
    ++t.kills;
    std::string integrity;
    const DiskState now = OnDisk(dir, a.keys, integrity);
    if (integrity != "ok") ++t.damaged;
    if (now == e.before) {
        ++t.none;
        if (run.done > 0) ++t.lost;
    } else if (now == e.after) {
        ++t.whole;
    } else if (now == e.twice && e.twice != e.after) {
        ++t.doubled;
        return true;
    } else {
        ++t.split;
        if (std::getenv("KILL_LOOP_SHOW")) ShowSplit(a, e, now);
    }
    if (a.again) {
        // The next launch, and the player trying again where the game lets them.
        const Action retry{a.name, a.keys, a.prepare, [](Game&) {}, a.again};
        RunChild(dir, retry, 1, std::nullopt, o.seed, o.syncMs);
        std::string check;
        if (OnDisk(dir, a.keys, check) == e.twice && e.twice != e.after) ++t.doubled;
    }
    return true;
}

// An action's kills, spread over the action, the moment before it and a little past it, and its row;
// false when the action did not run through or a child did not start.
bool KillAction(const fs::path& dir, const Action& a, int kills, const Options& o, std::mt19937_64& rng,
                Tally& t) {
    const Expected e = Measure(dir, a, o);
    if (!e.once.ready || e.once.done != 1 || e.after == e.before) {
        std::printf("%-24s the action did not run through\n", a.name);
        return false;
    }
    const double window = e.once.actSeconds * 1.25;
    t.actSeconds = e.once.actSeconds;
    bool started = true;
    for (int k = 0; k < kills && started; ++k) {
        const auto at = std::chrono::microseconds(
            static_cast<long long>(std::uniform_real_distribution<double>(0, window)(rng) * 1e6));
        started = KillOnce(dir, a, e, at, o, t);
        if (!started) std::printf("%-24s a child did not start\n", a.name);
    }
    std::printf("%-24s %6d %7d %6d %6d %6d %7d %9s %10.0f\n", a.name, t.kills, t.none, t.whole, t.split,
                t.lost, t.doubled, t.damaged ? "DAMAGED" : "ok", t.actSeconds * 1000);
    return started;
}

} // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = ParseOptions(argc, argv);
    if (!options) {
        std::fprintf(stderr, "usage: %s [--kills N] [--sync-ms MS] [--seed S]\n", argv[0]);
        return 2;
    }
    const Options& o = *options;
    mew::DataFolder::SetRoot(MEWSTACK_DATA_DIR);
    BakedArt::SetFolder(MEWSTACK_BAKED_ART_DIR);
    const fs::path work = fs::temp_directory_path() / ("mewstack-kill-loop-" + std::to_string(::getpid()));
    const fs::path dir = work / "data";
    const std::vector<Action> actions = Actions();
    std::mt19937_64 rng(o.seed);

    std::printf("kill loop: %d kills, every fsync %d ms slower, seed %llu\n\n", o.kills, o.syncMs,
                static_cast<unsigned long long>(o.seed));
    std::printf("%-24s %6s %7s %6s %6s %6s %7s %9s %10s\n", "action", "kills", "before", "after", "split",
                "lost", "doubled", "integrity", "action ms");
    Tally total;
    bool failed = false;
    const int count = static_cast<int>(actions.size());
    for (int ai = 0; ai < count; ++ai) {
        const int mine = o.kills / count + (ai < o.kills % count ? 1 : 0);
        Tally t;
        failed |= !KillAction(dir, actions[static_cast<size_t>(ai)], mine, o, rng, t);
        total.Add(t);
    }
    std::printf("%-24s %6d %7d %6d %6d %6d %7d %9s\n", "all", total.kills, total.none, total.whole,
                total.split, total.lost, total.doubled, total.damaged ? "DAMAGED" : "ok");
    fs::remove_all(work);
    return failed || total.split || total.lost || total.doubled || total.damaged ? 1 : 0;
}
