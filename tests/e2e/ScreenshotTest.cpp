// The game headless draws real pixels: a screenshot of the first screen is a PNG of the screen's
// size with a picture in it (not one flat colour), also at another screen size.
#include "ChildLog.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

struct Shot {
    int width = 0, height = 0;
    size_t distinctColours = 0;
    bool answered = false;
};

Shot TakeScreenshot(const std::string& screen, bool windowed = false) {
    auto dir = std::filesystem::temp_directory_path() /
               ("mewstack-shot-" + std::to_string(::getpid()) + screen + (windowed ? "w" : ""));
    std::filesystem::create_directories(dir);
    auto png = dir / "frame.png";
    {
        std::ofstream s(dir / "script.jsonl");
        s << R"({"cmd":"advance","seconds":1.5})"
          << "\n"
          << R"({"cmd":"screenshot","path":")" << png.string() << R"("})"
          << "\n"
          << R"({"cmd":"quit"})"
          << "\n";
    }
    // A window needs a display; SDL's offscreen video driver gives one without a screen. Its GL driver
    // leaves a few allocations behind at exit, which a sanitizer build would turn into a failing exit.
    std::string cmd = std::string(windowed ? "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "
                                             "ASAN_OPTIONS=detect_leaks=0 "
                                           : "") +
                      MEWSTACK_BIN + (windowed ? "" : " --headless") + " --seed 3 --screen " + screen +
                      " --data-dir " + (dir / "data").string() + " --script " +
                      (dir / "script.jsonl").string() + " 2>" + (dir / "stderr.txt").string();
    Shot shot;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return shot;
    std::array<char, 4096> buf;
    int line = 0;
    while (fgets(buf.data(), buf.size(), p))
        if (++line == 2) shot.answered = nlohmann::json::parse(buf.data()).value("ok", false);
    EXPECT_EQ(pclose(p), 0) << "the game's stderr:\n" << e2e::TailOf(dir / "stderr.txt");
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        shot.width = cairo_image_surface_get_width(s);
        shot.height = cairo_image_surface_get_height(s);
        std::set<uint32_t> colours;
        const unsigned char* data = cairo_image_surface_get_data(s);
        int stride = cairo_image_surface_get_stride(s);
        for (int y = 0; y < shot.height; y += 4)
            for (int x = 0; x < shot.width; x += 4)
                colours.insert(*reinterpret_cast<const uint32_t*>(data + y * stride + x * 4));
        shot.distinctColours = colours.size();
    }
    cairo_surface_destroy(s);
    std::filesystem::remove_all(dir);
    return shot;
}

} // namespace

TEST(Screenshot, HeadlessFramesAreRealPicturesOfTheScreensSize) {
    for (auto [screen, w, h] : {std::tuple{"540x960", 540, 960}, std::tuple{"720x1440", 720, 1440}}) {
        Shot shot = TakeScreenshot(screen);
        EXPECT_TRUE(shot.answered) << screen;
        EXPECT_EQ(shot.width, w) << screen;
        EXPECT_EQ(shot.height, h) << screen;
        EXPECT_GT(shot.distinctColours, 20u) << screen << ": the frame is not blank";
    }
}

TEST(Screenshot, WindowedFramesAreReadBackFromTheRenderer) {
    Shot shot = TakeScreenshot("540x960", true);
    EXPECT_TRUE(shot.answered);
    EXPECT_EQ(shot.width, 540);
    EXPECT_EQ(shot.height, 960);
    EXPECT_GT(shot.distinctColours, 20u);
}
