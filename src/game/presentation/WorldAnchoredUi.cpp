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
    // A parent panel that is itself shifted (the lobby's, while it slides away) carries the child along:
    // take its shift back out, so the element stays over its target.
    Vector2 shift{0, 0};
    if (Transform* parent = transform().parent())
        if (auto* prt = parent->gameObject().GetComponent<RectTransform>()) shift = prt->anchoredPosition;
    rt->anchoredPosition = canvas->ScreenToCanvas({screen.x, screen.y}) - shift;
}
