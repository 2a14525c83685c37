#include "app/GameApp.h"
#include "platform/net/HttpClient.h"

#include "app/Autoplay.h"
#include "app/DrawnArt.h"
#include "app/WindowIcon.h"
#include "game/album/GalleryHandler.h"
#include "game/art/BakedArt.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/presentation/LocalizationManager.h"
#include "game/presentation/LocalizationTable.h"
#include "game/rescue/CatRescueHandler.h"
#include "game/room/CatTreat.h"
#include "game/room/TreatsHandler.h"
#include "game/scenes/FirstScene.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameSceneOnline.h"
#include "game/scenes/LoadingScene.h"
#include "game/scenes/NetworkCommands.h"
#include "game/scenes/RoomAutomationState.h"
#include "game/scenes/ShellState.h"
#include "game/screenshot/ScreenshotHandler.h"
#include "game/stacking/CameraMovement.h"
#include "game/stacking/Cat.h"
#include "game/stacking/CatHandler.h"
#include "game/stacking/GameHandler.h"
#include "game/stacking/GameOverHandler.h"
#include "game/stacking/LevelHandler.h"
#include "game/tutorial/TutorialHelper.h"
#include "game/wheel/DailyWheel.h"
#include "platform/backend/sdl/SdlAudio.h"
#include "platform/net/Config.h"
#include "platform/os/Application.h"
#include "platform/os/ProgramLocation.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Image.h"

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Automation.h"
#include "platform/core/DateTime.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/sdk/TutorialManager.h"
#include "platform/ui/UiAutomation.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>

using namespace mew;

namespace {
// The SDL backend: a window, or the software renderer into memory when headless. Should SDL fail
// headless, the logic still runs with no pixels (screenshots then answer with an error).
// The localization key of the window's title: the game's name in the player's language.
constexpr const char* kWindowTitleKey = "APP_TITLE";
constexpr const char* kAppId = "org.mewstack.Mewstack"; // the launcher entry's name (packaging/)
constexpr int kWindowIconSize = 64;

// A missing key and an empty text both fall back to the fixed name, so a table that failed to load
// still gives a usable title.
std::string TitleIn(const LocalizationTable& texts) {
    const std::string* title = texts.Find(kWindowTitleKey);
    return title && !title->empty() ? *title : std::string("Mewstack");
}

std::unique_ptr<Backend> MakeBackend(const AppOptions& options) {
    SdlBackendDesc desc;
    desc.headless = options.headless;
    desc.width = options.screenWidth;
    desc.height = options.screenHeight;
    desc.appId = kAppId;
    desc.openAudio = true;
    // Until the game's texts are loaded, the title comes from the stored language's table.
    LocalizationTable stored;
    if (const char* file = LocalizationManager::FileNameFor(LocalizationManager::StoredLanguage()))
        stored.LoadFile(file);
    desc.title = TitleIn(stored);
    if (!options.headless) {
        desc.iconRgba = WindowIcon::Rgba(kWindowIconSize);
        desc.iconSize = desc.iconRgba.empty() ? 0 : kWindowIconSize;
    }
    std::string error;
    if (auto sdl = CreateSdlBackend(desc, &error)) return sdl;
    Log::Error("Running without drawing: " + error);
    return std::make_unique<HeadlessBackend>(
        Vector2{static_cast<float>(options.screenWidth), static_cast<float>(options.screenHeight)});
}
// The packaged data: MEWSTACK_DATA when set, else found from the program's own location (see
// ProgramLocation): <bin>/../share/mewstack when installed, the source tree's data/ in a build tree.
std::filesystem::path FindPackagedData() {
    const char* packaged = std::getenv("MEWSTACK_DATA");
    ProgramLocation::DataSearch search;
    search.overridePath = packaged ? packaged : "";
    search.programDir = ProgramLocation::ExecutablePath().parent_path();
    search.installedRelative = MEWSTACK_INSTALLED_DATA_RELATIVE;
    search.markerName = MEWSTACK_DEV_DATA_MARKER;
    std::string why;
    std::filesystem::path found = ProgramLocation::FindDataDir(search, &why);
    if (found.empty()) {
        Log::Error("The game's data is missing: " + why);
        found = (search.programDir / search.installedRelative).lexically_normal();
    }
    Log::Info("Game data: " + found.string());
    return found;
}

// The art baked at build time: share/mewstack/art, next to the installed data, or under the build
// folder of a build tree (whose data is the source tree's). Empty when neither holds it.
std::filesystem::path FindBakedArt(const std::filesystem::path& dataDir) {
    std::error_code ec;
    const std::filesystem::path programDir = ProgramLocation::ExecutablePath().parent_path();
    for (const std::filesystem::path& dir : {dataDir / "art", programDir / "share" / "mewstack" / "art"})
        if (std::filesystem::exists(BakedArt::TableFile(dir, "game"), ec)) return dir;
    return {};
}
} // namespace

