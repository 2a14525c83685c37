/*
 * Runs the game scene's audio load steps through the scene manager and checks the result: each
 * effect and music track has the expected clip, and the lobby music is playing. It then loads the
 * same scene again to check that the music source is carried over. The scene is registered with
 * the audio steps alone, so none of the rest of the game is involved.
 */
#include "game/scenes/GameSceneAudio.h"
#include "AudioGameFixture.h"
#include "game/presentation/MusicManager.h"
#include "game/presentation/MusicTransition.h"
#include "game/presentation/SFXHandler.h"
#include "game/sound/GameSounds.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"

namespace {

class GameSceneAudioTest : public audiotest::AudioGameTest {};

// The real clips, made in the background while the load runs, end up on the scene's objects.
TEST_F(GameSceneAudioTest, AsyncLoadWiresEveryClipAndStartsTheLobbyMusic) {
    mew::SceneManager& scenes = world->engine->scenes();
    scenes.RegisterScene(2, "Game", [](mew::SceneLoad& load) { GameSceneAudio::AddLoadSteps(load); });
    auto op = scenes.LoadSceneAsync(2);
    ASSERT_TRUE(op);
    // The load gets at most ten frames, so one that never finishes fails at the assert below
    // instead of hanging the test.
    for (int i = 0; i < 10 && !op->isDone(); ++i)
        Frames(1);
    ASSERT_TRUE(op->isDone());
    Frames(1);

    SFXHandler* sfx = SFXHandler::Instance;
    ASSERT_NE(sfx, nullptr);
    // The size check is fatal because the loop below indexes eight entries.
    ASSERT_EQ(sfx->SFX_CatOverCat.size(), 8u);
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(sfx->SFX_CatOverCat[i]->name, "landing_" + std::to_string(i));
    // Pairing each field with its expected clip name catches two clips wired to each other's
    // place, which a plain null check would miss.
    for (const auto& [clip, name] : std::vector<std::pair<mew::AudioClipPtr, std::string_view>>{
             {sfx->SFX_SoundsUI, GameSounds::kUIClick},
             {sfx->SFX_GameOver, GameSounds::kGameOver},
             {sfx->SFX_Bite, GameSounds::kBite},
             {sfx->SFX_FaceReward, GameSounds::kFaceReward},
             {sfx->SFX_SkinReward, GameSounds::kSkinReward},
             {sfx->SFX_Purchase, GameSounds::kPurchase},
             {sfx->SFX_Rattle, GameSounds::kRattle},
             {sfx->SFX_CameraShutter, GameSounds::kCameraShutter},
             {sfx->SFX_PhoneRing, GameSounds::kPhoneRing},
             {sfx->SFX_WheelSpin, GameSounds::kWheelSpin},
             {sfx->SFX_WheelReward, GameSounds::kWheelReward}}) {
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->name, name);
    }
    // GameOverPlay returns the length of the game-over clip in seconds, so this also shows that
    // the clip has real content.
    EXPECT_GT(sfx->GameOverPlay(), 0.5f);

    ASSERT_NE(MusicManager::Instance, nullptr);
    ASSERT_NE(MusicTransition::Instance, nullptr);
    mew::AudioSource* lobby = MusicManager::Instance->getAudioSource();
    EXPECT_EQ(MusicTransition::Instance->LobbyAS, lobby);
    EXPECT_EQ(lobby->clip->name, GameSounds::kMusicLobby);
    EXPECT_TRUE(lobby->isPlaying());
    EXPECT_EQ(MusicTransition::Instance->RescueAS->clip->name, GameSounds::kMusicRescue);
    EXPECT_EQ(MusicTransition::Instance->GameAS->clip->name, GameSounds::kMusicGameplay);
    // The gameplay track has its clip from the start but must stay stopped while the lobby is
    // showing.
    EXPECT_FALSE(MusicTransition::Instance->GameAS->isPlaying());

    // A second game scene keeps the first lobby music, which plays on without a restart.
    world->Seconds(1);
    scenes.LoadScene(2);
    Frames(1);
    // The same pointer means that the first source survived the scene change. Its time is past 1
    // s, while a restarted track would be back near 0.
    EXPECT_EQ(MusicManager::Instance->getAudioSource(), lobby);
    EXPECT_GT(lobby->time(), 1.0f);
    EXPECT_EQ(MusicTransition::Instance->LobbyAS, lobby);
}

} // namespace
