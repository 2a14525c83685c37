#pragma once
// The lobby shell: which navigation buttons show in each state of the game. The popups it also
// switches come with their own screens.
#include "platform/core/Component.h"
#include "platform/render/Sprite.h"

#include <vector>

namespace mew {
class Image;
}
class DailyWheel;

class GUI_Handler : public mew::Component {
public:
    static inline GUI_Handler* Instance = nullptr;

    mew::SceneObject* btnToGameplay = nullptr;
    mew::SceneObject* btnToRoom = nullptr;
    mew::SceneObject* btnToLobby = nullptr;
    mew::SceneObject* btnAchievements = nullptr;
    mew::SceneObject* btnDailyWheel = nullptr;
    mew::SceneObject* btnStore = nullptr;
    DailyWheel* dailyWheel = nullptr;

    // The sound switch: its image shows sprSounds[State], ON 0 and OFF 1.
    enum class State { ON = 0, OFF = 1 };
    mew::Image* imgSound = nullptr;
    std::vector<mew::SpritePtr> sprSounds;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void GoToLobby();
    void GoToGameplay();
    void GoToRoom();
    void GoToRescue();

    // Flips the stored sound flag and plays or stops the lobby music; effects and the other tracks
    // follow the flag by themselves.
    void GUI_ToggleAudio();

private:
    void ShowSoundState(State state);
};