GameApp::GameApp(AppOptions options) : m_options(std::move(options)) {
    if (m_options.now) DeviceClock::Pin(*m_options.now);
    OpenLastingState();
    EngineDesc desc;
    desc.virtualClock = m_options.headless || m_options.virtualClock;
    desc.seed = m_options.seed.value_or(static_cast<uint64_t>(std::random_device{}()));
    m_engine = std::make_unique<Engine>(MakeBackend(m_options), desc);
    m_window = dynamic_cast<SdlBackend*>(&m_engine->backend());
    m_engine->AddFrameListener([this] { FollowLanguageInTitle(); });
    // The sound output opens on a helper thread while SDL makes the window (see MakeBackend); the game
    // scene waits for it before its sounds. Without the SDL backend it starts here.
    if (!m_window) OpenSdlAudioDeviceInBackground(m_options.headless);
    InstallUiAutomation();
    m_automation = std::make_unique<Automation>(*m_engine);
    RegisterScenes();
    RegisterAutomation();
}

GameApp::~GameApp() {
    // The saving comes first, while everything is alive. The automation goes before the engine it
    // refers to, and the engine with its scenes goes while the store is still attached. The store
    // itself is freed after this body, so the pointer PlayerPrefsManager holds is cleared last.
    Shutdown();
    m_automation.reset();
    m_engine.reset();
    HttpClient::Default().Stop();
    PlayerPrefsManager::SetStore(nullptr);
}

// --- Lasting state -------------------------------------------------------------------------------

void GameApp::OpenLastingState() {
    std::filesystem::path dataDir = m_options.dataDir.empty() ? PreferenceStore::DefaultDataDir()
                                                              : std::filesystem::path(m_options.dataDir);
    m_store = std::make_unique<PreferenceStore>(dataDir);
    PlayerPrefsManager::SetStore(m_store.get());

    DataFolder::SetRoot(FindPackagedData());
    BakedArt::SetFolder(FindBakedArt(DataFolder::Root()));

    if (!m_options.language.empty()) Application::SetSystemLanguageOverride(m_options.language);
    ChooseArtCache();

    std::optional<std::filesystem::path> configPath;
    if (!m_options.configPath.empty()) configPath = m_options.configPath;
    m_config = std::make_unique<Config>(Config::Load(configPath));
    m_config->Merge(m_options.configOverrides);
    m_config->ApplyToNetwork(m_options.offline);
}

void GameApp::ChooseArtCache() {
    // --cache-dir, else $MEWSTACK_CACHE_DIR, else the XDG cache folder for a player's windowed game;
    // headless runs are tests and scripts, which must not see what an earlier run left behind.
    const char* env = std::getenv("MEWSTACK_CACHE_DIR");
    std::string dir = m_options.cacheDir   ? *m_options.cacheDir
                      : env                ? std::string(env)
                      : m_options.headless ? std::string("off")
                                           : DrawnArt::DefaultCacheFolder().string();
    DrawnArt::UseCacheFolder(dir == "off" ? std::filesystem::path() : std::filesystem::path(dir));
}

// Runs after frames as a listener, so it leaves early in the usual case. Until the texts are
// loaded the title from MakeBackend stays; after that SetTitle is called only when the language
// differs from the one last shown.
void GameApp::FollowLanguageInTitle() {
    const LocalizationManager* texts = LocalizationManager::Instance;
    if (!m_window || !texts || texts->localizedText.empty()) return;
    const int language = static_cast<int>(texts->getLang());
    if (language == m_titleLanguage) return;
    m_titleLanguage = language;
    m_window->SetTitle(TitleIn(texts->localizedText));
}

