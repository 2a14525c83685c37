/*
 * Turns short definitions into scene objects. For UI parts, a gameui call makes the rect under its
 * parent, then a component is added and the definition's values are copied onto it. The larger
 * pieces are built from the smaller: a button starts as a spawned image, a card and a decor are
 * images with preset options, and a backdrop is a cover. World sprites take a separate path
 * through the scene and a plain transform. The returned pointers let callers go on adjusting the
 * part.
 */
#include "game/scenes/SceneKit.h"

#include "game/presentation/AudioButton.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameSprites.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

using namespace mew;

namespace kit {

Image* Spawn(Scene& s, const ImageDef& d) {
    const Place& p = d.place;
    SceneObject* o = gameui::Rect(s, d.name, d.parent, p.ax, p.ay, p.x, p.y, p.w, p.h);
    auto* img = o->AddComponent<Image>();
    img->sprite = d.sprite;
    // Otherwise the component's own default type stays. A caller that wants another type sets it
    // after this returns, as the loading bar's fill does.
    if (d.sliced) img->type = Image::Type::Sliced;
    img->color = d.color;
    img->raycastTarget = d.catchTaps;
    img->preserveAspect = d.preserveAspect;
    return img;
}

Label* Spawn(Scene& s, const LabelDef& d) {
    const Place& p = d.place;
    SceneObject* o = gameui::Rect(s, d.name, d.parent, p.ax, p.ay, p.x, p.y, p.w, p.h);
    auto* l = o->AddComponent<Label>();
    // SetText is not called at all for empty text, which leaves the label for its binder to fill.
    if (!d.text.empty()) l->SetText(d.text);
    l->fontSize = d.size;
    l->color = d.color;
    l->bold = d.bold;
    l->outlineColor = d.outline;
    l->outlineWidth = d.outlineWidth;
    l->autoSize = d.autoSize;
    return l;
}

Button* Spawn(Scene& s, const ButtonDef& d) {
    // Colour, tap catching and aspect stay at the ImageDef defaults, so the button's picture is
    // untinted and takes the taps itself.
    Image* img = Spawn(
        s, ImageDef{
               .name = d.name, .parent = d.parent, .place = d.place, .sprite = d.sprite, .sliced = d.sliced});
    auto* button = img->gameObject().AddComponent<AudioButton>();
    // Calling an empty std::function throws, so none is registered; the caller can add a handler
    // later.
    if (d.onClick) button->AddOnClick(d.onClick);
    return button;
}

SceneObject* Holder(Scene& s, const std::string& name, SceneObject* parent) {
    return gameui::Stretch(s, name, parent);
}

SceneObject* Holder(Scene& s, const std::string& name, SceneObject* parent, Place p) {
    return gameui::Rect(s, name, parent, p.ax, p.ay, p.x, p.y, p.w, p.h);
}

SceneObject* Backdrop(Scene& s, const std::string& name, SceneObject* parent, const GameSprites& art) {
    return &Cover(s, name, parent, art.Get("ui/white"), Color::FromHex(0x3A2A4A, 0.55f), true)->gameObject();
}

SceneObject* Card(Scene& s, const std::string& name, SceneObject* parent, const GameSprites& art, Place p) {
    return &Spawn(s, ImageDef{.name = name,
                              .parent = parent,
                              .place = p,
                              .sprite = art.Get("ui/panel"),
                              .sliced = true})
                ->gameObject();
}

// `color` tints the sprite, so a white one shows exactly that colour. The start-up backdrop passes
// no sprite.
Image* Cover(Scene& s, const std::string& name, SceneObject* parent, SpritePtr white, Color color,
             bool catchTaps) {
    SceneObject* o = gameui::Stretch(s, name, parent);
    auto* img = o->AddComponent<Image>();
    img->sprite = std::move(white);
    img->color = color;
    img->raycastTarget = catchTaps;
    return img;
}

// Copies the target's anchors, so both positions count from the same point of the shared parent,
// then moves from the target's pivot to its middle. For a 140×140 target with pivot (1, 1) at
// (-40, -44), the shine goes to (-40 - 70, -44 - 70) = (-110, -114). The size is read once, so a
// target resized or moved later needs another call.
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
    // Depth keeps scale 1; only width and height are scaled.
    o->transform().SetLocalScale({scale, scale, 1});
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = std::move(sprite);
    r->sortingOrder = order;
    return r;
}

Image* Decor(Scene& s, const std::string& name, SceneObject* parent, Place p, SpritePtr sprite) {
    return Spawn(
        s, ImageDef{
               .name = name, .parent = parent, .place = p, .sprite = std::move(sprite), .catchTaps = false});
}

Button* IconButton(Scene& s, const std::string& name, SceneObject* parent, Place p, SpritePtr sprite,
                   const std::string& iconName, Place icon, SpritePtr iconSprite,
                   std::function<void()> onClick) {
    Button* button = Spawn(s, ButtonDef{.name = name,
                                        .parent = parent,
                                        .place = p,
                                        .sprite = std::move(sprite),
                                        .onClick = std::move(onClick)});
    // The icon is a child of the button, so `icon` is measured within the button's rect, not the
    // parent's.
    Decor(s, iconName, &button->gameObject(), icon, std::move(iconSprite));
    return button;
}

} // namespace kit
