#include "AudioGameFixture.h"
#include "game/presentation/MusicManager.h"
#include "game/presentation/MusicTransition.h"
#include "game/presentation/SFXHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"

using audiotest::Tone;

namespace {

// The lobby music object, and the game scene's cross-fader with the rescue and gameplay tracks.
class MusicTest : public audiotest::AudioGameTest {
protected:
    void SetUp() override {
        AudioGameTest::SetUp();
        lobby = MakeMusicManager();
        manager = MusicManager::Instance;
        SceneObject* fader = world->Create("MusicTransition");
        transition = fader->AddComponent<MusicTransition>();
        rescue = Source("RescueAS", Tone("music_rescue", 20, 2), true);
        game = Source("GameAS", Tone("music_gameplay", 20, 2), true);
        rescue->SetVolume(0);
        game->SetVolume(0);
        transition->LobbyAS = lobby;
        transition->RescueAS = rescue;
        transition->GameAS = game;
    }
    using SceneObject = mew::SceneObject;
    mew::AudioSource* MakeMusicManager() {
        SceneObject* o = world->Create("MusicManager");
        auto* s = o->AddComponent<mew::AudioSource>();
        s->clip = Tone("music_lobby", 20, 2);
        s->loop = true;
        s->SetVolume(0.5f);
        o->AddComponent<MusicManager>()->m_audioSource = s;
        return s;
    }

