#pragma once
// Fades and locks a whole UI subtree: alpha multiplies, interactable and blocksRaycasts combine with
// enclosing groups.
#include "platform/core/Component.h"

namespace mew {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    // Products/conjunctions of every enabled group from `o` up.
    static float EffectiveAlpha(const SceneObject& o);
    static bool EffectiveInteractable(const SceneObject& o);
    static bool EffectiveBlocksRaycasts(const SceneObject& o);
};

// Clips its descendants' drawing and hit-testing to its own rectangle (scroll views use it).
class RectMask2D : public Component {};

} // namespace mew
