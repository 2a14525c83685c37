// The landing puff reads on every sky of the climb: against each shade of the sky gradient and the
// camera's clear colours (day, dusk, night) its white body or its dark rim stands out at 3:1 or more.
#include "game/art/WorldArt.h"
#include "game/presentation/SkyBackdrop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace mew;

namespace {

float Linear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
float RelativeLuminance(float r, float g, float b) {
    return 0.2126f * Linear(r) + 0.7152f * Linear(g) + 0.0722f * Linear(b);
}
float Contrast(float la, float lb) {
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
AtlasImage Draw(const std::string& name) {
    for (const ArtJob& job : WorldArt::Jobs())
        if (job.name == name) return job.draw();
    ADD_FAILURE() << "no art job " << name;
    return {};
}
float PixelLuminance(const AtlasImage& img, size_t i) {
    return RelativeLuminance(img.rgba[i] / 255.0f, img.rgba[i + 1] / 255.0f, img.rgba[i + 2] / 255.0f);
}

} // namespace

TEST(LandingPuffArt, ReadsOnEverySkyOfTheClimb) {
    AtlasImage sky = Draw("world/sky_gradient");
    ASSERT_GT(sky.height, 0);
    std::vector<float> skies;
    for (int y = 0; y < sky.height; y += 8)
        skies.push_back(PixelLuminance(sky, static_cast<size_t>(y) * sky.width * 4));
    SkyBackdrop backdrop;
    for (Color c : {backdrop.day, backdrop.dusk, backdrop.night})
        skies.push_back(RelativeLuminance(c.r, c.g, c.b));

    // The frames shown while the puff is at full strength.
    for (const char* frame : {"world/puff_0", "world/puff_1"}) {
        SCOPED_TRACE(frame);
        AtlasImage puff = Draw(frame);
        std::vector<float> opaque;
        for (size_t i = 0; i + 3 < puff.rgba.size(); i += 4)
            if (puff.rgba[i + 3] >= 250) opaque.push_back(PixelLuminance(puff, i));
        ASSERT_GT(opaque.size(), 500u);
        std::sort(opaque.begin(), opaque.end());
        // Percentiles rather than extremes, so a few edge pixels decide nothing.
        float rim = opaque[opaque.size() / 20], body = opaque[opaque.size() * 19 / 20];
        for (float s : skies)
            EXPECT_GE(std::max(Contrast(rim, s), Contrast(body, s)), 3.0f)
                << "sky luminance " << s << ": rim " << Contrast(rim, s) << ", body " << Contrast(body, s);
    }
}