    mew::AudioSource* lobby = nullptr;
    MusicManager* manager = nullptr;
    MusicTransition* transition = nullptr;
    mew::AudioSource* rescue = nullptr;
    mew::AudioSource* game = nullptr;
};

TEST_F(MusicTest, SceneStartPlaysTheLobbyTrackAndTheFaderTakesItOver) {
    Frames(1);
    EXPECT_EQ(transition->LobbyAS, lobby);
    EXPECT_TRUE(lobby->isPlaying());
    EXPECT_FALSE(rescue->isPlaying());
    EXPECT_FALSE(game->isPlaying());
}

TEST_F(MusicTest, SceneStartWithSoundOffLeavesTheLobbyTrackStopped) {
    PlayerPrefsManager::setAudioEnabled(false);
    lobby->playOnAwake = true; // even a source authored to start by itself
    Frames(1);
    EXPECT_FALSE(lobby->isPlaying());
}

TEST_F(MusicTest, CrossFadeRestartsTheIncomingTrackAndKeepsTheOthersPlayingSilently) {
    Frames(1);
    Seconds(3);
    transition->OpenRescue();
    EXPECT_TRUE(rescue->isPlaying());
    EXPECT_FLOAT_EQ(rescue->volume(), 0);
    Seconds(1);
    EXPECT_GT(rescue->volume(), 0.05f);
    EXPECT_LT(rescue->volume(), 0.5f);
    EXPECT_GT(lobby->volume(), 0.0f);
    EXPECT_LT(lobby->volume(), 0.5f);
    Seconds(1.1);
    EXPECT_FLOAT_EQ(lobby->volume(), 0);
    EXPECT_TRUE(lobby->isPlaying()); // faded out, not stopped
    Seconds(2);
    EXPECT_FLOAT_EQ(rescue->volume(), 0.5f);

    // Back to the lobby: its track starts again from the beginning and rises over 4 s.
    EXPECT_GT(lobby->time(), 4.0f);
    transition->OpenLobby();
    EXPECT_NEAR(lobby->time(), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(lobby->volume(), 0);
    float last = 0;
    for (int i = 0; i < 7; ++i) {
        Seconds(0.5);
        EXPECT_GT(lobby->volume(), last) << "at " << (i + 1) * 0.5 << " s";
        last = lobby->volume();
    }
    EXPECT_LT(lobby->volume(), 0.5f);
    Seconds(0.6);
    EXPECT_FLOAT_EQ(lobby->volume(), 0.5f);
    EXPECT_FLOAT_EQ(rescue->volume(), 0);
    EXPECT_TRUE(rescue->isPlaying());
    EXPECT_FALSE(game->isPlaying()); // never started, so it is only faded, not started
}

TEST_F(MusicTest, FadeInCancelsAFadeOutStillRunningOnTheSameTrack) {
    Frames(1);
    transition->OpenMinigame(); // the lobby starts falling over 2 s
    Seconds(1);
    transition->OpenLobby(); // the lobby's fall must not pull it down again
    Seconds(4.1);
    EXPECT_FLOAT_EQ(lobby->volume(), 0.5f);
    EXPECT_FLOAT_EQ(game->volume(), 0);
    EXPECT_TRUE(game->isPlaying());
}

TEST_F(MusicTest, WithSoundOffTheFadesChangeNothing) {
    Frames(1);
    PlayerPrefsManager::setAudioEnabled(false);
    manager->DeactivateMusic();
    Frames(1);
    transition->OpenRescue();
    Seconds(5);
    EXPECT_FALSE(rescue->isPlaying());
    EXPECT_FLOAT_EQ(rescue->volume(), 0);
    EXPECT_FALSE(lobby->isPlaying());
    EXPECT_FLOAT_EQ(lobby->volume(), 0.5f);
}

TEST_F(MusicTest, TheSoundSwitchSilencesMusicAndEffects) {
    auto* sfx = world->Create("SFXHandler")->AddComponent<SFXHandler>();
    sfx->audioSource = sfx->gameObject().AddComponent<mew::AudioSource>();
    sfx->SFX_GameOver = Tone("game_over", 3);
    Frames(1);
    transition->OpenMinigame();
    sfx->GameOverPlay();
    Seconds(0.5); // the gameplay track is rising, the lobby track still falling, the jingle sounds
    ASSERT_EQ(device->ActiveCount(), 3);

    // What the lobby's sound switch does: store the flag and stop the lobby source.
    PlayerPrefsManager::setAudioEnabled(false);
    manager->DeactivateMusic();
    Frames(1);
    EXPECT_EQ(device->ActiveCount(), 0);
    EXPECT_FALSE(game->isPlaying());

    // Back on: the switch plays the lobby source again, the others stay quiet until a fade.
    PlayerPrefsManager::setAudioEnabled(true);
    manager->ActivateMusic();
    Frames(1);
    EXPECT_TRUE(lobby->isPlaying());
    EXPECT_EQ(device->ActiveCount(), 1);
}

TEST_F(MusicTest, LobbyMusicOutlivesTheSceneAndLaterDuplicatesRemoveThemselves) {
    Frames(1);
    MakeMusicManager(); // a second MusicManager and a second fader in the same scene
    auto* duplicate = world->Create("MusicTransition")->AddComponent<MusicTransition>();
    duplicate->LobbyAS = duplicate->RescueAS = duplicate->GameAS = lobby;
    Frames(1);
    EXPECT_EQ(MusicManager::Instance, manager);
    EXPECT_EQ(MusicTransition::Instance, transition);
    mew::SceneManager& scenes = world->engine->scenes();
    auto count = [](const mew::Scene& scene, const std::string& name) {
        int n = 0;
        for (const auto& o : scene.objects())
            n += o->name() == name ? 1 : 0;
        return n;
    };
    EXPECT_EQ(count(scenes.persistentScene(), "MusicManager"), 1);
    EXPECT_EQ(count(*scenes.activeScene(), "MusicManager"), 0);
    EXPECT_EQ(count(*scenes.activeScene(), "MusicTransition"), 1);
    EXPECT_EQ(device->ActiveCount(), 1); // the duplicate never played

    scenes.RegisterScene(1, "Next", [](mew::SceneLoad&) {});
    scenes.LoadScene(1);
    Seconds(1);
    EXPECT_EQ(MusicManager::Instance, manager);
    EXPECT_TRUE(lobby->isPlaying());
    EXPECT_EQ(MusicTransition::Instance, nullptr); // the fader belonged to the old scene
}

} // namespace
