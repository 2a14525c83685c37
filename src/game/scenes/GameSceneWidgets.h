#pragma once
// Small spawn helpers for the popups of the game scene: one call makes one dressed object (a label, an
// image, a button with its icon or caption, a dimmed backdrop with its card). Sizes are canvas units
// of the 1080×1920 reference.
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

inline const mew::Color kInk = mew::Color::FromHex(0x6B4A6E);
inline const mew::Color kPink = mew::Color::FromHex(0xD05A78); // 3.7:1 on the cream cards, for titles

struct Box {
    float ax = 0.5f, ay = 0.5f; // anchor and pivot
    float x = 0, y = 0, w = 100, h = 100;
};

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
