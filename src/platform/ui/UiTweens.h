#pragma once
// Colour and alpha tweens of UI graphics (images, raw images, labels) and canvas groups. They die
// with the graphic's object, like every tween made with the object as its target.
//
//   DOFade(*panelImage, 0, 0.25f).OnComplete([this] { Hide(); });
//   DOColor(*lbl_coins, Color::FromHex(0xffd54a), 0.2f).SetLoops(2, LoopType::Yoyo);
#include "platform/render/Color.h"
#include "platform/tween/Tween.h"

namespace mew {

class Graphic;
class CanvasGroup;

TweenHandle DOColor(Graphic& graphic, Color to, float duration);
// Alpha only; the colour's red, green and blue stay as they are during the tween.
TweenHandle DOFade(Graphic& graphic, float toAlpha, float duration);
TweenHandle DOFade(CanvasGroup& group, float toAlpha, float duration);

} // namespace mew
