#include "game/scenes/GameSceneWidgets.h"

#include "game/presentation/AudioButton.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameSprites.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

using namespace mew;

namespace widgets {

Label* Text(Scene& s, const std::string& name, SceneObject* parent, Box b, float size, Color color,
            bool bold) {
    return kit::Spawn(
        s, kit::LabelDef{
               .name = name, .parent = parent, .place = b, .size = size, .color = color, .bold = bold});
}

Image* Picture(Scene& s, const std::string& name, SceneObject* parent, Box b, SpritePtr sprite, bool sliced) {
    return kit::Spawn(
        s, kit::ImageDef{
               .name = name, .parent = parent, .place = b, .sprite = std::move(sprite), .sliced = sliced});
}

Button* Pressable(Scene& s, const std::string& name, SceneObject* parent, Box b, SpritePtr sprite,
                  std::function<void()> onClick, bool sliced) {
    return kit::Spawn(s, kit::ButtonDef{.name = name,
                                        .parent = parent,
                                        .place = b,
                                        .sprite = std::move(sprite),
                                        .sliced = sliced,
                                        .onClick = std::move(onClick)});
}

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
