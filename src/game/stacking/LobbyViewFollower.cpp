#include "game/stacking/LobbyViewFollower.h"

#include "game/stacking/CameraMovement.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

using namespace mew;

void LobbyViewFollower::Follow() {
    const Camera* cam = cameraMovement->cameraMain;
    // Found at run time: the panel is a UI rect under a canvas once it is in the scene's canvas.
    RectTransform* rt = gameObject().GetComponent<RectTransform>();
    const Canvas* canvas = nullptr;
    for (Transform* t = transform().parent(); t && !canvas; t = t->parent())
        canvas = t->gameObject().GetComponent<Canvas>();
    if (!rt || !canvas) return;
    // Where the lobby's centre is on screen now, against where it is with the camera at rest there.
    Vector3 lobby = cameraMovement->lobbyPosition, now = cam->transform().position();
    lobby.z = now.z = 0;
    const Vector3 a = cam->WorldToScreenPoint(lobby), b = cam->WorldToScreenPoint(now);
    rt->anchoredPosition = canvas->ScreenToCanvas({a.x, a.y}) - canvas->ScreenToCanvas({b.x, b.y});
    if (auto* group = gameObject().GetComponent<CanvasGroup>())
        group->blocksRaycasts = cameraMovement->RestsAtLobby();
}
