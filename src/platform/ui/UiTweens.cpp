/*
 * Each function gives the tween a getter and a setter for a live field, packed into a four-slot
 * TweenValue, and the number of slots in use. The lambdas keep a plain pointer to the component,
 * so the tween must not outlive it; passing the owning object as the target ties the two together.
 */
#include "platform/ui/UiTweens.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace mew {

TweenHandle DOColor(Graphic& g, Color to, float duration) {
    Graphic* p = &g;
    return Tweens().Create(
        4,
        [p] {
            return TweenValue{p->color.r, p->color.g, p->color.b, p->color.a};
        },
        [p](const TweenValue& v) {
            p->color = Color{v[0], v[1], v[2], v[3]};
        },
        TweenValue{to.r, to.g, to.b, to.a}, duration, &g.gameObject());
}

TweenHandle DOFade(Graphic& g, float toAlpha, float duration) {
    Graphic* p = &g;
    return Tweens().Create(
        1,
        [p] {
            return TweenValue{p->color.a, 0, 0, 0};
        },
        [p](const TweenValue& v) { p->color.a = v[0]; }, TweenValue{toAlpha, 0, 0, 0}, duration,
        &g.gameObject());
}

TweenHandle DOFade(CanvasGroup& group, float toAlpha, float duration) {
    CanvasGroup* p = &group;
    return Tweens().Create(
        1,
        [p] {
            return TweenValue{p->alpha, 0, 0, 0};
        },
        [p](const TweenValue& v) { p->alpha = v[0]; }, TweenValue{toAlpha, 0, 0, 0}, duration,
        &group.gameObject());
}

} // namespace mew
