/*
 * Builds a fixed sample picture in two layers: world sprites seen by a camera, and a canvas with a
 * panel, labels, a shine and a partly filled ring. The art is created first because both layers
 * take their sprites from it. Two small local helpers create the objects, and what follows each
 * call sets only what differs. Nothing is handed back, so the scene alone holds the result.
 */
#include "game/scenes/BackendDemo.h"

#include "game/art/ArtLibrary.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"

#include <memory>

using namespace mew;

void BuildBackendDemoScene(SceneLoad& load) {
    Scene& scene = load.scene();
    SceneObject* cam = scene.CreateObject("Main Camera");
    cam->transform().SetPosition({0, 0, -10});
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();

    auto art = std::make_shared<ArtLibrary>();
    art->BuildAll();
    // Registers the inline pictures under their index before any label is made, since the coin
    // label below refers to them by number, as in sprite=15.
    for (int i = 0; i < static_cast<int>(RichTextIndex::Count); ++i) RichTextSprites::Register(i, art->RichText(i));

    auto sprite = [&](const char* name, SpritePtr sp, Vector3 pos, int order, float scale = 1) {
        SceneObject* o = scene.CreateObject(name);
        o->transform().SetPosition(pos);
        o->transform().SetLocalScale({scale, scale, 1});
        auto* sr = o->AddComponent<SpriteRenderer>();
        sr->sprite = std::move(sp);
        sr->sortingOrder = order;
        return o;
    };
    sprite("LobbyRoom", art->Get("world/lobby_room"), {0, 0, 0}, -10);
    sprite("Floor", art->Get("world/floor"), {0, -2.66f - 0.503f, 0}, -5);
    // The floor's centre lies 0.503 below -2.66 and the cat's 0.503 above it, so the two centres
    // are 1.006 apart. Change -2.66 in both places or the cat leaves the floor.
    SceneObject* cat = sprite("LobbyCat", art->Skin(7), {0, -2.66f + 0.503f, 0}, 0);
    SceneObject* face = sprite("LobbyCatFace", art->Face(3), {0, 0, 0}, 1);
    face->SetParent(cat);
    // The face was created at the world's origin, so after it joins the cat its local position is
    // set to zero to lie right on the cat. Its sorting order 1 draws it over the cat's 0.
    face->transform().SetLocalPosition({0, 0, 0});

    SceneObject* canvasObj = scene.CreateObject("Canvas");
    EnsureRect(canvasObj);
    canvasObj->AddComponent<Canvas>();

    auto ui = [&](const char* name, SceneObject* parent) {
        SceneObject* o = scene.CreateObject(name, parent);
        EnsureRect(o);
        return o;
    };
    SceneObject* panel = ui("TitlePanel", canvasObj);
    auto* pr = panel->GetComponent<RectTransform>();
    pr->SetAnchor({0.5f, 1.0f});
    pr->anchoredPosition = {0, -120};
    pr->sizeDelta = {900, 420};
    auto* pimg = panel->AddComponent<Image>();
    pimg->sprite = art->Get("ui/panel");
    pimg->type = Image::Type::Sliced;

    SceneObject* pattern = ui("PanelPattern", panel);
    pattern->GetComponent<RectTransform>()->Stretch(40, 40, 40, 40);
    auto* raw = pattern->AddComponent<RawImage>();
    raw->sprite = art->Get("bg/paws");
    // The pattern area is the panel less 40 on each side, 820 by 340. Repeating 3.2 times across
    // and 1.3 times down gives tiles of about 256 by 262, close to square; a new panel size needs
    // new repeats.
    raw->uvRect = {0, 0, 3.2f, 1.3f};
    raw->color = Color(1, 1, 1, 0.55f);
    pattern->AddComponent<DriftingBackground>()->speedX = 0.15f;

    SceneObject* title = ui("lbl_title", panel);
    auto* tr = title->GetComponent<RectTransform>();
    tr->Stretch(60, 190, 60, 40);
    auto* tl = title->AddComponent<Label>();
    tl->SetText("<b>Mewstack</b>");
    tl->fontSize = 120;
    tl->color = Color::FromHex(0x6b4f7a);
    tl->outlineColor = Color::White();
    tl->outlineWidth = 4;

    SceneObject* coins = ui("lbl_coins", panel);
    // The title's insets of 190 and 40 leave it 190 of the panel's 420 in height, and 40 and 230
    // leave this label 150, so the two meet at one edge without overlapping.
    coins->GetComponent<RectTransform>()->Stretch(60, 40, 60, 230);
    auto* cl = coins->AddComponent<Label>();
    cl->SetText("<sprite=15> 1,250  <color=#e0568a><sprite=0> ¡Hola, gatito!</color>\n"
                "<size=70%>¿Qué tal? Ñandú, pingüino, café, acción, útil</size>");
    cl->fontSize = 64;
    cl->color = Color::FromHex(0x4b3a5a);
    cl->autoSize = true;

    SceneObject* shine = ui("Shine", canvasObj);
    auto* sh = shine->GetComponent<RectTransform>();
    sh->anchoredPosition = {0, -260};
    sh->sizeDelta = {700, 700};
    auto* shImg = shine->AddComponent<Image>();
    shImg->sprite = art->Get("ui/shine");
    shImg->color = Color(1, 1, 1, 0.8f);
    // The shine is large and purely decorative, so it must not catch taps meant for what lies
    // under it.
    shImg->raycastTarget = false;

    SceneObject* wheel = ui("TimerRing", canvasObj);
    auto* wr = wheel->GetComponent<RectTransform>();
    wr->SetAnchor({1, 0});
    // The anchor is the canvas's bottom right corner, so a negative x and a positive y move the
    // ring inwards.
    wr->anchoredPosition = {-60, 60};
    wr->sizeDelta = {200, 200};
    auto* ring = wheel->AddComponent<Image>();
    ring->sprite = art->Get("ui/circle");
    ring->type = Image::Type::Filled;
    ring->fillMethod = Image::FillMethod::Radial360;
    ring->fillOrigin = 2;
    // Draws 0.7 of the full circle, an arc of 252 degrees.
    ring->fillAmount = 0.7f;
    ring->color = Color::FromHex(0xf0a8c0);
}
