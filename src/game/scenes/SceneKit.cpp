#include "game/scenes/SceneKit.h"

#include "game/presentation/AudioButton.h"
#include "game/scenes/GameScene.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

using namespace mew;

namespace kit {

Image* Img(Scene& s, const std::string& name, SceneObject* parent, Place p, SpritePtr sprite, bool sliced) {
    SceneObject* o = gameui::Rect(s, name, parent, p.ax, p.ay, p.x, p.y, p.w, p.h);
    auto* img = o->AddComponent<Image>();
    img->sprite = std::move(sprite);
    if (sliced) img->type = Image::Type::Sliced;
    return img;
}

Label* Lbl(Scene& s, const std::string& name, SceneObject* parent, Place p, const std::string& text,
           float size, Color color, bool bold) {
    SceneObject* o = gameui::Rect(s, name, parent, p.ax, p.ay, p.x, p.y, p.w, p.h);
    auto* l = o->AddComponent<Label>();
    l->SetText(text);
    l->fontSize = size;
    l->color = color;
    l->bold = bold;
    // Captions shrink to their box (to the label's floor), so large text or a long translation
    // never spills; a box that still cannot hold one shows as `fits` false to the tests.
    l->autoSize = true;
    return l;
}

Image* Btn(Scene& s, const std::string& name, SceneObject* parent, Place p, SpritePtr sprite,
           std::function<void()> onClick, bool sliced) {
    Image* img = Img(s, name, parent, p, std::move(sprite), sliced);
    auto* button = img->gameObject().AddComponent<AudioButton>();
    if (onClick) button->AddOnClick(std::move(onClick));
    return img;
}

Image* Cover(Scene& s, const std::string& name, SceneObject* parent, SpritePtr white, Color color,
             bool catchTaps) {
    SceneObject* o = gameui::Stretch(s, name, parent);
    auto* img = o->AddComponent<Image>();
    img->sprite = std::move(white);
    img->color = color;
    img->raycastTarget = catchTaps;
    return img;
}

void CentreBehind(Image* shine, const SceneObject& target) {
    RectTransform* r = EnsureRect(&shine->gameObject());
    const RectTransform* t = target.GetComponent<RectTransform>();
    if (!t) return;
    const Vector2 size = t->size();
    r->anchorMin = t->anchorMin;
    r->anchorMax = t->anchorMax;
    r->pivot = {0.5f, 0.5f};
    r->anchoredPosition = {t->anchoredPosition.x + (0.5f - t->pivot.x) * size.x,
                           t->anchoredPosition.y + (0.5f - t->pivot.y) * size.y};
}

void Outline(Label* l, Color c, float width) {
    l->outlineColor = c;
    l->outlineWidth = width;
}

SpriteRenderer* WorldSprite(Scene& s, const std::string& name, SceneObject* parent, SpritePtr sprite,
                            int order, Vector3 pos, float scale) {
    SceneObject* o = s.CreateObject(name, parent);
    o->transform().SetLocalPosition(pos);
    o->transform().SetLocalScale({scale, scale, 1});
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = std::move(sprite);
    r->sortingOrder = order;
    return r;
}

} // namespace kit
