// Geometry the draw list makes for filled images and tiled raw images (no pixels needed).
#include "unit/core/EngineFixture.h"

#include "platform/render/DrawList.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasDraw.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

using namespace mew;

namespace {
// Starts turned inside out, with minimums huge and maximums hugely negative, so the first vertex
// sets both ends. The first four fields are in the order the fill cases list them.
struct Bounds {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f, u0 = 1e9f, u1 = -1e9f;
};
// Goes through the indices, not the vertices, so a vertex that no triangle uses cannot widen the
// result.
Bounds BoundsOf(const DrawList& list) {
    Bounds b;
    for (int i : list.indices()) {
        const DrawVertex& v = list.vertices()[static_cast<size_t>(i)];
        b.x0 = std::min(b.x0, v.x), b.x1 = std::max(b.x1, v.x);
        b.y0 = std::min(b.y0, v.y), b.y1 = std::max(b.y1, v.y);
        b.u0 = std::min(b.u0, v.u), b.u1 = std::max(b.u1, v.u);
    }
    return b;
}
// An opaque white picture, four bytes to a pixel; only its size matters to these tests.
std::shared_ptr<Texture> Tex(int w, int h) {
    auto t = std::make_shared<Texture>();
    t->width = w, t->height = h;
    t->rgba.assign(static_cast<size_t>(w) * h * 4, 255);
    return t;
}
} // namespace

class DrawListTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        canvas = Make("Canvas");
        EnsureRect(canvas);
        canvas->AddComponent<Canvas>();
        // 1080×1920 reference on the 540×960 headless screen: screen = canvas / 2, y flipped.
        obj = Make("Thing", canvas);
        auto* r = EnsureRect(obj);
        // Anchors and pivot at the lower left make the position count from the canvas's corner.
        // The square covers 200 to 600 there, halved to 100 to 300; flipping y on a 960 high
        // screen gives 660 to 860.
        r->anchorMin = r->anchorMax = r->pivot = {0, 0};
        r->anchoredPosition = {200, 200};
        r->sizeDelta = {400, 400}; // screen x 100…300, y 660…860
    }
    // Makes a fresh list each time, so a test can change the component and build again.
    DrawList Build() {
        DrawList list;
        BuildFrameDrawList(list);
        return list;
    }
    SceneObject* canvas = nullptr;
    SceneObject* obj = nullptr;
};

TEST_F(DrawListTest, LinearFillsShowTheirShareFromTheOrigin) {
    auto* img = obj->AddComponent<Image>();
    img->type = Image::Type::Filled;
    // A quarter of the 200 pixel width is 50 pixels, measured from the left for origin 0 and from
    // the right for origin 1. Vertical origin 0 is the bottom, which is the larger y on screen.
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        Bounds expect; // screen x0, y0, x1, y1
    } cases[] = {
        {Image::FillMethod::Horizontal, 0, 0.25f, {100, 660, 150, 860}},
        {Image::FillMethod::Horizontal, 1, 0.25f, {250, 660, 300, 860}},
        {Image::FillMethod::Vertical, 0, 0.5f, {100, 760, 300, 860}},
        {Image::FillMethod::Vertical, 1, 0.5f, {100, 660, 300, 760}},
    };
    for (const Case& c : cases) {
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->SetFillAmount(c.amount);
        Bounds b = BoundsOf(Build());
        EXPECT_NEAR(b.x0, c.expect.x0, 0.01f);
        EXPECT_NEAR(b.y0, c.expect.y0, 0.01f);
        EXPECT_NEAR(b.x1, c.expect.x1, 0.01f);
        EXPECT_NEAR(b.y1, c.expect.y1, 0.01f);
    }
    img->SetFillAmount(0);
    EXPECT_TRUE(Build().indices().empty()) << "an empty fill draws nothing";
}

