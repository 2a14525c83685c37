#pragma once
// Small spawn helpers for the popups of the game scene: one call makes one dressed object (a label, an
// image, a button with its icon or caption, a dimmed backdrop with its card). Sizes are canvas units
// of the 1080×1920 reference.
#include "game/scenes/SceneKit.h"
#include "platform/render/Color.h"
#include "platform/render/Sprite.h"

#include <functional>
#include <string>

namespace mew {
class Scene;
class SceneObject;
class Label;
class Image;
class Button;
} // namespace mew
class GameSprites;

namespace widgets {

// The kit's colours and places (these helpers are the kit's spawns with the popups' argument order).
using kit::kInk;
using kit::kPink;
using Box = kit::Place;

mew::Label* Text(mew::Scene& s, const std::string& name, mew::SceneObject* parent, Box box, float size,
                 mew::Color color = kInk, bool bold = false);
mew::Image* Picture(mew::Scene& s, const std::string& name, mew::SceneObject* parent, Box box,
                    mew::SpritePtr sprite, bool sliced = false);
// A button (with the click sound) on a sprite; `onClick` runs on a tap.
mew::Button* Pressable(mew::Scene& s, const std::string& name, mew::SceneObject* parent, Box box,
                       mew::SpritePtr sprite, std::function<void()> onClick, bool sliced = false);
// A full-screen dim that swallows taps (a tap beside the card does nothing) and the card on it.
mew::SceneObject* Backdrop(mew::Scene& s, const std::string& name, mew::SceneObject* parent,
                           const GameSprites& art);
mew::SceneObject* Card(mew::Scene& s, const std::string& name, mew::SceneObject* parent,
                       const GameSprites& art, Box box);

} // namespace widgets
