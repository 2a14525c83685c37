// The first screens as a new player meets them: every text (the version line, both pages of the age
// and terms dialog) reads at a contrast of at least 4.5:1 against what is drawn behind it, measured on
// the rendered frame at the smallest screen where strokes are thinnest; and a double tap on the age
// answer never accepts the terms that appear under the finger. The terms page opens the game's Terms of
// Use and Privacy Policy in a card whose text scrolls inside it.
#include "GameSession.h"

#include "platform/ui/Button.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace {

double Channel(double c) {
    c /= 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(uint32_t argb) {
    return 0.2126 * Channel((argb >> 16) & 0xff) + 0.7152 * Channel((argb >> 8) & 0xff) +
           0.0722 * Channel(argb & 0xff);
}

// Text against background inside a box around (cx, cy): the background is the box's most common
// colour, the text the colour 2 % from the far end of the luminance spread (past anti-aliased edges).
double ContrastAround(const std::string& png, double cx, double cy, int halfW, int halfH) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
    EXPECT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS) << png;
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    std::map<uint32_t, int> counts;
    std::vector<uint32_t> pixels;
    for (int y = std::max(0, static_cast<int>(cy) - halfH); y < std::min(h, static_cast<int>(cy) + halfH);
         ++y)
        for (int x = std::max(0, static_cast<int>(cx) - halfW); x < std::min(w, static_cast<int>(cx) + halfW);
             ++x) {
            const uint32_t p = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4) & 0xffffff;
            ++counts[p];
            pixels.push_back(p);
        }
    cairo_surface_destroy(s);
    if (pixels.empty()) return 0;
    const uint32_t bg = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                            return a.second < b.second;
                        })->first;
    const double lb = Luminance(bg);
    std::vector<double> spread;
    spread.reserve(pixels.size());
    for (uint32_t p : pixels)
        spread.push_back(std::fabs(Luminance(p) - lb));
    std::sort(spread.begin(), spread.end());
    const size_t at = spread.size() - 1 - spread.size() / 50;
    // The text colour is on the far side of the background from where the spread points.
    double lt = lb;
    for (uint32_t p : pixels)
        if (std::fabs(std::fabs(Luminance(p) - lb) - spread[at]) < 1e-9) lt = Luminance(p);
    const double hi = std::max(lb, lt), lo = std::min(lb, lt);
    return (hi + 0.05) / (lo + 0.05);
}

TEST(FirstScreensContrast, EveryTextOfTheFirstScreensReadsAtLeastFourAndAHalfToOne) {
    e2e::GameSession game({}, {"--screen", "540x960", "--language", "en"});
    ASSERT_TRUE(game.running());
    struct Text {
        const char* name;
        int halfW, halfH;
    };
    auto check = [&](const std::string& shot, std::initializer_list<Text> texts) {
        ASSERT_TRUE(game.Send({{"cmd", "screenshot"}, {"path", shot}}).value("ok", false));
        for (const Text& t : texts) {
            nlohmann::json g = game.Send({{"cmd", "get"}, {"name", t.name}});
            ASSERT_TRUE(g.value("active", false)) << t.name;
            const double ratio = ContrastAround(shot, g["screen"][0], g["screen"][1], t.halfW, t.halfH);
            EXPECT_GE(ratio, 4.5) << t.name << " (" << g.value("text", "") << ")";
        }
    };
    const std::string dir = game.dir().string();
    game.Advance(0.5);
    check(dir + "/splash.png", {{"VersionText", 14, 7}});
    game.Advance(4);
    check(dir + "/age.png", {{"ConsentTitle", 90, 12},
                             {"ConsentQuestion", 120, 8},
                             {"ConsentAdultButtonText", 70, 10},
                             {"ConsentUnderageButtonText", 70, 10}});
    game.Tap("ConsentAdultButton");
    game.Advance(0.5);
    check(dir + "/terms.png", {{"ConsentTermsTitle", 90, 12},
                               {"ConsentTermsText", 120, 8},
                               {"ConsentAcceptButtonText", 50, 10},
                               {"ConsentTermsOfUseButtonText", 50, 8},
                               {"ConsentPrivacyButtonText", 50, 8}});
    game.Tap("ConsentPrivacyButton");
    game.Advance(0.5);
    check(dir + "/privacy.png", {{"ConsentDocumentTitle", 90, 12},
                                 {"ConsentDocumentText", 150, 40},
                                 {"ConsentDocumentCloseButtonText", 40, 10}});
}

// The accept button appears exactly where "No, I'm under 13" was: a second tap right after the
// first must not accept the terms; one after the guard does.
TEST(FirstScreens, ADoubleTapOnTheAgeAnswerDoesNotAcceptTheTerms) {
    e2e::GameSession game({}, {"--screen", "540x960", "--language", "en"});
    ASSERT_TRUE(game.running());
    game.Advance(4.5);
    nlohmann::json no = game.Send({{"cmd", "get"}, {"name", "ConsentUnderageButton"}});
    ASSERT_TRUE(no.value("active", false));
    const nlohmann::json at = {{"cmd", "tap"}, {"x", no["screen"][0]}, {"y", no["screen"][1]}};
    game.Send(at);
    ASSERT_TRUE(game.Active("ConsentAcceptButton"));
    game.Send(at);
    game.Advance(0.1);
    EXPECT_TRUE(game.Active("ConsentAcceptButton")) << "the second tap of a double tap accepted the terms";
    EXPECT_FALSE(game.Prefs().contains("UNDERAGE_KEY"));
    game.Advance(0.3);
    game.Send(at);
    game.Advance(0.1);
    EXPECT_FALSE(game.Active("ConsentDialog"));
    EXPECT_EQ(game.Prefs()["UNDERAGE_KEY"]["value"], 1);
}

