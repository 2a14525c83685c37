/*
 * Assembles the common start-up picture as a tree under one canvas, which is returned so the
 * calling scene can attach its own parts. The small helpers each create a child with a rect and
 * then add a component, and the larger builders are made from them. The pictures added here ignore
 * taps, which leaves those to the parts a scene adds.
 */
#include "game/scenes/StartupLook.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

using namespace mew;

namespace {
Image* AddImage(Scene& scene, SceneObject* parent, const char* name, const SpritePtr& sprite, Vector2 pos,
                Vector2 size, Color color = Color::White()) {
    auto* img = StartupLook::AddRect(scene, parent, name, pos, size)->AddComponent<Image>();
    img->sprite = sprite;
    img->color = color;
    img->raycastTarget = false;
    img->preserveAspect = true;
    return img;
}
} // namespace

SceneObject* StartupLook::AddRect(Scene& scene, SceneObject* parent, const char* name, Vector2 pos,
                                  Vector2 size) {
    SceneObject* o = scene.CreateObject(name, parent);
    // The rect is ensured first, since the position and size below are written through it.
    RectTransform* r = EnsureRect(o);
    r->anchoredPosition = pos;
    r->sizeDelta = size;
    return o;
}

Label* StartupLook::AddLabel(Scene& scene, SceneObject* parent, const char* name, float x, float y,
                             float width, float height, float fontSize, bool bold) {
    auto* label = AddRect(scene, parent, name, {x, y}, {width, height})->AddComponent<Label>();
    label->fontSize = fontSize;
    label->bold = bold;
    label->color = kInk;
    return label;
}

SceneObject* StartupLook::Build(Scene& scene, const SpriteLibrary& art, const char* canvasName, float catY) {
    SceneObject* cam = scene.CreateObject("Main Camera");
    cam->transform().SetPosition({0, 0, -10});
    cam->SetTag("MainCamera");
    // The camera clears to the same colour as the backdrop image, so an area the canvas does not
    // cover would not stand out.
    cam->AddComponent<Camera>()->backgroundColor = kBackdrop;

    SceneObject* canvasObject = scene.CreateObject(canvasName);
    EnsureRect(canvasObject);
    auto* canvas = canvasObject->AddComponent<Canvas>();
    canvas->matchWidthOrHeight = 0.5f;

    SceneObject* backdrop = scene.CreateObject("Backdrop", canvasObject);
    EnsureRect(backdrop)->Stretch();
    auto* bg = backdrop->AddComponent<Image>();
    bg->color = kBackdrop;
    bg->raycastTarget = false;

    // Siblings are drawn in creation order: the glow goes behind the cat and the face on top of
    // it. Body and face need the same position and size, because the two sprites share one canvas
    // and line up only when scaled alike.
    AddImage(scene, canvasObject, "Glow", art.Find("ui/glow"), {0, catY}, {1100, 1100}, {1, 1, 1, 0.9f});
    AddImage(scene, canvasObject, "LogoCat", art.Find("cat"), {0, catY}, {560, 560});
    AddImage(scene, canvasObject, "LogoCatFace", art.Find("cat_face"), {0, catY}, {560, 560});
    // With catY at kLogoY the title sits at 220 - 400 = -180, which is 200 units above
    // kUnderTitleY.
    Label* title = AddLabel(scene, canvasObject, "LogoTitle", 0, catY - 400, 960, 200, 150, true);
    title->SetText("Mewstack");
    title->outlineColor = Color::White();
    title->outlineWidth = 6;
    return canvasObject;
}

// The label starts at the centre like the others and is then moved to the bottom edge. Its text is
// left for the caller to set.
Label* StartupLook::AddVersionLabel(Scene& scene, SceneObject* canvas, const char* name) {
    Label* version = AddLabel(scene, canvas, name, 0, 0, 400, 70, 36, false);
    RectTransform* r = version->gameObject().GetComponent<RectTransform>();
    r->SetAnchor({0.5f, 0.0f});
    // Set after the anchor, as the offset is measured from it: 60 units above the bottom centre.
    r->anchoredPosition = {0, 60};
    return version;
}
