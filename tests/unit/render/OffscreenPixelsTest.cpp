// Real pixels from the software renderer: world sprites through the camera, UI images, groups, clips.
#include "unit/render/OffscreenFixture.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

#include <cairo.h>

#include <filesystem>

using namespace mew;

TEST_F(OffscreenTest, WorldSpriteLandsWhereTheCameraPutsItAndSortingDecidesOverlaps) {
    // Camera size 5 → 96 screen pixels per unit on a 960-pixel-high screen; (1, 2) is at (366, 288).
    SceneObject* red = Make("Red");
    red->transform().SetPosition({1, 2, 0});
    auto* sr = red->AddComponent<SpriteRenderer>();
    sr->sprite = SolidSprite(0xff0000);
    sr->sortingOrder = 5;
    // A blue one created later but sorted lower, overlapping the red one's right half.
    SceneObject* blue = Make("Blue");
    blue->transform().SetPosition({1.5f, 2, 0});
    auto* br = blue->AddComponent<SpriteRenderer>();
    br->sprite = SolidSprite(0x0000ff);
    br->sortingOrder = 1;
    engine->RunFrame();

    EXPECT_TRUE(Near(At(366, 288), 0xff0000)) << At(366, 288);
    EXPECT_TRUE(Near(At(366 + 30, 288), 0xff0000)) << "higher order on top";
    EXPECT_TRUE(Near(At(366 + 80, 288), 0x0000ff)) << At(366 + 80, 288);
    EXPECT_TRUE(Near(At(366, 288 + 60), 0x102030)) << "background below the sprite";
    EXPECT_TRUE(Near(At(10, 10), 0x102030));

    // Equal orders: the one created later draws on top; hiding takes it out.
    br->sortingOrder = 5;
    engine->RunFrame();
    EXPECT_TRUE(Near(At(366 + 30, 288), 0x0000ff));
    blue->SetActive(false);
    engine->RunFrame();
    EXPECT_TRUE(Near(At(366 + 30, 288), 0xff0000));
}

TEST_F(OffscreenTest, SpriteTransformScalesRotatesAndFlips) {
    // Left half red, right half green; flipped it reads the other way round.
    auto sprite = SolidSprite(0xff0000, 100, 100);
    auto* tex = sprite->texture.get();
    for (int y = 0; y < 100; ++y)
        for (int x = 50; x < 100; ++x) {
            uint8_t* p = &tex->rgba[(y * 100 + x) * 4];
            p[0] = 0, p[1] = 255, p[2] = 0;
        }
    SceneObject* o = Make("Half");
    auto* sr = o->AddComponent<SpriteRenderer>();
    sr->sprite = sprite;
    o->transform().SetLocalScale({2, 2, 1}); // 2 units = 192 pixels wide around (270, 480)
    engine->RunFrame();
    EXPECT_TRUE(Near(At(270 - 80, 480), 0xff0000));
    EXPECT_TRUE(Near(At(270 + 80, 480), 0x00ff00));
    sr->flipX = true;
    engine->RunFrame();
    EXPECT_TRUE(Near(At(270 - 80, 480), 0x00ff00));
    sr->flipX = false;
    o->transform().SetLocalEulerZ(90); // the left half now points down
    engine->RunFrame();
    EXPECT_TRUE(Near(At(270, 480 + 80), 0xff0000)) << At(270, 480 + 80);
    EXPECT_TRUE(Near(At(270, 480 - 80), 0x00ff00));
}

TEST_F(OffscreenTest, TurnedSpritesReachingPastTheScreenAreCutAtItsEdges) {
    // A region of a large atlas page (as the art's sprites are), bigger than the screen and turned so
    // that its corners lie outside it: the software rasteriser wrote out of bounds on these.
    auto page = SolidSprite(0x00ff00, 2048, 2048);
    auto region = std::make_shared<Sprite>(*page);
    region->rect = {0, 0, 640, 640};
    SceneObject* o = Make("Huge");
    o->AddComponent<SpriteRenderer>()->sprite = region;
    for (float x : {0.0f, -1.0f, 1.0f})
        for (float degrees = 0; degrees < 360; degrees += 15) {
            o->transform().SetLocalScale({2, 2, 1});
            o->transform().SetPosition({x, 0, 0});
            o->transform().SetLocalEulerZ(degrees);
            engine->RunFrame();
            ASSERT_TRUE(Near(At(270, 480), 0x00ff00)) << degrees << "° at x " << x;
        }
    // Off to one side and turned: only its inner corner shows.
    o->transform().SetLocalScale({0.6f, 0.6f, 1});
    o->transform().SetPosition({-3.6f, 0, 0});
    o->transform().SetLocalEulerZ(45);
    engine->RunFrame();
    EXPECT_TRUE(Near(At(4, 480), 0x00ff00)) << At(4, 480);
    EXPECT_TRUE(Near(At(500, 480), 0x102030)) << At(500, 480);
}

