// The game as a modder meets it: a new colour for one skin in the data folder's skins.json shows at the
// next start, drawn by the game itself since the baked art no longer matches; unedited data shows the
// baked art as it is.
#include "GameSession.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Pixels of a screenshot that are pure green (the edited skin's new colour, which nothing else shows).
int GreenPixels(const fs::path& png) {
    cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
    int green = 0;
    if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
        const int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
        const int stride = cairo_image_surface_get_stride(image);
        const unsigned char* data = cairo_image_surface_get_data(image);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint32_t v;
                std::memcpy(&v, data + y * stride + x * 4, 4);
                const int r = (v >> 16) & 0xff, g = (v >> 8) & 0xff, b = v & 0xff;
                green += g > 200 && r < 60 && b < 60;
            }
    }
    cairo_surface_destroy(image);
    return green;
}

// The loading screen a moment after the start: its greeting cat is skin 2.
int GreetingCatGreen(e2e::GameSession& game) {
    game.Advance(0.6);
    const fs::path shot = game.dir() / "loading.png";
    EXPECT_TRUE(game.Send({{"cmd", "screenshot"}, {"path", shot.string()}}).value("ok", false));
    return GreenPixels(shot);
}

} // namespace

TEST(EditedSkins, ANewColourForOneSkinShowsAtTheNextStart) {
    {
        e2e::GameSession packaged(e2e::ReturningPlayer());
        EXPECT_EQ(GreetingCatGreen(packaged), 0);
        EXPECT_NE(packaged.Log().find("Art (startup): baked"), std::string::npos) << packaged.Log();
    }

    const fs::path data = fs::temp_directory_path() / ("mewstack-edited-" + std::to_string(getpid()));
    fs::remove_all(data);
    fs::copy(MEWSTACK_TEST_DATA_DIR, data, fs::copy_options::recursive);
    std::string skins;
    {
        std::ifstream in(data / "skins.json", std::ios::binary);
        skins.assign(std::istreambuf_iterator<char>(in), {});
    }
    const size_t at = skins.find("\"baseColor\"", skins.find("{\"id\": 2,"));
    ASSERT_NE(at, std::string::npos) << "skins.json changed its layout; update this test";
    const size_t open = skins.find('"', skins.find(':', at)), close = skins.find('"', open + 1);
    skins.replace(open + 1, close - open - 1, "#00FF00");
    std::ofstream(data / "skins.json", std::ios::binary | std::ios::trunc) << skins;

    setenv("MEWSTACK_DATA", data.c_str(), 1);
    {
        // Drawn, not kept: the art cache folder of the test run stays as it is.
        e2e::GameSession edited(e2e::ReturningPlayer(), {"--cache-dir", "off"});
        unsetenv("MEWSTACK_DATA");
        EXPECT_GT(GreetingCatGreen(edited), 2000) << "the greeting cat wears its new colour";
        EXPECT_NE(edited.Log().find("drawn from other skins.json or faces.json"), std::string::npos)
            << edited.Log();
    }
    unsetenv("MEWSTACK_DATA");
    fs::remove_all(data);
}