void GameApp::RegisterScenes() {
    // --- Start-up road: scene 0 (SDK readiness) → scene 1 (language, consent, progress) → scene 2 ---
    m_engine->scenes().RegisterScene(FirstScene::kBuildIndex, "FirstScene", [this](SceneLoad& load) {
        FirstScene::Build(load, m_config->attribution_app_token);
    });
    m_engine->scenes().RegisterScene(LoadingScene::kBuildIndex, "LoadingScene",
                                     [this](SceneLoad& load) { LoadingScene::Build(load, *m_store); });
    m_engine->scenes().RegisterScene(GameScene::kBuildIndex, "GameScene", [this](SceneLoad& load) {
        GameScene::Build(load);
        // The online services join the scene that GameScene::Build has just filled, so this call
        // has to come second.
        BuildOnlineServices(load.scene(), *m_config);
    });
}

namespace {
template <class T> T* Find(const char* name) {
    SceneObject* o = FindObject(name);
    return o ? o->GetComponent<T>() : nullptr;
}
nlohmann::json XOf(const Cat* c) {
    return c ? nlohmann::json(c->transform().position().x) : nlohmann::json(nullptr);
}
// The cat in play while it still swings above the tower (not yet dropped onto it).
const Cat* SwingingCat(const CatHandler& ch) {
    Cat* inPlay = ch.catInPlay();
    bool playing =
        inPlay && inPlay->isActive && !inPlay->wasCollision && inPlay->gameObject().activeInHierarchy();
    return playing ? inPlay : nullptr;
}
} // namespace

struct GameApp::Handlers {
    uint64_t version = 0;
    bool found = false;
    GameHandler* game = nullptr;
    CatHandler* cats = nullptr;
    GameOverHandler* gameOver = nullptr;
    TreatsHandler* treats = nullptr;
    DailyWheel* wheel = nullptr;
    CatRescueHandler* rescue = nullptr;
    GalleryHandler* album = nullptr;
    // Every object named so, as the automation's "get" would weigh them (any shown one counts).
    std::vector<SceneObject*> gameOverPanels;
};

const GameApp::Handlers& GameApp::FindHandlers() const {
    // A script polls the state every frame, in a scene of thousands of objects: look the handlers up
    // again only when objects or components came or went.
    if (!m_handlers) m_handlers = std::make_unique<Handlers>();
    Handlers& h = *m_handlers;
    if (h.found && h.version == SceneObject::lookupVersion()) return h;
    h = Handlers{};
    h.game = Find<GameHandler>("GameHandler");
    h.cats = Find<CatHandler>("CatHandler");
    h.gameOver = Find<GameOverHandler>("GameOverHandler");
    h.treats = Find<TreatsHandler>("TreatsHandler");
    h.wheel = Find<DailyWheel>("DailyWheel");
    h.rescue = Find<CatRescueHandler>("CatRescueHandler");
    h.album = Find<GalleryHandler>("GalleryHandler");
    auto panels = [&](Scene& scene) {
        for (auto& o : scene.objects())
            if (!o->destroyed() && o->name() == "Game_Over_UI") h.gameOverPanels.push_back(o.get());
    };
    if (Scene* active = m_engine->scenes().activeScene()) panels(*active);
    panels(m_engine->scenes().persistentScene());
    h.version = SceneObject::lookupVersion();
    h.found = true;
    return h;
}

std::optional<AutoplayView> GameApp::AutoplayState() const {
    const Handlers& h = FindHandlers();
    if (!h.game || !h.cats || !h.gameOver) return std::nullopt;
    AutoplayView v;
    v.kindOfGame = static_cast<int>(h.game->FlagKindOfGame);
    v.canDropCat = h.cats->canDropCat;
    v.gameOver = h.gameOver->gameOverState;
    if (const Cat* c = SwingingCat(*h.cats)) v.catInPlayX = c->transform().position().x;
    if (const Cat* c = h.cats->catBelow()) v.belowCatX = c->transform().position().x;
    if (h.rescue) {
        v.rescue = h.rescue->StateName();
        v.rescueFlashing = h.rescue->isFlashing();
    }
    if (h.wheel)
        v.wheelOpen = h.wheel->dailyWheelContainer && h.wheel->dailyWheelContainer->activeInHierarchy();
    TutorialHelper* th = TutorialHelper::Instance;
    v.letter = th ? th->LetterPhase() : "closed";
    for (SceneObject* o : h.gameOverPanels)
        v.panelShown = v.panelShown || o->activeInHierarchy();
    return v;
}

