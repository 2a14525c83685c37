#include "app/WiringCheck.h"

#include "app/GameApp.h"
#include "game/scenes/GameScene.h"
#include "platform/core/Engine.h"
#include "platform/core/Refs.h"
#include "platform/core/SceneManager.h"
#include "platform/sdk/ConsentDialog.h"
#include "platform/storage/PreferenceStore.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int kFramesPerScene = 120;    // two seconds: every Start, and what the first ones spawn
constexpr int kRoadFramesMax = 60 * 60; // the road from the first scene to the game, at most a minute

// A fresh folder under the system's temporary one, removed when the check ends.
class ThrowAwayFolder {
public:
    ThrowAwayFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "mewstack-wiring-XXXXXX").string();
        if (::mkdtemp(pattern.data())) m_path = pattern;
    }
    ~ThrowAwayFolder() {
        std::error_code ec;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
    }
    ThrowAwayFolder(const ThrowAwayFolder&) = delete;
    ThrowAwayFolder& operator=(const ThrowAwayFolder&) = delete;
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

} // namespace

int WiringCheck::Run(AppOptions options) {
    std::string owner, field;
    if (!options.unwire.empty()) {
        const size_t dot = options.unwire.find('.');
        if (dot == std::string::npos || dot == 0 || dot + 1 == options.unwire.size()) {
            std::fprintf(stderr, "--unwire: expected Owner.field, got '%s'\n", options.unwire.c_str());
            return 2;
        }
        owner = options.unwire.substr(0, dot);
        field = options.unwire.substr(dot + 1);
    }
    ThrowAwayFolder folder;
    if (folder.path().empty()) {
        std::fprintf(stderr, "wiring: cannot make a temporary data folder\n");
        return 2;
    }
    options.headless = true;
    options.offline = true;
    options.dataDir = (folder.path() / "data").string();
    options.configPath = (folder.path() / "mewstack.toml").string();
    std::ofstream(options.configPath).flush(); // the defaults, not the player's settings

    // Every fault is reported, in every build, rather than the first stopping the program, and printed
    // at once; a scene with one is not woken (its components would use the empty field as they wake).
    mew::SetCollectWiringFaults(true);
    mew::SetHoldFaultyWiring(true);
    mew::SetWiringFaultListener([](const std::string& line) {
        std::printf("wiring: %s\n", line.c_str());
        std::fflush(stdout);
    });
    mew::SetUnwireRequest(owner, field);
    int status = 0;
    {
        GameApp app(std::move(options));
        // The consent asked on a first launch is answered, so the road goes on to the game by itself.
        app.store().SetInt(mew::ConsentDialog::UNDERAGE_KEY, 0);
        mew::Engine& engine = app.engine();
        mew::SceneManager& scenes = engine.scenes();
        // A scene is run no further once a fault is found: what follows would only trip over it.
        auto faulty = [] { return mew::WiringFaultCount() > 0; };
        auto inGame = [&] {
            return scenes.activeBuildIndex() == GameScene::kBuildIndex && !scenes.loading();
        };
        scenes.LoadScene(0);
        for (int i = 0; i < kRoadFramesMax && !inGame() && !faulty(); ++i)
            engine.RunFrame();
        if (!inGame() && !faulty()) {
            // Off the road (a scene that waits for something): load the game scene directly.
            std::fprintf(stderr, "wiring: the start-up road did not reach the game scene; loading it\n");
            if (!scenes.loading()) scenes.LoadScene(GameScene::kBuildIndex);
            if (!inGame()) {
                std::fprintf(stderr, "wiring: the game scene could not be loaded\n");
                status = 2;
            }
        }
        for (int i = 0; i < kFramesPerScene && !faulty(); ++i)
            engine.RunFrame();
        mew::SetWiringFaultListener({});
    }
    if (!owner.empty() && !mew::UnwiredFieldFound()) {
        std::fprintf(stderr, "--unwire: no checked Refs field is %s.%s\n", owner.c_str(), field.c_str());
        status = 2;
    }
    const bool faults = mew::WiringFaultCount() > 0;
    if (status == 0 && !faults) std::printf("wiring: ok\n");
    std::fflush(stdout);
    return status != 0 ? status : faults ? 1 : 0;
}
