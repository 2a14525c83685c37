#pragma once
// The lobby shell: which navigation buttons show in each state of the game. The popups it also
// switches come with their own screens.
#include "platform/core/Component.h"
#include "platform/render/Sprite.h"

#include <vector>

namespace mew {
class Image;
}
class CameraPanning;
class CoinStoreHandler;
class RoomCatsHandler;

class GUI_Handler : public mew::Component {
public:
    static inline GUI_Handler* Instance = nullptr;

    mew::SceneObject* btnToGameplay = nullptr;
    mew::SceneObject* btnToRoom = nullptr;
    mew::SceneObject* btnToLobby = nullptr;
    mew::SceneObject* btnAchievements = nullptr;
    mew::SceneObject* btnDailyWheel = nullptr;
    mew::SceneObject* btnStore = nullptr;

    // The sound switch: its image shows sprSounds[State], ON 0 and OFF 1.
    enum class State { ON = 0, OFF = 1 };
    mew::Image* imgSound = nullptr;
    std::vector<mew::SpritePtr> sprSounds;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The album and the furniture catalog popups; the room view stands still while one is open.
    mew::SceneObject* Gallery_Popup = nullptr;
    mew::SceneObject* FurnitureGallery_Popup = nullptr;
    CoinStoreHandler* coinStoreHandler = nullptr;
    CameraPanning* cameraPanning = nullptr;
    RoomCatsHandler* roomCatsHandler = nullptr;

    void GoToLobby();
    void GoToGameplay();
    void GoToRoom();
    void GoToRescue();

    // Flips the stored sound flag and plays or stops the lobby music; effects and the other tracks
    // follow the flag by themselves.
    void GUI_ToggleAudio();

    void GUI_OpenGallery();
    void GUI_CloseGallery();
    // The telephone's catalog: it rings, refreshes its coin counter and checks the Christmas offer.
    void GUI_OpenFurnitureGallery();
    void GUI_CloseFurnitureGallery();
    // Asked for when the coins fall short; there is no coin shop to open, so it does nothing.
    void GUI_OpenCoinStore() {}

private:
    void ShowSoundState(State state);
};
