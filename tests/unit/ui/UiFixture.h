#pragma once
// A headless engine with one canvas (1080×1920 reference on a 540×960 screen: one screen pixel is
// two canvas units) and helpers to place UI objects by their canvas rectangle.
#include "unit/core/EngineFixture.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

class UiTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        canvasObj = Make("Canvas");
        mew::EnsureRect(canvasObj);
        canvas = canvasObj->AddComponent<mew::Canvas>();
    }
    // x, y of the bottom-left corner in canvas units.
    mew::SceneObject* MakeUi(const std::string& name, mew::SceneObject* parent, float x, float y, float w,
                             float h) {
        mew::SceneObject* o = Make(name, parent ? parent : canvasObj);
        auto* r = mew::EnsureRect(o);
        r->anchorMin = r->anchorMax = r->pivot = {0, 0};
        r->anchoredPosition = {x, y};
        r->sizeDelta = {w, h};
        return o;
    }
    // Screen pixel of a canvas point.
    mew::Vector2 Screen(float cx, float cy) const { return canvas->CanvasToScreen({cx, cy}); }
    void Pointer(mew::PointerAction a, mew::Vector2 screen) {
        engine->input().QueuePointer(0, a, screen);
        engine->RunFrame();
    }

    mew::SceneObject* canvasObj = nullptr;
    mew::Canvas* canvas = nullptr;
};