namespace {
// The running tutorial (0 first-time, 1 room, null for none), its stage and popup text, and the letter.
nlohmann::json TutorialState() {
    nlohmann::json t;
    TutorialHelper* th = TutorialHelper::Instance;
    TutorialManager* tm = th ? th->tmManager.get() : nullptr;
    const bool running = tm && tm->IsRunning();
    t["running"] = running ? nlohmann::json(tm->runningTutorial()) : nlohmann::json(nullptr);
    t["stage"] = running ? nlohmann::json(tm->stageIndex()) : nlohmann::json(nullptr);
    t["text"] = running ? tm->currentText() : std::string();
    // What the stage points at and where the hand is, in screen pixels [left, top, width, height].
    auto rect = [](const std::optional<Rect>& r) {
        return r ? nlohmann::json{r->x, r->y, r->width, r->height} : nlohmann::json(nullptr);
    };
    SceneObject* target = running ? tm->highlighted() : nullptr;
    t["highlight"] = target ? nlohmann::json(target->name()) : nlohmann::json(nullptr);
    t["target"] = rect(running ? tm->TargetScreenRect() : std::nullopt);
    t["pointer"] = rect(running ? tm->PointerScreenRect() : std::nullopt);
    t["letter"] = th ? th->LetterPhase() : "closed";
    t["FunnelStep"] = th ? th->FunnelStep : -1;
    return t;
}
} // namespace

nlohmann::json GameApp::State(const nlohmann::json& fields) const {
    // Scripts that poll every frame (autoplay) may name the top-level fields they read; the rest
    // (the room, the album, …) are then not gathered.
    auto want = [&](const char* key) {
        if (!fields.is_array()) return true;
        for (const auto& f : fields)
            if (f.is_string() && f.get_ref<const std::string&>() == key) return true;
        return false;
    };
    const Handlers& h = FindHandlers();
    auto* gh = h.game;
    auto* ch = h.cats;
    auto* go = h.gameOver;
    if (!gh || !ch || !go) throw AutomationError("the game scene is not loaded yet");
    nlohmann::json out;
    out["FlagKindOfGame"] = static_cast<int>(gh->FlagKindOfGame);
    out["score"] = gh->score;
    out["matchCoins"] = gh->matchCoins;
    out["CurrentLevel"] = LevelHandler::CurrentLevel();
    out["canDropCat"] = ch->canDropCat;
    out["currentCatsIndex"] = ch->currentCatsIndex;
    out["gameOverState"] = go->gameOverState;
    out["catInPlayX"] = XOf(SwingingCat(*ch));
    out["belowCatX"] = XOf(ch->catBelow());
    if (want("tutorial")) out["tutorial"] = TutorialState();
    if (want("shell")) out["shell"] = ShellState();
    if (Camera* cam = Camera::main(); cam && want("camera")) {
        Vector3 p = cam->transform().position();
        out["camera"] = {{"position", {p.x, p.y, p.z}}, {"orthographicSize", cam->orthographicSize}};
    } else if (want("camera")) {
        out["camera"] = nullptr;
    }
    if (auto* treats = want("treats") ? h.treats : nullptr) {
        const CatTreat* treat = treats->catTreat;
        const SceneObject* storeUi = treats->treatStoreUI;
        out["treats"] = {{"stock", PlayerPrefsManager::GetTreatsStock()},
                         {"storeOpen", storeUi && storeUi->activeInHierarchy()},
                         // The eaten treat waits at home unseen: not shown.
                         {"treatShown", treat && treat->gameObject().activeInHierarchy() &&
                                            treat->treatRenderer->sprite != nullptr},
                         {"eating", treat && treat->isEating()},
                         {"cloud", treat && treat->cloudShown()},
                         {"lastFace", treat && treat->lastFace() ? nlohmann::json(treat->lastFace()->name)
                                                                 : nlohmann::json(nullptr)}};
    }
    if (auto* wheel = want("dailyWheel") ? h.wheel : nullptr) {
        const SceneObject* popup = wheel->dailyWheelContainer;
        out["dailyWheel"] = {{"cooldown", wheel->cooldown()},
                             {"open", popup && popup->activeInHierarchy()},
                             {"spinning", wheel->isSpinning()},
                             {"pulsing", wheel->isPulsing()},
                             {"section", wheel->lastSection() >= 0 ? nlohmann::json(wheel->lastSection())
                                                                   : nlohmann::json(nullptr)}};
    }
    if (auto* rescue = want("rescue") ? h.rescue : nullptr) {
        const auto* bar = rescue->interestBarProgress;
        out["rescue"] = {{"state", rescue->StateName()},
                         {"interest", rescue->m_interestProgress},
                         {"interestFill", bar ? bar->fillAmount : 0.0f},
                         {"selectedToy", static_cast<int>(rescue->selectedToy)},
                         {"lastRewardSkin", rescue->lastRewardSkin},
                         {"flashing", rescue->isFlashing()}};
    }
    if (auto* album = want("album") ? h.album : nullptr)
        out["album"] = {{"mode", static_cast<int>(album->currentMode)},
                        {"page", album->currentPage},
                        {"color", album->currentColor},
                        {"selectedCatId", album->selectedCatId},
                        {"descriptionOpen", album->isDescriptionOpen()}};
    if (auto* photo = ScreenshotHandler::Instance; photo && want("screenshot"))
        out["screenshot"] = {{"busy", photo->isTakingPhoto()},
                             {"lastScreenshotPath", photo->lastScreenshotPath},
                             {"dateText", photo->lastDateText()}};
    if (want("room")) out["room"] = RoomAutomationState::Get();
    return out;
}

