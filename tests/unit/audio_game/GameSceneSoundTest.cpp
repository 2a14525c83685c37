// The sound of the real game scene: the lobby's sound switch and the effects of a run.
#include "AudioGameFixture.h"
#include "game/presentation/AudioButton.h"
#include "game/presentation/MusicManager.h"
#include "game/presentation/MusicTransition.h"
#include "game/presentation/SFXHandler.h"
#include "game/scenes/GameSceneAudio.h"
#include "game/shell/GUI_Handler.h"
#include "game/sound/GameSounds.h"
#include "platform/ui/Image.h"
#include "unit/stacking/StackingFixture.h"

#include <algorithm>

namespace {

// Synthesized once for the whole program: the clips are immutable.
const GameSounds& Sounds() {
    static const GameSounds sounds = [] {
        GameSounds s;
        s.GenerateAll();
        return s;
    }();
    return sounds;
}

// Loads the real game scene over a recording device, so the tests judge sound by the clip names it
// was asked to start and by how many are still active.
class GameSceneSoundTest : public StackingTest {
protected:
    void SetUp() override {
        OpenStore();
        // Runs after the store is open and before the scene loads, so a derived fixture can write
        // preferences that the scene already sees at launch.
        Configure();
        auto d = std::make_unique<audiotest::RecordingAudioDevice>();
        // Ownership moves to AudioDevice on the next line; this plain pointer only observes. The
        // device goes in before LoadGame so that sounds started by the scene's own start-up are
        // recorded too.
        device = d.get();
        mew::AudioDevice::Set(std::move(d));
        LoadGame(Localization::Off, {}, [](mew::Scene& scene) { GameSceneAudio::Build(scene, Sounds()); });
        gh = ctx.gameHandler;
        ch = ctx.catHandler;
        go = ctx.gameOverHandler;
        cam = ctx.cameraMovement;
    }
    void TearDown() override {
        // The base fixture is torn down while the recording device is still installed; after
        // Set(nullptr) the device pointer must not be used.
        StackingTest::TearDown();
        mew::AudioDevice::Set(nullptr);
    }
    mew::SceneObject* Find(const char* name) { return engine->scenes().activeScene()->Find(name); }
    // Keeps start order and repeats, and accumulates over the whole test unless the test clears
    // device->started.
    std::vector<std::string> Effects() const {
        std::vector<std::string> out;
        for (const std::string& n : device->started)
            if (!GameSounds::IsMusic(n)) out.push_back(n);
        return out;
    }
    mew::AudioSource* Lobby() const { return MusicManager::Instance->getAudioSource(); }

    audiotest::RecordingAudioDevice* device = nullptr;
};

TEST_F(GameSceneSoundTest, TheSettingsSwitchSilencesEverythingAndBringsTheMusicBack) {
    ASSERT_TRUE(Lobby()->isPlaying());
    ctx.guiHandler->GUI_OpenSettings(); // the switch lives in the settings popup
    mew::SceneObject* button = Find("btnSound");
    ASSERT_NE(button, nullptr);
    auto* icon = Find("imgSound")->GetComponent<mew::Image>();
    EXPECT_EQ(icon->sprite->name, "icon/sound_on");

    // Gives the switch an effect to silence besides the lobby track, so the count of 0 below
    // covers both.
    SFXHandler::Instance->PlayPurchaseSFX();
    engine->RunFrame(); // the purchase sounds
    button->GetComponent<AudioButton>()->Click();
    EXPECT_FALSE(PlayerPrefsManager::getIsAudioEnabled());
    EXPECT_EQ(icon->sprite->name, "icon/sound_off");
    engine->RunFrame();
    EXPECT_EQ(device->ActiveCount(), 0);
    MusicTransition::Instance->OpenMinigame(); // no fade while off
    // The predicate never holds, so this runs to its limit of 1 and leaves a wrongly started fade
    // time to show up.
    RunUntil([] { return false; }, 1);
    EXPECT_EQ(device->ActiveCount(), 0);
    EXPECT_EQ(Effects(), std::vector<std::string>{"purchase"}); // switching off made no click

    button->GetComponent<AudioButton>()->Click();
    engine->RunFrame();
    EXPECT_TRUE(PlayerPrefsManager::getIsAudioEnabled());
    EXPECT_EQ(icon->sprite->name, "icon/sound_on");
    EXPECT_TRUE(Lobby()->isPlaying());
    // The list still holds the earlier purchase, so the one ui_click comes from switching on.
    EXPECT_EQ(Effects(), (std::vector<std::string>{"purchase", "ui_click"}));
}

class GameSceneSoundOffTest : public GameSceneSoundTest {
    void Configure() override { PlayerPrefsManager::setAudioEnabled(false); }
};

TEST_F(GameSceneSoundOffTest, SoundOffAtLaunchShowsTheOffSpriteAndKeepsTheMusicStopped) {
    EXPECT_EQ(Find("imgSound")->GetComponent<mew::Image>()->sprite->name, "icon/sound_off");
    EXPECT_FALSE(Lobby()->isPlaying());
    ctx.guiHandler->GUI_OpenSettings();
    Find("btnSound")->GetComponent<AudioButton>()->Click();
    EXPECT_TRUE(PlayerPrefsManager::getIsAudioEnabled());
    // The default of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(store->GetInt(PlayerPrefsManager::AUDIO_TOGGLE_KEY, -1), 1);
    EXPECT_TRUE(Lobby()->isPlaying());
}

TEST_F(GameSceneSoundTest, ARunLandsInTurnTopplesWithOneJingleAndTheNextRunStartsTheCycleAgain) {
    StartRun();
    // Three drops at 0.1 land and give landing_0 to landing_2; the fourth, at 2.0, adds only
    // game_over.
    for (int i = 0; i < 3; ++i)
        DropAt(0.1f);
    DropAt(2.0f); // topples: the game-over jingle, no landing sound
    RunUntil([&] { return go->Game_Over_UI && go->Game_Over_UI->activeSelf(); });
    engine->RunFrame();
    EXPECT_EQ(Effects(), (std::vector<std::string>{"landing_0", "landing_1", "landing_2", "game_over"}));

    // Without this the first run's four effects would still precede the second run's landing_0.
    device->started.clear();
    go->GUI_RestartGame();
    engine->RunFrame();
    DropAt(0.1f);
    engine->RunFrame();
    EXPECT_EQ(Effects(), std::vector<std::string>{"landing_0"});
}

} // namespace
