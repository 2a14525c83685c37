/*
 * Creates scene objects under a given parent, puts the components on them and returns a pointer
 * for further set-up. Pressable and Card are built on Picture, so a change to Picture reaches
 * buttons and cards too.
 */
#include "game/scenes/GameSceneWidgets.h"

#include "game/presentation/AudioButton.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameSprites.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

using namespace mew;

namespace widgets {

Label* Text(Scene& s, const std::string& name, SceneObject* parent, Box b, float size, Color color, bool bold) {
    SceneObject* o = gameui::Rect(s, name, parent, b.ax, b.ay, b.x, b.y, b.w, b.h);
    auto* l = o->AddComponent<Label>();
    l->fontSize = size;
    l->color = color;
    l->bold = bold;
    // Every caption shrinks to its box, so large text or a long translation never spills.
    l->autoSize = true;
    return l;
}

// A null sprite is accepted and can be set later. Without the sliced flag the image keeps its
// default type.
Image* Picture(Scene& s, const std::string& name, SceneObject* parent, Box b, SpritePtr sprite, bool sliced) {
    SceneObject* o = gameui::Rect(s, name, parent, b.ax, b.ay, b.x, b.y, b.w, b.h);
    auto* img = o->AddComponent<Image>();
    img->sprite = std::move(sprite);
    if (sliced) img->type = Image::Type::Sliced;
    return img;
}

// The button component goes on the same object as the picture, so the sprite's box is also the
// button's box and children can be hung on it.
Button* Pressable(Scene& s, const std::string& name, SceneObject* parent, Box b, SpritePtr sprite,
                  std::function<void()> onClick, bool sliced) {
    Image* img = Picture(s, name, parent, b, std::move(sprite), sliced);
    auto* button = img->gameObject().AddComponent<AudioButton>();
    button->AddOnClick(std::move(onClick));
    return button;
}

// Uses a plain sprite tinted by the colour, so a caller can fetch the Image and choose another
// tint or opacity.
SceneObject* Backdrop(Scene& s, const std::string& name, SceneObject* parent, const GameSprites& art) {
    SceneObject* o = gameui::Stretch(s, name, parent);
    auto* dim = o->AddComponent<Image>();
    dim->sprite = art.Get("ui/white");
    dim->color = Color::FromHex(0x3A2A4A, 0.55f);
    return o;
}

SceneObject* Card(Scene& s, const std::string& name, SceneObject* parent, const GameSprites& art, Box b) {
    return &Picture(s, name, parent, b, art.Get("ui/panel"), true)->gameObject();
}

} // namespace widgets
