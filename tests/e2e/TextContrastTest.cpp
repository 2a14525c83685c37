// Every text on every screen reads: at least 4.5:1 against what is drawn behind it, 3:1 for text of
// 24 px and more, measured on the rendered frame at the smallest screen, where text is smallest. The
// background is the commonest colour inside the text's box (its own colours left out); a glyph colour
// is laid over it with the label's alpha. An outlined text reads against its outline.
#include "ScreenTour.h"

#include <cairo.h>

#include <cmath>
#include <map>

namespace text_contrast {
namespace {

// Walks the game's screens once per language and, at each stop, pairs the list of UI items with a
// screenshot taken in the same callback. The item list says where a label is and what colours it
// has; the picture says what lies behind it. Items pass a chain of filters, then a label is judged
// either by its outline or by the background that Frame samples, with Over and Contrast turning
// colours into a ratio. Colours stay in 0…1 throughout, and the label's own colours must be known
// before the background is sampled.
struct Rgb {
    double r = 0, g = 0, b = 0; // 0…1
};

// Undoes the sRGB curve, since luminance adds up linear light: a stored 0.5 is about 0.21 of full
// light. The short straight piece near black is part of the same curve.
double Channel(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double Luminance(Rgb c) {
    return 0.2126 * Channel(c.r) + 0.7152 * Channel(c.g) + 0.0722 * Channel(c.b);
}
// The order of the arguments does not matter. The result runs from 1 for equal colours to 21 for
// black on white, (1 + 0.05) / (0 + 0.05).
double Contrast(Rgb a, Rgb b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
Rgb Of(const nlohmann::json& rgba) {
    return {rgba[0], rgba[1], rgba[2]};
}
// The colour's own alpha and the label's multiply. Black with alpha 1 in a label at 0.6 over white
// gives 0.4 per channel, a contrast of about 5.7 instead of 21.
Rgb Over(const nlohmann::json& rgba, double alpha, Rgb bg) {
    const double a = rgba[3].get<double>() * alpha;
    return {rgba[0].get<double>() * a + bg.r * (1 - a), rgba[1].get<double>() * a + bg.g * (1 - a),
            rgba[2].get<double>() * a + bg.b * (1 - a)};
}

class Frame {
public:
    explicit Frame(const std::string& png) : m_s(cairo_image_surface_create_from_png(png.c_str())) {
        // A PNG that cannot be read gives an error surface, not null, so the failure is recorded
        // here and the destructor can still release it.
        EXPECT_EQ(cairo_surface_status(m_s), CAIRO_STATUS_SUCCESS) << png;
    }
    ~Frame() { cairo_surface_destroy(m_s); }
    // The destructor drops one reference, so a copied Frame would release the surface twice.
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    // The commonest colour (in bins of 8 levels, averaged) inside a box, leaving out pixels near the
    // given colours (the text's own).
    Rgb Background(const e2e::Box& b, const std::vector<Rgb>& exclude) const {
        const int w = cairo_image_surface_get_width(m_s), h = cairo_image_surface_get_height(m_s);
        const int stride = cairo_image_surface_get_stride(m_s);
        const unsigned char* data = cairo_image_surface_get_data(m_s);
        struct Bin {
            int n = 0;
            double r = 0, g = 0, b = 0;
        };
        std::map<int, Bin> bins;
        // The box is clamped to the picture, as a label may hang over the screen's edge; one
        // wholly outside visits no pixel.
        for (int y = std::max(0, int(b.y)); y < std::min(h, int(b.bottom())); ++y)
            for (int x = std::max(0, int(b.x)); x < std::min(w, int(b.right())); ++x) {
                const uint32_t p = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
                const Rgb c{((p >> 16) & 0xff) / 255.0, ((p >> 8) & 0xff) / 255.0, (p & 0xff) / 255.0};
                bool near = false;
                // The three channel differences are added up: 20 levels off in each is 60/255 =
                // 0.235 and is left out, 22 in each is 0.259 and counts as background.
                for (const Rgb& e : exclude)
                    near = near || std::fabs(c.r - e.r) + std::fabs(c.g - e.g) + std::fabs(c.b - e.b) < 0.25;
                if (near) continue;
                // The key packs the top five bits of red, green and blue: 255, 250, 240 becomes
                // 31, 31, 30, key 32766. Slight shading thus falls together instead of splitting
                // the vote.
                Bin& bin = bins[int(((p >> 19) & 0x1f) << 10 | ((p >> 11) & 0x1f) << 5 | ((p >> 3) & 0x1f))];
                ++bin.n;
                bin.r += c.r, bin.g += c.g, bin.b += c.b;
            }
        // When no pixel is left, the text's first colour stands in as background, so that colour
        // measures 1:1 and the check fails instead of passing unmeasured.
        if (bins.empty()) return exclude.empty() ? Rgb{} : exclude.front();
        const Bin& top = std::max_element(bins.begin(), bins.end(), [](auto& a, auto& b) {
                             return a.second.n < b.second.n;
                         })->second;
        return {top.r / top.n, top.g / top.n, top.b / top.n};
    }

private:
    cairo_surface_t* m_s;
};

// Under a popup's backdrop (a later, screen-wide image outside the label) a text is not on show.
bool Covered(const nlohmann::json& items, size_t at, double screenW, double screenH) {
    const int id = items[at]["id"];
    for (size_t k = at + 1; k < items.size(); ++k) {
        const nlohmann::json& o = items[k];
        const e2e::Box r = e2e::Box::Of(o["rect"]);
        const nlohmann::json& anc = o["ancestors"];
        const bool inside = std::find(anc.begin(), anc.end(), id) != anc.end() || o["id"] == id;
        // The label itself and its descendants do not count as cover, nor does another label,
        // whose box is mostly empty. On a 540x960 screen a cover needs at least 513x912 pixels.
        if (!inside && o["kind"] != "label" && o["alpha"].get<double>() >= 0.2 && r.w >= screenW * 0.95 &&
            r.h >= screenH * 0.95)
            return true;
    }
    return false;
}

struct Look {
    const char* language;
};

class TextContrast : public testing::TestWithParam<Look> {};

TEST_P(TextContrast, EveryShownTextReadsOnEveryScreen) {
    e2e::TourOptions o;
    o.language = GetParam().language;
    o.letter = true;
    const double screenW = 540, screenH = 960;
    int measured = 0;
    e2e::TourEveryScreen(o, [&](const std::string& stop, e2e::GameSession& game,
                                const nlohmann::json& items) {
        const std::string png = (game.dir() / (stop + ".png")).string();
        // A failed ASSERT here leaves this callback alone, not the whole test.
        ASSERT_TRUE(game.Send({{"cmd", "screenshot"}, {"path", png}}).value("ok", false));
        const Frame frame(png);
        for (size_t i = 0; i < items.size(); ++i) {
            const nlohmann::json& it = items[i];
            if (it["kind"] != "label" || it["colors"].empty() || it["alpha"].get<double>() < 0.6) continue;
            const e2e::Box text = e2e::Box::Of(it["textRect"]);
            if (text.w < 2 || text.h < 2 || !text.Overlaps({0, 0, screenW, screenH})) continue;
            // A label scrolled wholly out of its clipping area is not on show; one partly inside
            // is still measured.
            if (it.contains("clip") && !text.Overlaps(e2e::Box::Of(it["clip"]))) continue;
            if (Covered(items, i, screenW, screenH)) continue;
            const double need = it["fontPixels"].get<double>() >= 24 ? 3.0 : 4.5;
            const std::string where =
                stop + " " + it["name"].get<std::string>() + " \"" + e2e::Shorten(it["text"], 30) + "\"";
            // Counted after all the filters, so the total at the end stands for labels really
            // judged.
            ++measured;
            const double alpha = it["alpha"];
            // With an outline this wide the glyph's neighbour is the outline, so the frame is not
            // sampled and alpha is not applied.
            if (it.contains("outline") && it["outlinePixels"].get<double>() >= 1.5) {
                for (const nlohmann::json& c : it["colors"])
                    EXPECT_GE(Contrast(Of(c), Of(it["outline"])), need) << where << " against its outline";
                continue;
            }
            std::vector<Rgb> own;
            for (const nlohmann::json& c : it["colors"])
                own.push_back(Of(c));
            const Rgb bg = frame.Background(text, own);
            for (const nlohmann::json& c : it["colors"]) {
                const double ratio = Contrast(Over(c, alpha, bg), bg);
                EXPECT_GE(ratio, need) << where << " " << ratio << ":1 (" << it["fontPixels"] << " px) on "
                                       << int(bg.r * 255) << "," << int(bg.g * 255) << "," << int(bg.b * 255);
            }
        }
    });
    // Without this floor, a tour that filtered out every label would pass with nothing checked.
    EXPECT_GT(measured, 80); // the tour reached its screens
}

// The language becomes the test's suffix, which GoogleTest allows to hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Screens, TextContrast, testing::Values(Look{"en"}, Look{"es"}),
                         [](const testing::TestParamInfo<Look>& i) { return std::string(i.param.language); });

} // namespace
} // namespace text_contrast
