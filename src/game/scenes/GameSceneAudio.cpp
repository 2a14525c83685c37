#include "game/scenes/GameSceneAudio.h"

#include "game/art/BakedArt.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/presentation/AudioButton.h"
#include "game/presentation/MusicManager.h"
#include "game/presentation/MusicTransition.h"
#include "game/presentation/SFXHandler.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameSprites.h"
#include "game/shell/GUI_Handler.h"
#include "game/sound/EffectLengths.h"
#include "game/sound/GameSounds.h"
#include "game/stacking/GameHandler.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Image.h"

#include <filesystem>
#include <future>
#include <string_view>
#include <thread>

using namespace mew;

namespace {

AudioSource* MusicSource(Scene& scene, const char* name, SceneObject* parent, AudioClipPtr clip,
                         float volume) {
    auto* s = scene.CreateObject(name, parent)->AddComponent<AudioSource>();
    s->clip = std::move(clip);
    s->loop = true;
    s->SetVolume(volume);
    return s;
}

} // namespace

void GameSceneAudio::AddLoadSteps(SceneLoad& load) {
    // Every clip is made on first need. For an output someone hears they are all made on background
    // threads from the moment the builder runs, while the art steps keep the loading bar moving, and
    // the step added here waits for them (by then usually done). A silent output makes none. With a
    // single core, or none that threads can use (the browser's page), the clips are made in that step.
    // The output opened on a helper thread at start-up; whether anyone hears it decides what is made.
    AudioDevice::Settle();
    // The effects' lengths come with the baked art, so a silent output synthesizes none of them.
    auto sounds = std::make_shared<GameSounds>();
    const std::filesystem::path baked = BakedArt::Folder();
    sounds->DeferAll(baked.empty() ? EffectLengths::Table()
                                   : EffectLengths::Load(EffectLengths::FileIn(baked)));
    std::shared_ptr<std::future<void>> pending;
    // Shared so the step stays copyable; the future's destructor waits for the threads if the load is
    // abandoned, so nothing outlives the clips it writes.
    if (AudioDevice::Get().Audible())
        pending = std::make_shared<std::future<void>>(
            std::async(std::thread::hardware_concurrency() > 1 ? std::launch::async : std::launch::deferred,
                       [sounds] { sounds->MakePending(); }));
    load.AddStep(1.0f, [sounds, pending, &load] {
        if (pending) pending->get();
        Build(load.scene(), *sounds);
    });
}

GameSceneAudio::Objects GameSceneAudio::BuildNow(Scene& scene) {
    GameSounds sounds;
    sounds.GenerateAll();
    return Build(scene, sounds);
}

GameSceneAudio::Objects GameSceneAudio::Build(Scene& scene, const GameSounds& sounds) {
    Objects out;
    auto clip = [&sounds](std::string_view name) {
        AudioClipPtr c = sounds.Find(name);
        if (!c) Log::Warning(fmt::format("Sound \"{}\" is missing; it stays silent", name));
        return c;
    };

    SceneObject* sfxObject = scene.CreateObject("SFXHandler");
    auto* sfxSource = sfxObject->AddComponent<AudioSource>();
    SFXHandler* sfx = sfxObject->AddComponent<SFXHandler>();
    sfx->audioSource = sfxSource;
    sfx->SFX_CatOverCat = sounds.Landings();
    sfx->SFX_SoundsUI = clip(GameSounds::kUIClick);
    sfx->SFX_GameOver = clip(GameSounds::kGameOver);
    sfx->SFX_Bite = clip(GameSounds::kBite);
    sfx->SFX_FaceReward = clip(GameSounds::kFaceReward);
    sfx->SFX_SkinReward = clip(GameSounds::kSkinReward);
    sfx->SFX_Purchase = clip(GameSounds::kPurchase);
    sfx->SFX_Rattle = clip(GameSounds::kRattle);
    sfx->SFX_CameraShutter = clip(GameSounds::kCameraShutter);
    sfx->SFX_PhoneRing = clip(GameSounds::kPhoneRing);
    sfx->SFX_WheelSpin = clip(GameSounds::kWheelSpin);
    sfx->SFX_WheelReward = clip(GameSounds::kWheelReward);
    out.sfx = sfx;

    // The lobby track starts at the level the fades use; the others wait silent for their first fade.
    SceneObject* musicObject = scene.CreateObject("MusicManager");
    AudioSource* lobby =
        MusicSource(scene, "LobbyAS", musicObject, clip(GameSounds::kMusicLobby), kMusicVolume);
    out.music = musicObject->AddComponent<MusicManager>();
    out.music->m_audioSource = lobby;

    SceneObject* fader = scene.CreateObject("MusicTransition");
    out.transition = fader->AddComponent<MusicTransition>();
    out.transition->LobbyAS = lobby; // replaced by the long-lived one when the scene starts
    out.transition->RescueAS = MusicSource(scene, "RescueAS", fader, clip(GameSounds::kMusicRescue), 0);
    out.transition->GameAS = MusicSource(scene, "GameAS", fader, clip(GameSounds::kMusicGameplay), 0);
    return out;
}
