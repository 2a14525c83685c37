#pragma once
// Checks on the screenshots the e2e tests take, and the stored form of the unlock lists they seed.
#include "GameSession.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

namespace e2e {

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What one object must show in a screenshot: the median colour of the middle of its rectangle (a UI
// object's `rect`, or a box of 24 px around a world object's `screen` point, as `get` reports them) is
// within `tolerance` of `rgb` on every channel. A blank, black or half-drawn frame, the wrong screen,
// or a panel missing from it fails, while a change of detail elsewhere on the screen does not.
// The colours the UI kit's pieces show in the middle (a button's fill is lighter than its base colour).
constexpr uint32_t kCream = 0xfff8ef, kPinkPanel = 0xffd9e6, kGreenButton = 0x9bdaa0,
                   kYellowButton = 0xfad06d, kLilacButton = 0xcbb3f2, kBlueButton = 0xb2d8fc,
                   kOrangeButton = 0xffc091, kPinkButton = 0xffadcc;

struct Shows {
    std::string name;
    uint32_t rgb;
    int tolerance = 40;
};

// The screenshot at `path` is a PNG of `width` × `height` (when given) and shows each of `shows`.
inline void ExpectPicture(GameSession& game, const std::filesystem::path& path,
                          const std::vector<Shows>& shows, int width = 0, int height = 0) {
    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS) << path << " is not a PNG";
    const int w = cairo_image_surface_get_width(png), h = cairo_image_surface_get_height(png);
    if (width) {
        EXPECT_EQ(w, width) << path;
    }
    if (height) {
        EXPECT_EQ(h, height) << path;
    }
    const int stride = cairo_image_surface_get_stride(png);
    const unsigned char* data = cairo_image_surface_get_data(png);
    for (const Shows& s : shows) {
        const nlohmann::json got = game.Send({{"cmd", "get"}, {"name", s.name}});
        double x0, y0, x1, y1;
        if (got.contains("rect")) {
            const auto& r = got["rect"];
            x0 = r[0].get<double>(), y0 = r[1].get<double>();
            x1 = x0 + r[2].get<double>(), y1 = y0 + r[3].get<double>();
        } else if (got.contains("screen")) {
            x0 = got["screen"][0].get<double>() - 12, y0 = got["screen"][1].get<double>() - 12;
            x1 = x0 + 24, y1 = y0 + 24;
        } else {
            ADD_FAILURE() << path << ": no place on screen for " << s.name << ": " << got.dump();
            continue;
        }
        // The middle half of the box, away from outlines and rounded corners.
        const double mx = (x1 - x0) / 4, my = (y1 - y0) / 4;
        std::vector<int> channel[3];
        for (int y = std::max(0, static_cast<int>(y0 + my)); y < std::min(h, static_cast<int>(y1 - my)); ++y)
            for (int x = std::max(0, static_cast<int>(x0 + mx)); x < std::min(w, static_cast<int>(x1 - mx));
                 ++x) {
                const uint32_t px = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
                for (int c = 0; c < 3; ++c)
                    channel[c].push_back(static_cast<int>(px >> (16 - 8 * c) & 0xff));
            }
        if (channel[0].empty()) {
            ADD_FAILURE() << path << ": " << s.name << " lies off the screen: " << got.dump();
            continue;
        }
        int median[3];
        for (int c = 0; c < 3; ++c) {
            auto mid = channel[c].begin() + static_cast<long>(channel[c].size() / 2);
            std::nth_element(channel[c].begin(), mid, channel[c].end());
            median[c] = *mid;
        }
        const int want[3] = {static_cast<int>(s.rgb >> 16 & 0xff), static_cast<int>(s.rgb >> 8 & 0xff),
                             static_cast<int>(s.rgb & 0xff)};
        bool near = true;
        for (int c = 0; c < 3; ++c)
            near = near && std::abs(median[c] - want[c]) <= s.tolerance;
        char shown[8];
        std::snprintf(shown, sizeof shown, "%02x%02x%02x", median[0], median[1], median[2]);
        EXPECT_TRUE(near) << path << ": " << s.name << " shows #" << shown << ", not near #" << std::hex
                          << s.rgb;
    }
    cairo_surface_destroy(png);
}

// An unlock list as the game stores it: "%"-joined 0/1 flags, index 0 always unlocked.
inline std::string UnlockList(int length, std::initializer_list<int> unlocked) {
    std::vector<int> flags(static_cast<size_t>(length), 0);
    flags[0] = 1;
    for (int id : unlocked)
        flags[static_cast<size_t>(id)] = 1;
    std::string text;
    for (int i = 0; i < length; ++i)
        text += (i ? "%" : "") + std::to_string(flags[static_cast<size_t>(i)]);
    return text;
}

} // namespace e2e
