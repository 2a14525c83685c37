#pragma once
// A running `mewstack --headless --script -` that a test talks to line by line: each command gets its
// answer before the next is sent, so a test can react to what it reads (wait until a cat is aligned,
// then tap). The data folder is a fresh temporary one, seeded before launch.
#include "platform/storage/PreferenceStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

extern char** environ;

namespace e2e {

namespace fs = std::filesystem;

class GameSession {
public:
    // `seed` holds integer preferences written to the data folder before the game starts;
    // `textSeed` text ones (the unlock lists, for instance).
    explicit GameSession(const std::map<std::string, int>& seed, std::vector<std::string> args = {},
                         const std::map<std::string, std::string>& textSeed = {}) {
        std::random_device rd;
        m_dir = fs::temp_directory_path() / ("mewstack-e2e-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(m_dir / "data");
        {
            mew::PreferenceStore store(m_dir / "data");
            for (const auto& [key, value] : seed)
                store.SetInt(key, value);
            for (const auto& [key, value] : textSeed)
                store.SetString(key, value);
            // A returning player has had today's spin, so the daily wheel waits instead of opening
            // over the lobby; a test that wants it ready seeds its own DAILY_WHEEL_DATE_KEY.
            auto finished = seed.find("TUTORIAL_COMPLETE_KEY");
            if (finished != seed.end() && finished->second == 1 && !textSeed.count("DAILY_WHEEL_DATE_KEY")) {
                const std::time_t t = std::time(nullptr);
                std::tm local{};
                localtime_r(&t, &local);
                char date[32];
                std::strftime(date, sizeof date, "%m/%d/%Y %H:%M:%S", &local);
                store.SetString("DAILY_WHEEL_DATE_KEY", date);
            }
            if (finished != seed.end() && finished->second == 1)
                store.SetFloat("DAILY_WHEEL_COOLDOWN_KEY", 86400);
            store.Save();
        }
        Spawn(std::move(args));
    }
    // A relaunch on the data folder of an earlier session (see KeepDir), which this one leaves in place.
    struct Relaunch {
        explicit Relaunch(fs::path d) : dir(std::move(d)) {}
        fs::path dir;
    };
    GameSession(const Relaunch& relaunch, std::vector<std::string> args)
        : m_dir(relaunch.dir), m_keepDir(true) {
        Spawn(std::move(args));
    }
    ~GameSession() {
        if (m_in) fclose(m_in);
        if (m_out) fclose(m_out);
        if (m_pid > 0) {
            int status = 0;
            if (waitpid(m_pid, &status, WNOHANG) == 0) {
                kill(m_pid, SIGTERM);
                waitpid(m_pid, &status, 0);
            }
        }
        std::error_code ec;
        if (!m_keepDir && !std::getenv("MEWSTACK_E2E_KEEP")) fs::remove_all(m_dir, ec);
    }

    // Leaves the data folder behind for a later session (which then owns it); returns it.
    const fs::path& KeepDir() {
        m_keepDir = true;
        return m_dir;
    }
    // Ends the game at once, as a crash or the system would: nothing more is saved.
    void Kill() {
        if (m_pid <= 0) return;
        kill(m_pid, SIGKILL);
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_pid = -1;
    }

    bool running() const { return m_pid > 0 && m_in && m_out; }
    const fs::path& dir() const { return m_dir; }

    nlohmann::json Send(const nlohmann::json& command) {
        if (!running()) return {{"ok", false}, {"error", "not running"}};
        std::string line = command.dump() + "\n";
        fputs(line.c_str(), m_in);
        fflush(m_in);
        std::string answer;
        int ch;
        while ((ch = fgetc(m_out)) != EOF && ch != '\n')
            answer.push_back(static_cast<char>(ch));
        nlohmann::json j = nlohmann::json::parse(answer, nullptr, false);
        if (j.is_discarded()) return {{"ok", false}, {"error", "no answer: " + answer}};
        return j;
    }
    nlohmann::json Advance(double seconds) { return Send({{"cmd", "advance"}, {"seconds", seconds}}); }
    nlohmann::json State() { return Send({{"cmd", "state"}}); }
    nlohmann::json Tap(const std::string& name) { return Send({{"cmd", "tap"}, {"name", name}}); }
    nlohmann::json Prefs() { return Send({{"cmd", "prefs"}})["prefs"]; }
    bool Active(const std::string& name) {
        return Send({{"cmd", "get"}, {"name", name}}).value("active", false);
    }
    // The text a label shows, "" for an object without one.
    std::string Text(const std::string& name) {
        return Send({{"cmd", "get"}, {"name", name}}).value("text", std::string());
    }

    // Frames of 1/60 s until the state satisfies `until`, at most `seconds`.
    bool WaitState(double seconds, const std::function<bool(const nlohmann::json&)>& until) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            nlohmann::json s = State();
            if (s.value("ok", false) && until(s)) return true;
            Advance(1.0 / 60);
        }
        return false;
    }