void GameApp::RegisterAutomation() {
    m_automation->SetOnQuit([this] { Shutdown(); });
    RegisterUiCommands(*m_automation);
    m_automation->Register("state", [this](const nlohmann::json& c) {
        return State(c.contains("fields") ? c["fields"] : nlohmann::json());
    });
    // The window's title and whether it shows the icon; answers from the first frame on.
    m_automation->Register("window", [this](const nlohmann::json&) {
        if (!m_window) throw AutomationError("no SDL backend");
        const Vector2 screen = m_window->screenSize();
        return nlohmann::json{{"title", m_window->title()},
                              {"icon", m_window->hasWindowIcon()},
                              {"screen", {screen.x, screen.y}}};
    });
    RegisterNetworkCommands(*m_automation, *m_engine);
    // Every stored entry, as {"prefs": {key: {"type": "int"|"float"|"text", "value": …}}}.
    m_automation->Register("prefs", [this](const nlohmann::json&) {
        nlohmann::json entries = nlohmann::json::object();
        for (const auto& [key, value] : m_store->Entries()) {
            nlohmann::json v;
            std::visit([&](const auto& x) { v = x; }, value.data);
            entries[key] = {{"type", value.TypeName()}, {"value", v}};
        }
        return nlohmann::json{{"prefs", entries}};
    });
}

void GameApp::Shutdown() {
    // The quit command, Run and the destructor may each get here in one launch. Only the first
    // call does the work, so a value stored later is not committed by a repeat call.
    if (m_shutDown) return;
    m_shutDown = true;
    // quit, the end of a script and a closed window all leave the store committed.
    if (m_store) m_store->Save();
    AudioDevice::Set(nullptr); // close the mixer before SDL goes away
}

int GameApp::Run() {
    m_engine->scenes().LoadScene(0);
    if (m_options.autoplay >= 0) {
        Autoplay player(*m_engine, *m_automation, m_options.autoplay, [this] { return AutoplayState(); });
        int code = player.Run();
        Shutdown();
        return code;
    }
    if (!m_options.script.empty()) {
        if (m_options.script == "-") return m_automation->Run(std::cin, std::cout);
        std::ifstream in(m_options.script);
        if (!in || std::filesystem::is_directory(m_options.script)) {
            Log::Error("Cannot open the script " + m_options.script);
            return 2;
        }
        return m_automation->Run(in, std::cout);
    }
    if (m_options.headless) {
        Log::Error("--headless needs --script or --autoplay");
        return 2;
    }
    if (m_engine->backend().headless()) {
        // The window could not be opened (the reason is logged above): nothing could ever close it.
        Log::Error("No window to play in; is a display available? (--headless --script runs without one)");
        Shutdown();
        return 1;
    }
    m_engine->Run();
    Shutdown();
    return 0;
}