TEST_F(DrawListTest, RadialFillSweepsClockwiseFromItsOrigin) {
    auto* img = obj->AddComponent<Image>();
    img->type = Image::Type::Filled;
    img->fillMethod = Image::FillMethod::Radial360;
    img->fillOrigin = 2; // top
    img->SetFillAmount(0.25f);
    Bounds b = BoundsOf(Build());
    // A quarter clockwise from the top: the top-right quadrant (screen centre 200, 760).
    EXPECT_NEAR(b.x0, 200, 0.01f);
    EXPECT_NEAR(b.x1, 300, 0.01f);
    EXPECT_NEAR(b.y0, 660, 0.01f);
    EXPECT_NEAR(b.y1, 760, 0.01f);

    // The same quarter swept the other way fills the top-left quadrant.
    img->fillClockwise = false;
    b = BoundsOf(Build());
    EXPECT_NEAR(b.x0, 100, 0.01f);
    EXPECT_NEAR(b.x1, 200, 0.01f);

    img->SetFillAmount(1);
    DrawList full = Build();
    b = BoundsOf(full);
    EXPECT_NEAR(b.x0, 100, 0.01f);
    EXPECT_NEAR(b.x1, 300, 0.01f);
    EXPECT_NEAR(b.y0, 660, 0.01f);
    EXPECT_NEAR(b.y1, 860, 0.01f);
    // The fan covers the whole rectangle: its triangles' areas add up to 200 × 200.
    float area = 0;
    const auto& v = full.vertices();
    const auto& idx = full.indices();
    // Half the cross product of two edges is a triangle's area; fabs makes the winding irrelevant.
    // The bounds alone would not notice a missing slice inside the rectangle.
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const DrawVertex &a = v[idx[i]], &p = v[idx[i + 1]], &q = v[idx[i + 2]];
        area += std::fabs((p.x - a.x) * (q.y - a.y) - (q.x - a.x) * (p.y - a.y)) / 2;
    }
    EXPECT_NEAR(area, 200 * 200, 1);
}

TEST_F(DrawListTest, RawImageRepeatsItsTileAcrossTheUvRectangle) {
    auto* raw = obj->AddComponent<RawImage>();
    raw->texture = Tex(64, 64);
    // A uv width of 2 means two copies side by side. Each gets its own quad, 100 pixels wide, with
    // u running from 0 to 1.
    raw->uvRect = {0, 0, 2, 1};
    DrawList list = Build();
    ASSERT_EQ(list.quadCount(), 2u);
    // Each half of the rectangle shows the whole picture.
    for (int q = 0; q < 2; ++q) {
        float u0 = 1e9f, u1 = -1e9f, x0 = 1e9f, x1 = -1e9f;
        // A quad is two triangles, so it owns six indices in a row.
        for (int k = 0; k < 6; ++k) {
            const DrawVertex& vx = list.vertices()[list.indices()[q * 6 + k]];
            u0 = std::min(u0, vx.u), u1 = std::max(u1, vx.u), x0 = std::min(x0, vx.x),
            x1 = std::max(x1, vx.x);
        }
        EXPECT_NEAR(u0, 0, 1e-4f);
        EXPECT_NEAR(u1, 1, 1e-4f);
        EXPECT_NEAR(x1 - x0, 100, 0.01f);
    }
    // Moved by half a tile: the seam sits in the middle of the tile, not at the rectangle's edge.
    raw->uvRect = {0.5f, 0, 1, 1};
    // u now runs from 0.5 to 1.5 and crosses a tile edge at 1, which cuts the rectangle into two
    // quads. The first starts at the left edge with u 0.5.
    list = Build();
    ASSERT_EQ(list.quadCount(), 2u);
    const DrawVertex& first = list.vertices()[list.indices()[0]];
    EXPECT_NEAR(first.u, 0.5f, 1e-4f);
    EXPECT_NEAR(first.x, 100, 0.01f);

    // A sprite in an atlas page tiles its own rectangle only.
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = Tex(256, 256);
    sprite->rect = {64, 0, 64, 64};
    // The texture is cleared so that the sprite supplies the picture.
    raw->texture.reset();
    raw->sprite = sprite;
    raw->uvRect = {0, 0, 3, 1};
    Bounds b = BoundsOf(Build());
    // The sprite covers pixels 64 to 128 of a 256 wide page, so u has to stay within 0.25 to 0.5
    // for all three copies. Anything beyond would show its neighbours on the page.
    EXPECT_NEAR(b.u0, 0.25f, 1e-4f);
    EXPECT_NEAR(b.u1, 0.5f, 1e-4f);
}