// Each link of the terms page opens its document in the card, in the dialog's language; the text
// scrolls by drag and by wheel, stays inside the card's view, and the close button leads back. The
// links and the close button appear under a finger that just tapped: the same tap must not use them.
TEST(FirstScreens, TheTermsPageOpensBothDocumentsInAScrollingCard) {
    struct Case {
        const char* language;
        const char* link;
        const char* title;
    } cases[] = {{"en", "ConsentPrivacyButton", "Privacy Policy"},
                 {"es", "ConsentTermsOfUseButton", "Condiciones de uso"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        e2e::GameSession game({}, {"--screen", "540x960", "--language", c.language});
        ASSERT_TRUE(game.running());
        auto get = [&](const char* name) { return game.Send({{"cmd", "get"}, {"name", name}}); };
        auto tapAt = [&](const nlohmann::json& o) {
            return game.Send({{"cmd", "tap"}, {"x", o["screen"][0]}, {"y", o["screen"][1]}});
        };
        game.Advance(4.5);
        ASSERT_TRUE(game.Tap("ConsentAdultButton").value("ok", false));
        const nlohmann::json link = get(c.link);
        ASSERT_TRUE(link.value("active", false));
        tapAt(link);
        EXPECT_FALSE(game.Active("ConsentDocumentCard")) << "a link took the tap that showed it";
        game.Advance(mew::Button::kTapGuard);
        tapAt(link);
        ASSERT_TRUE(game.Active("ConsentDocumentCard")) << game.Log();
        EXPECT_FALSE(game.Active("ConsentTermsPage"));
        EXPECT_EQ(get("ConsentDocumentTitle")["text"], c.title);
        const nlohmann::json close = get("ConsentDocumentCloseButton");
        tapAt(close);
        EXPECT_TRUE(game.Active("ConsentDocumentCard")) << "the close button took the link's tap";

        // The view is [left, top, width, height] on screen; the text starts at its top and runs past it.
        const nlohmann::json view = get("ConsentDocumentView")["rect"];
        const float viewTop = view[1], viewBottom = view[1].get<float>() + view[3].get<float>();
        const float x = view[0].get<float>() + view[2].get<float>() / 2;
        auto textRect = [&] { return get("ConsentDocumentText")["rect"]; };
        ASSERT_NEAR(textRect()[1].get<float>(), viewTop, 1);
        ASSERT_GT(textRect()[3].get<float>(), view[3].get<float>()) << "the text is long enough to scroll";
        auto wheel = [&](int notches) {
            game.Send({{"cmd", "wheel"}, {"x", x}, {"y", viewTop + 50}, {"notches", notches}});
        };
        wheel(-2);
        const float wheeled = textRect()[1];
        EXPECT_LT(wheeled, viewTop - 50) << "the wheel scrolls the text up";
        for (int i = 0; i < 40; ++i)
            wheel(-1);
        const nlohmann::json end = textRect();
        EXPECT_LT(end[1].get<float>(), wheeled);
        EXPECT_NEAR(end[1].get<float>() + end[3].get<float>(), viewBottom, 1)
            << "and stops at the text's end";
        // A finger dragged down brings the text back down.
        const float from = viewTop + 20, to = from + 200;
        game.Send({{"cmd", "press"}, {"x", x}, {"y", from}});
        for (float y = from + 40; y <= to; y += 40)
            game.Send({{"cmd", "move"}, {"x", x}, {"y", y}});
        game.Send({{"cmd", "release"}, {"x", x}, {"y", to}});
        game.Advance(0.5);
        EXPECT_GT(textRect()[1].get<float>(), end[1].get<float>() + 150) << "a drag scrolls the text";
        EXPECT_LE(textRect()[1].get<float>(), viewTop + 1) << "but not past its top";

        ASSERT_TRUE(tapAt(close).value("ok", false));
        game.Advance(0.1);
        EXPECT_FALSE(game.Active("ConsentDocumentCard"));
        ASSERT_TRUE(game.Active("ConsentTermsPage"));
        ASSERT_TRUE(game.Tap("ConsentAcceptButton").value("ok", false));
        game.Advance(0.1);
        EXPECT_FALSE(game.Active("ConsentDialog"));
        EXPECT_EQ(game.Prefs()["UNDERAGE_KEY"]["value"], 0);
    }
}

// The splash and the loading screen draw the same logo; it stays put when one replaces the other.
TEST(FirstScreens, TheLogoKeepsItsPlaceFromTheSplashToTheLoadingScreen) {
    e2e::GameSession game({}, {"--screen", "540x960"});
    ASSERT_TRUE(game.running());
    game.Advance(0.3);
    ASSERT_TRUE(game.Active("SplashCanvas"));
    const nlohmann::json onSplash = game.Send({{"cmd", "get"}, {"name", "LogoCat"}})["screen"];
    for (int i = 0; i < 600 && !game.Active("LoadingCanvas"); ++i)
        game.Advance(1.0 / 60);
    ASSERT_TRUE(game.Active("LoadingCanvas"));
    EXPECT_EQ(game.Send({{"cmd", "get"}, {"name", "LogoCat"}})["screen"], onSplash);
}

} // namespace
