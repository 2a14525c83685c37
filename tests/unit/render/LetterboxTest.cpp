// The game's screen keeps its aspect in any window: scale to fit, centre, bars on the spare sides.
#include "platform/backend/sdl/SdlRenderer.h"

#include <gtest/gtest.h>

using namespace mew;

TEST(Letterbox, FitsCentresAndMapsPointersBack) {
    struct Case {
        int w, h;
        float ox, oy, scale;
    } cases[] = {
        {540, 960, 0, 0, 1},      // same size
        {1080, 1920, 0, 0, 2},    // high-DPI or a big window: finer, not larger
        {1000, 960, 230, 0, 1},   // wider: bars left and right
        {540, 1200, 0, 120, 1},   // taller: bars above and below
        {270, 960, 0, 240, 0.5f}, // narrow: shrinks to the width
    };
    for (const Case& c : cases) {
        Letterboxing l = Letterboxing::Fit({540, 960}, c.w, c.h);
        EXPECT_FLOAT_EQ(l.offsetX, c.ox) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(l.offsetY, c.oy) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(l.scale, c.scale) << c.w << "x" << c.h;
        // The screen's corners land on the output and come back.
        Vector2 br = l.ToScreen({c.ox + 540 * c.scale, c.oy + 960 * c.scale});
        EXPECT_NEAR(br.x, 540, 1e-3f);
        EXPECT_NEAR(br.y, 960, 1e-3f);
        EXPECT_NEAR(l.ToScreen({c.ox, c.oy}).x, 0, 1e-3f);
    }
    // A click on a bar is outside the screen.
    EXPECT_LT(Letterboxing::Fit({540, 960}, 1000, 960).ToScreen({100, 500}).x, 0);
}

TEST(Letterbox, WindowsFitTheDisplayKeepingTheAspect) {
    struct Case {
        int w, h, usableW, usableH, outW, outH;
    } cases[] = {
        {540, 960, 1920, 1040, 540, 960},    // fits: as asked
        {1080, 2400, 1920, 1040, 468, 1040}, // too tall: scaled to the height
        {1080, 1920, 800, 2000, 800, 1422},  // too wide: scaled to the width
        {1080, 2400, 0, 0, 1080, 2400},      // no display facts: as asked
    };
    for (const Case& c : cases) {
        int w = 0, h = 0;
        Letterboxing::FitWindow(c.w, c.h, c.usableW, c.usableH, w, h);
        EXPECT_EQ(w, c.outW) << c.w << "x" << c.h << " on " << c.usableW << "x" << c.usableH;
        EXPECT_EQ(h, c.outH) << c.w << "x" << c.h << " on " << c.usableW << "x" << c.usableH;
    }
}
