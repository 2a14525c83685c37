#pragma once
// The game scene's sound: the effects handler, the lobby music (kept across scene loads) and the
// cross-fader with the rescue and gameplay tracks, fed with the clips of GameSounds.
//
// During an async load the clips are synthesized on background threads from the moment the builder
// runs (only for an output someone hears; a silent one gets clips made on first play), while the art
// steps keep the loading bar moving; the step added here waits for them (by then usually done) and
// creates the objects. Call AddLoadSteps after the art steps so it runs last.
#include <memory>

namespace mew {
class Scene;
class SceneLoad;
} // namespace mew

struct GameSceneContext;
class GameSounds;
class SFXHandler;
class MusicManager;
class MusicTransition;

class GameSceneAudio {
public:
    struct Objects {
        SFXHandler* sfx = nullptr;
        MusicManager* music = nullptr;
        MusicTransition* transition = nullptr;
    };

    static constexpr float kMusicVolume = 0.5f; // the level the cross-fades rise to

    static void AddLoadSteps(mew::SceneLoad& load);
    // Synthesizes the clips here and now (tests, benchmarks).
    static Objects BuildNow(mew::Scene& scene);
    static Objects Build(mew::Scene& scene, const GameSounds& sounds);
};
