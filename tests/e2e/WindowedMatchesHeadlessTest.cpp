// The windowed game (GL under an X server of its own, Xvfb) shows the same frames as the headless one
// (the game's software blitter). Allowed difference, from anti-aliased glyph edges and the two
// renderers' own rounding: at most 0.5 % of the pixels off by more than 32 in a channel and at most
// 2 % off by more than 8.
#include "ChildLog.h"
#include "Xvfb.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

bool Shoot(const fs::path& dir, const std::string& screen, const std::string& env, bool headless,
           const fs::path& png) {
    fs::remove_all(dir / "data");
    // A window runs on the real clock: wait for the dialog however long loading takes on a busy
    // machine, then give its entrance the same time both ways.
    std::ofstream(dir / "script.jsonl") << R"({"cmd":"waitfor","name":"ConsentAdultButton","seconds":120})"
                                        << "\n"
                                        << R"({"cmd":"advance","seconds":1.5})"
                                        << "\n"
                                        << R"({"cmd":"screenshot","path":")" << png.string() << "\"}\n"
                                        << R"({"cmd":"quit"})"
                                        << "\n";
    const std::string cmd = env + " ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy " + MEWSTACK_BIN +
                            (headless ? " --headless" : "") + " --seed 5 --language en --screen " + screen +
                            " --data-dir " + (dir / "data").string() + " --script " +
                            (dir / "script.jsonl").string() + " >" + (dir / "answers.txt").string() + " 2>" +
                            (dir / "stderr.txt").string();
    if (std::system(cmd.c_str()) == 0 && fs::exists(png)) return true;
    ADD_FAILURE() << (headless ? "headless" : "windowed") << " at " << screen << ": "
                  << e2e::TailOf(dir / "answers.txt") << "\nstderr:\n"
                  << e2e::TailOf(dir / "stderr.txt");
    return false;
}

TEST(WindowedMatchesHeadless, TheFirstLaunchDialogIsTheSamePictureBothWays) {
    e2e::Xvfb x;
    if (x.display().empty()) GTEST_SKIP() << "no Xvfb (tools/install-deps.sh installs it)";
    const fs::path dir = fs::temp_directory_path() / ("mewstack-winhead-" + std::to_string(getpid()));
    fs::create_directories(dir);
    for (const char* screen : {"540x960", "720x1280"}) {
        const fs::path a = dir / "headless.png", b = dir / "windowed.png";
        ASSERT_TRUE(Shoot(dir, screen, "", true, a)) << screen;
        ASSERT_TRUE(Shoot(dir, screen, "DISPLAY=" + x.display(), false, b)) << screen;
        cairo_surface_t* sa = cairo_image_surface_create_from_png(a.c_str());
        cairo_surface_t* sb = cairo_image_surface_create_from_png(b.c_str());
        const int w = cairo_image_surface_get_width(sa), h = cairo_image_surface_get_height(sa);
        ASSERT_EQ(w, cairo_image_surface_get_width(sb)) << screen;
        ASSERT_EQ(h, cairo_image_surface_get_height(sb)) << screen;
        size_t over8 = 0, over32 = 0;
        for (int y = 0; y < h; ++y) {
            const auto* ra = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(sa) +
                                                               y * cairo_image_surface_get_stride(sa));
            const auto* rb = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(sb) +
                                                               y * cairo_image_surface_get_stride(sb));
            for (int xx = 0; xx < w; ++xx) {
                int worst = 0;
                for (int shift : {0, 8, 16})
                    worst = std::max(worst, std::abs(static_cast<int>((ra[xx] >> shift) & 0xff) -
                                                     static_cast<int>((rb[xx] >> shift) & 0xff)));
                over8 += worst > 8;
                over32 += worst > 32;
            }
        }
        cairo_surface_destroy(sa);
        cairo_surface_destroy(sb);
        const double n = static_cast<double>(w) * h;
        EXPECT_LE(over32 / n, 0.005) << screen;
        EXPECT_LE(over8 / n, 0.02) << screen;
    }
    fs::remove_all(dir);
}

} // namespace
