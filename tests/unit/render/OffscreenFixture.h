/*
 * Gives each test a fresh engine with one empty scene and a camera, plus short ways to place
 * objects and check single pixels. A test adds objects through the Make helpers, calls
 * engine->RunFrame() itself, then reads the picture with At and judges it with Near. A change to
 * an object shows in the pixels only after another frame. The engine owns the backend and the
 * fixture keeps a plain pointer to it, which is good only until TearDown resets the engine.
 */
#pragma once
// An engine on the real SDL backend, headless: the software renderer draws every frame into memory,
// so tests can read pixels.
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

struct Pixel {
    int r, g, b, a;
};
inline std::ostream& operator<<(std::ostream& os, const Pixel& p) {
    return os << "(" << p.r << "," << p.g << "," << p.b << "," << p.a << ")";
}

class OffscreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        mew::SdlBackendDesc d;
        d.headless = true;
        d.drawEveryFrame = true;
        d.width = 540;
        d.height = 960;
        std::string error;
        auto b = mew::CreateSdlBackend(d, &error);
        // A fatal failure here leaves SetUp, and gtest then skips the test body, so tests may rely
        // on engine and backend being set.
        ASSERT_TRUE(b) << error;
        // Taken before the move on the next line, which leaves b empty.
        backend = b.get();
        engine = std::make_unique<mew::Engine>(std::move(b));
        engine->scenes().RegisterScene(0, "Test", [](mew::SceneLoad&) {});
        engine->scenes().LoadScene(0);
        camera = Make("Main Camera");
        camera->transform().SetPosition({0, 0, -10});
        cam = camera->AddComponent<mew::Camera>();
        cam->backgroundColor = mew::Color::FromHex(0x102030);
    }
    void TearDown() override { engine.reset(); }

    mew::SceneObject* Make(const std::string& name, mew::SceneObject* parent = nullptr) {
        return engine->scenes().activeScene()->CreateObject(name, parent);
    }
    mew::SceneObject* MakeCanvas() {
        mew::SceneObject* c = Make("Canvas");
        mew::EnsureRect(c);
        c->AddComponent<mew::Canvas>();
        return c;
    }
    // A UI object at canvas rectangle (x, y from the bottom-left, w, h).
    mew::SceneObject* MakeUi(const std::string& name, mew::SceneObject* parent, float x, float y, float w,
                             float h) {
        mew::SceneObject* o = Make(name, parent);
        auto* r = mew::EnsureRect(o);
        // With both anchors and the pivot at the corner, anchoredPosition runs from the parent's
        // bottom-left to this object's own, and sizeDelta is the plain size.
        r->anchorMin = r->anchorMax = {0, 0};
        r->pivot = {0, 0};
        r->anchoredPosition = {x, y};
        r->sizeDelta = {w, h};
        return o;
    }
    // A plain-colour texture sprite (w×h pixels, 100 per unit).
    static mew::SpritePtr SolidSprite(uint32_t rgb, int w = 100, int h = 100, uint8_t alpha = 255) {
        auto tex = std::make_shared<mew::Texture>();
        tex->width = w;
        tex->height = h;
        tex->rgba.resize(static_cast<size_t>(w) * h * 4);
        for (size_t i = 0; i < tex->rgba.size(); i += 4) {
            tex->rgba[i] = (rgb >> 16) & 0xff;
            tex->rgba[i + 1] = (rgb >> 8) & 0xff;
            tex->rgba[i + 2] = rgb & 0xff;
            tex->rgba[i + 3] = alpha;
        }
        auto s = std::make_shared<mew::Sprite>();
        s->name = "solid";
        s->texture = tex;
        s->rect = {0, 0, w, h};
        return s;
    }
    Pixel At(int x, int y) {
        std::vector<uint8_t> px;
        int w, h;
        EXPECT_TRUE(backend->ReadFrame(px, w, h));
        // Four bytes a pixel, rows from the top: on the 540-wide frame (366, 288) is pixel 288 ·
        // 540 + 366 = 155886, so its red is byte 623544.
        const uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    // Each colour channel is compared on its own and alpha is ignored: for 0x102030 at tolerance
    // 6, red may be 10 to 22.
    static bool Near(Pixel p, uint32_t rgb, int tolerance = 6) {
        return std::abs(p.r - int((rgb >> 16) & 0xff)) <= tolerance &&
               std::abs(p.g - int((rgb >> 8) & 0xff)) <= tolerance &&
               std::abs(p.b - int(rgb & 0xff)) <= tolerance;
    }

    mew::SdlBackend* backend = nullptr;
    std::unique_ptr<mew::Engine> engine;
    mew::SceneObject* camera = nullptr;
    mew::Camera* cam = nullptr;
};
