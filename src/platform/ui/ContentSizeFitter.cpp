/*
 * Sets a rectangle's height to its label's preferred height plus padding.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace mew {

void ContentSizeFitter::Fit() {
    auto* label = gameObject().GetComponent<Label>();
    auto* rect = gameObject().GetComponent<RectTransform>();
    if (!label || !rect) return;
    const float h = label->PreferredSize().y + padding;
    // Fit runs every LateUpdate, so an unchanged height is not written again.
    if (rect->sizeDelta.y != h) rect->sizeDelta.y = h;
}

} // namespace mew
