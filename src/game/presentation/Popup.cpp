#include "game/presentation/Popup.h"

#include "platform/core/SceneObject.h"

Popup* Popup::Topmost(mew::SceneObject& root) {
    // Depth first is drawing order, so the last open popup is the one on top.
    std::vector<Popup*> open = root.GetComponentsInChildren<Popup>();
    return open.empty() ? nullptr : open.back();
}