    // A returning player's ready daily wheel opens over the lobby at launch: closes it, if open.
    bool CloseDailyWheel() {
        if (!Active("dailyWheelContainer")) return true;
        return Tap("btnCloseDailyWheel").value("ok", false) && !Active("dailyWheelContainer");
    }

    // From launch to a run in progress: wait for the lobby, tap the lobby cat, wait for the gameplay.
    bool StartRun() {
        if (!WaitState(20, [](const nlohmann::json& s) { return s["FlagKindOfGame"] == 0; })) return false;
        Advance(0.5);
        if (!CloseDailyWheel()) return false;
        if (!Tap("LobbyCat").value("ok", false)) return false;
        return WaitState(
            10, [](const nlohmann::json& s) { return s["FlagKindOfGame"] == 1 && s["canDropCat"] == true; });
    }

    // Waits until the moving cat is within `within` of the cat below (or at least `beyond` away when
    // beyond > 0), taps the tap area and waits for the landing.
    bool DropCat(float within, float beyond = 0) {
        bool ready = WaitState(20, [](const nlohmann::json& s) {
            return s["gameOverState"] == true || (s["canDropCat"] == true && !s["catInPlayX"].is_null());
        });
        if (!ready || State()["gameOverState"] == true) return false;
        WaitState(20, [&](const nlohmann::json& s) {
            if (s["catInPlayX"].is_null()) return false;
            // The first cat goes down near the middle, so the tower stands in view.
            if (s["belowCatX"].is_null()) return std::fabs(s["catInPlayX"].get<float>()) < 0.5f;
            float d = std::fabs(s["catInPlayX"].get<float>() - s["belowCatX"].get<float>());
            return beyond > 0 ? d >= beyond : d < within;
        });
        if (!Tap("TapArea").value("ok", false)) return false;
        return WaitState(20, [](const nlohmann::json& s) {
            return s["gameOverState"] == true || s["canDropCat"] == true;
        });
    }

    // Kept after a failure for a look at the game's log.
    std::string Log() const {
        FILE* f = fopen((m_dir / "stderr.txt").c_str(), "r");
        if (!f) return {};
        std::string out;
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, f)) > 0)
            out.append(buf, n);
        fclose(f);
        return out.size() > 4000 ? out.substr(out.size() - 4000) : out;
    }

private:
    void Spawn(std::vector<std::string> args) {
        int toChild[2], fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_adddup2(&fa, toChild[0], 0);
        posix_spawn_file_actions_adddup2(&fa, fromChild[1], 1);
        std::string errPath = (m_dir / "stderr.txt").string();
        posix_spawn_file_actions_addopen(&fa, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addclose(&fa, toChild[1]);
        posix_spawn_file_actions_addclose(&fa, fromChild[0]);
        std::vector<std::string> argv = {MEWSTACK_BIN, "--headless", "--seed",
                                         "7",          "--data-dir", (m_dir / "data").string()};
        argv.insert(argv.end(), args.begin(), args.end());
        argv.push_back("--script");
        argv.push_back("-");
        std::vector<char*> cargv;
        cargv.reserve(argv.size() + 1);
        for (auto& a : argv)
            cargv.push_back(a.data());
        cargv.push_back(nullptr);
        if (posix_spawn(&m_pid, MEWSTACK_BIN, &fa, nullptr, cargv.data(), environ) != 0) m_pid = -1;
        posix_spawn_file_actions_destroy(&fa);
        close(toChild[0]);
        close(fromChild[1]);
        m_in = fdopen(toChild[1], "w");
        m_out = fdopen(fromChild[0], "r");
    }

    fs::path m_dir;
    bool m_keepDir = false;
    pid_t m_pid = -1;
    FILE* m_in = nullptr;
    FILE* m_out = nullptr;
};

// A player who has been through the first-time tutorial and answered the consent question.
inline std::map<std::string, int> ReturningPlayer(std::map<std::string, int> extra = {}) {
    extra["TUTORIAL_COMPLETE_KEY"] = 1;
    extra["UNDERAGE_KEY"] = 0;
    return extra;
}

} // namespace e2e
