#pragma once
// The look the two start-up scenes share: a camera, a full-screen canvas over a warm backdrop with a
// soft glow, and the greeting cat with the game's title. Each scene adds its own parts on top.
#include "platform/render/Atlas.h"
#include "platform/render/Color.h"

namespace mew {
class Scene;
class SceneObject;
class Label;
} // namespace mew

class StartupLook {
public:
    static constexpr mew::Color kBackdrop = mew::Color::FromHex(0xffe3ec);
    static constexpr mew::Color kInk = mew::Color::FromHex(0x5b3f63);
    // The logo cat's height above the centre, the same on the splash and the loading screen so the logo
    // stays put when one replaces the other; the slot under the title (the tagline, then the bar).
    static constexpr float kLogoY = 220;
    static constexpr float kUnderTitleY = -380;
    // Dialog text, dark enough to read at 4.5:1 or better on the cream panel and the pastel buttons.
    static constexpr mew::Color kDeepInk = mew::Color::FromHex(0x3a2442);

    // Builds camera, canvas ("<canvasName>"), backdrop and cat with title; returns the canvas object.
    static mew::SceneObject* Build(mew::Scene& scene, const mew::SpriteLibrary& art, const char* canvasName);
    // The small line at the foot of the screen that shows the version.
    static mew::Label* AddVersionLabel(mew::Scene& scene, mew::SceneObject* canvas, const char* name);
};
