#include "game/shell/Popup.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"

bool Popup::IsOpen(const Popup& popup) {
    return popup.gameObject().activeInHierarchy() &&
           mew::CanvasGroup::EffectiveBlocksRaycasts(popup.gameObject());
}

Popup* Popup::Topmost(mew::SceneObject& root) {
    // Depth first is drawing order, so the last open popup is the one on top.
    std::vector<Popup*> all = root.GetComponentsInChildren<Popup>();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (IsOpen(**it)) return *it;
    return nullptr;
}
