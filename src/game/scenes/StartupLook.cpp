/*
 * Creates the camera and canvas, then layers the backdrop, glow, cat and title on that canvas.
 * Siblings made later draw in front, so the order of the calls is the stacking order. The canvas
 * object is returned for the calling scene to add its own parts, which therefore land above the
 * logo.
 */
#include "game/scenes/StartupLook.h"

#include "game/scenes/SceneKit.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

using namespace mew;

namespace {
// Layout, canvas units of the 1080×1920 reference.
constexpr kit::Place kGlow{0.5f, 0.5f, 0, StartupLook::kLogoY, 1100, 1100};
// Used for both body and face, which line up only while they share one place.
constexpr kit::Place kLogoCat{0.5f, 0.5f, 0, StartupLook::kLogoY, 560, 560};
// The title's centre is at 220 - 400 = -180, so it spans -280 to -80. The cat's box ends at 220 -
// 280 = -60, leaving 20 units between them.
constexpr kit::Place kLogoTitle{0.5f, 0.5f, 0, StartupLook::kLogoY - 400, 960, 200};
// Anchor and pivot are both at the bottom middle, so the line's lower edge stays 60 units above
// the foot whatever the canvas height.
constexpr kit::Place kVersion{0.5f, 0, 0, 60, 400, 70};

// A picture of the logo: whole, at its own aspect, letting taps through.
void Picture(Scene& scene, SceneObject* parent, const char* name, const SpritePtr& sprite, kit::Place place,
             Color color = Color::White()) {
    kit::Spawn(scene, kit::ImageDef{.name = name,
                                    .parent = parent,
                                    .place = place,
                                    .sprite = sprite,
                                    .color = color,
                                    .catchTaps = false,
                                    .preserveAspect = true});
}
} // namespace

SceneObject* StartupLook::Build(Scene& scene, const SpriteLibrary& art, const char* canvasName) {
    SceneObject* cam = scene.CreateObject("Main Camera");
    cam->transform().SetPosition({0, 0, -10});
    cam->SetTag("MainCamera");
    // The same colour as the canvas backdrop, so no seam shows where the backdrop does not cover.
    cam->AddComponent<Camera>()->backgroundColor = kBackdrop;

    SceneObject* canvasObject = scene.CreateObject(canvasName);
    // Children are placed by fractions of their parent's rect, so the canvas gets one before
    // anything is put on it.
    EnsureRect(canvasObject);
    auto* canvas = canvasObject->AddComponent<Canvas>();
    // Weighs width and height equally when scaling for screens of another shape.
    canvas->matchWidthOrHeight = 0.5f;

    kit::Cover(scene, "Backdrop", canvasObject, nullptr, kBackdrop, false);
    Picture(scene, canvasObject, "Glow", art.Find("ui/glow"), kGlow, {1, 1, 1, 0.9f});
    Picture(scene, canvasObject, "LogoCat", art.Find("cat"), kLogoCat);
    // Made after the body so that the body does not cover it.
    Picture(scene, canvasObject, "LogoCatFace", art.Find("cat_face"), kLogoCat);
    kit::Spawn(scene, kit::LabelDef{.name = "LogoTitle",
                                    .parent = canvasObject,
                                    .place = kLogoTitle,
                                    .text = "Mewstack",
                                    .size = 150,
                                    .color = kInk,
                                    .bold = true,
                                    .outline = Color::White(),
                                    .outlineWidth = 6});
    return canvasObject;
}

// No text is given, so the label starts without any; the loading scene passes it to its handler as
// `txtVersion`.
Label* StartupLook::AddVersionLabel(Scene& scene, SceneObject* canvas, const char* name) {
    return kit::Spawn(
        scene, kit::LabelDef{.name = name, .parent = canvas, .place = kVersion, .size = 36, .color = kInk});
}
