#include "game/presentation/WorldAnchoredUi.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

using namespace mew;

void WorldAnchoredUi::LateUpdate() {
    Place();
}

void WorldAnchoredUi::Place() {
    Camera* cam = Camera::main();
    RectTransform* rt = gameObject().GetComponent<RectTransform>();
    if (!cam || !target || !rt) return;
    const Canvas* canvas = nullptr;
    for (Transform* t = &transform(); t && !canvas; t = t->parent())
        canvas = t->gameObject().GetComponent<Canvas>();
    if (!canvas) return;
    const Vector3 screen = cam->WorldToScreenPoint(target->position() + worldOffset);
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->anchoredPosition = canvas->ScreenToCanvas({screen.x, screen.y});
}