TEST_F(OffscreenTest, UiImagesTakeGroupAlphaTintsAndClipRects) {
    // The reference canvas is 1080×1920 on a 540×960 screen: one canvas unit is half a pixel.
    SceneObject* canvas = MakeCanvas();
    SceneObject* white = MakeUi("White", canvas, 100, 100, 400, 400); // screen x 50…250, y 710…910
    white->AddComponent<Image>()->color = Color::FromHex(0xffffff);
    SceneObject* groupObj = MakeUi("Group", canvas, 0, 0, 1080, 1920);
    auto* group = groupObj->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    SceneObject* red = MakeUi("Red", groupObj, 100, 100, 200, 400); // left half of the white square
    red->AddComponent<Image>()->color = Color::FromHex(0xff0000);

    SceneObject* mask = MakeUi("Mask", canvas, 600, 600, 200, 200); // screen x 300…400, y 560…660
    mask->AddComponent<RectMask2D>();
    SceneObject* big = MakeUi("Big", mask, -200, -200, 600, 600);
    big->AddComponent<Image>()->color = Color::FromHex(0x00ff00);
    engine->RunFrame();

    EXPECT_TRUE(Near(At(200, 800), 0xffffff)) << At(200, 800);
    EXPECT_TRUE(Near(At(100, 800), 0xff8080, 8)) << "half-transparent red over white: " << At(100, 800);
    EXPECT_TRUE(Near(At(350, 610), 0x00ff00));
    EXPECT_TRUE(Near(At(280, 610), 0x102030)) << "clipped left of the mask";
    EXPECT_TRUE(Near(At(350, 680), 0x102030)) << "clipped below the mask";

    group->alpha = 0;
    engine->RunFrame();
    EXPECT_TRUE(Near(At(100, 800), 0xffffff)) << "a hidden group draws nothing";
}

TEST_F(OffscreenTest, LabelsDrawTextAndScreenshotsAreRealPngs) {
    SceneObject* canvas = MakeCanvas();
    SceneObject* bg = MakeUi("Bg", canvas, 0, 0, 1080, 1920);
    bg->AddComponent<Image>()->color = Color::White();
    SceneObject* text = MakeUi("Text", canvas, 40, 800, 1000, 300);
    auto* label = text->AddComponent<Label>();
    label->SetText("¡Ñandú! ¿Qué tal?");
    label->fontSize = 120;
    label->color = Color::Black();
    engine->RunFrame();

    // Some pixels of the text's band are dark, none outside it.
    std::vector<uint8_t> px;
    int w, h;
    ASSERT_TRUE(backend->ReadFrame(px, w, h));
    auto darkIn = [&](int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < w; ++x)
                n += px[(static_cast<size_t>(y) * w + x) * 4] < 100;
        return n;
    };
    EXPECT_GT(darkIn(960 - 550, 960 - 400), 500);
    EXPECT_EQ(darkIn(0, 300), 0);

    auto path = std::filesystem::temp_directory_path() / "mewstack_offscreen_shot.png";
    std::string error;
    ASSERT_TRUE(engine->backend().renderer().Screenshot(path.string(), error)) << error;
    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(png), 540);
    EXPECT_EQ(cairo_image_surface_get_height(png), 960);
    cairo_surface_destroy(png);
    std::filesystem::remove(path);
    EXPECT_FALSE(engine->backend().renderer().Screenshot("/nonexistent-dir/x.png", error));
    EXPECT_FALSE(error.empty());
}

// A sliced panel whose parts would meet between pixels: no hairline of the background shows through
// and no doubled edge darkens, along a row and a column crossing every part.
TEST_F(OffscreenTest, SlicedPanelsShowNoSeamsBetweenTheirParts) {
    SceneObject* canvas = MakeCanvas();
    // A half-transparent solid sprite: a gap shows the background, an overlap blends twice.
    auto sprite = std::make_shared<Sprite>(*SolidSprite(0xffffff, 60, 60, 160));
    sprite->borderL = sprite->borderR = sprite->borderB = sprite->borderT = 21;
    SceneObject* panel = MakeUi("Panel", canvas, 101.3f, 203.7f, 617.5f, 411.1f);
    auto* img = panel->AddComponent<Image>();
    img->sprite = sprite;
    img->type = Image::Type::Sliced;
    engine->RunFrame();
    // Screen: x 50.65…359.4, y from the top 960 − (203.7 + 411.1)/2 … 960 − 203.7/2.
    const Pixel ref = At(200, 700);
    for (int x = 53; x < 357; ++x)
        ASSERT_TRUE(Near(At(x, 700), (ref.r << 16) | (ref.g << 8) | ref.b, 2)) << "x " << x << " " << At(x, 700);
    for (int y = 656; y < 855; ++y)
        ASSERT_TRUE(Near(At(200, y), (ref.r << 16) | (ref.g << 8) | ref.b, 2)) << "y " << y << " " << At(200, y);
}
