/*
 * Forwards each call to the matching `kit` function, packing positional arguments into a
 * definition struct where the kit takes one. No state is kept; the returned pointer is the kit's
 * own result, for the caller to adjust further.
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

Label* Text(Scene& s, const std::string& name, SceneObject* parent, Box b, float size, Color color,
            bool bold) {
    // No text is passed, so callers set it on the returned label. Fields left out keep the
    // defaults of `LabelDef`.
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
    // The `kit::` prefix is essential: a bare `Backdrop` would resolve to this very function and
    // recurse without end.
    return kit::Backdrop(s, name, parent, art);
}

SceneObject* Card(Scene& s, const std::string& name, SceneObject* parent, const GameSprites& art, Box b) {
    return kit::Card(s, name, parent, art, b);
}

} // namespace widgets
