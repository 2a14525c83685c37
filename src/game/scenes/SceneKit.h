#pragma once
// The scene builders' spawn kit: one UI image, label or button, or one world sprite, per call, with its
// layout in canvas units of the 1080×1920 reference (anchor = pivot) or in world units. A screen
// names its places once at the top of its file (`constexpr kit::Place kClose{1, 1, -40, -44, 140,
// 140};`) and spawns from definitions that say only what differs from the defaults:
//
//   kit::Spawn(s, kit::LabelDef{.name = "lblWheelTimer", .parent = pill, .place = kTimer, .size = 50,
//                               .bold = true});
//   kit::Spawn(s, kit::ButtonDef{.name = "btnSpin", .parent = wheel, .place = kSpin,
//                                .sprite = art.Get("ui/button_green"), .sliced = true,
//                                .onClick = [w] { w->GUI_SpinWheel(); }});
#include "platform/render/Color.h"
#include "platform/render/Sprite.h"
#include "platform/ui/RichText.h"

#include <functional>
#include <string>

namespace mew {
class Button;
class Image;
class Label;
class Scene;
class SceneObject;
class SpriteRenderer;
} // namespace mew
class GameSprites;

namespace kit {

inline const mew::Color kInk = mew::Color::FromHex(0x6B4A6E);
inline const mew::Color kPink = mew::Color::FromHex(0xD05A78); // 3.7:1 on the cream cards, for titles
inline const mew::Color kCream = mew::Color::FromHex(0xFFF8EF);

struct Place {
    float ax = 0.5f, ay = 0.5f; // anchor and pivot, 0…1 of the parent
    float x = 0, y = 0, w = 100, h = 100;
};

// A UI image. Defaults: untinted, catches taps, drawn whole (not nine-sliced).
struct ImageDef {
    std::string name;
    mew::SceneObject* parent = nullptr;
    Place place;
    mew::SpritePtr sprite;
    bool sliced = false; // nine-sliced by the sprite's borders (panels, buttons)
    mew::Color color = mew::Color::White();
    bool catchTaps = true;
    bool preserveAspect = false;
};
// A label. Defaults: ink, regular weight, no outline, lets taps through, and it auto-sizes: a caption
// shrinks to its box (to the label's floor), so large text or a long translation never spills; a box
// that still cannot hold it shows as `fits` false to the tests. Empty text: the binder writes it.
struct LabelDef {
    std::string name;
    mew::SceneObject* parent = nullptr;
    Place place;
    std::string text;
    float size = 48;
    mew::Color color = kInk;
    bool bold = false;
    mew::Color outline = mew::Color::Clear();
    float outlineWidth = 0;
    bool autoSize = true; // off only for a text that scrolls instead of shrinking (the credits)
};
// A button on a sprite that plays the UI click and runs `onClick` when tapped.
struct ButtonDef {
    std::string name;
    mew::SceneObject* parent = nullptr;
    Place place;
    mew::SpritePtr sprite;
    bool sliced = false;
    std::function<void()> onClick;
};

mew::Image* Spawn(mew::Scene& s, const ImageDef& d);
mew::Label* Spawn(mew::Scene& s, const LabelDef& d);
mew::Button* Spawn(mew::Scene& s, const ButtonDef& d);
// A picture on a button or a card that lets taps through to it.
mew::Image* Decor(mew::Scene& s, const std::string& name, mew::SceneObject* parent, Place p,
                  mew::SpritePtr sprite);
// A round button with its icon (a Decor on it).
mew::Button* IconButton(mew::Scene& s, const std::string& name, mew::SceneObject* parent, Place p,
                        mew::SpritePtr sprite, const std::string& iconName, Place icon,
                        mew::SpritePtr iconSprite, std::function<void()> onClick);

// A group's parent: an empty rect that draws nothing and catches no taps, at `p` or, without a place,
// covering its parent whole.
mew::SceneObject* Holder(mew::Scene& s, const std::string& name, mew::SceneObject* parent);
mew::SceneObject* Holder(mew::Scene& s, const std::string& name, mew::SceneObject* parent, Place p);
// A popup's full-screen dim that swallows taps (a tap beside the card does nothing), and the card on
// it: the nine-sliced cream panel.
mew::SceneObject* Backdrop(mew::Scene& s, const std::string& name, mew::SceneObject* parent,
                           const GameSprites& art);
mew::SceneObject* Card(mew::Scene& s, const std::string& name, mew::SceneObject* parent,
                       const GameSprites& art, Place p);

// A full-screen image (a dim or a flash) that catches taps only when asked to.
mew::Image* Cover(mew::Scene& s, const std::string& name, mew::SceneObject* parent, mew::SpritePtr white,
                  mew::Color color, bool catchTaps);
void Outline(mew::Label* l, mew::Color c, float width);
// Lays `shine` (a sibling of `target`, made before it so it draws behind) over the middle of `target`
// with its pivot at its own centre, so turning it keeps it behind what it shines for.
void CentreBehind(mew::Image* shine, const mew::SceneObject& target);
mew::SpriteRenderer* WorldSprite(mew::Scene& s, const std::string& name, mew::SceneObject* parent,
                                 mew::SpritePtr sprite, int order, mew::Vector3 pos = {}, float scale = 1.0f);

} // namespace kit
