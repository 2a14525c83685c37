// Every caption of every screen fits its box in both languages, at both text sizes, on a small and a
// tall phone: shrunk to its floor at most and never broken inside a word; a button's caption on one
// line; and the text inside the panel it belongs to (the nearest drawn image it sits on, else the
// screen).
#include "ScreenTour.h"

#include "platform/ui/RichText.h"

#include <algorithm>
#include <cctype>

namespace caption_fit {
namespace {

struct Config {
    const char* screen;
    const char* language;
    bool largeText;
};

std::string Name(const testing::TestParamInfo<Config>& info) {
    std::string s =
        std::string(info.param.language) + "_" + info.param.screen + (info.param.largeText ? "_large" : "");
    std::replace(s.begin(), s.end(), 'x', '_');
    return s;
}

class CaptionFit : public testing::TestWithParam<Config> {};

bool Blank(const std::string& text) {
    const std::string plain = mew::RichText::PlainText(text);
    return std::all_of(plain.begin(), plain.end(), [](unsigned char c) { return std::isspace(c); });
}

TEST_P(CaptionFit, EveryShownCaptionFitsItsBoxAndPanel) {
    const Config c = GetParam();
    e2e::TourOptions o;
    o.screen = c.screen;
    o.language = c.language;
    o.largeText = c.largeText;
    o.letter = true; // granny's letter, read whole
    const double screenW = std::stod(c.screen),
                 screenH = std::stod(std::string(c.screen).substr(std::string(c.screen).find('x') + 1));
    const e2e::Box screen{0, 0, screenW, screenH};
    int checked = 0;
    e2e::TourEveryScreen(o, [&](const std::string& stop, e2e::GameSession&, const nlohmann::json& items) {
        std::map<int, const nlohmann::json*> byId;
        for (const nlohmann::json& it : items)
            byId.emplace(it["id"].get<int>(), &it);
        for (const nlohmann::json& it : items) {
            if (it["kind"] != "label" || Blank(it.value("text", ""))) continue;
            const std::string where =
                stop + " " + it["name"].get<std::string>() + " \"" + it["text"].get<std::string>() + "\"";
            const e2e::Box text = e2e::Box::Of(it["textRect"]), box = e2e::Box::Of(it["rect"]);
            if (it.contains("clip") && !text.Overlaps(e2e::Box::Of(it["clip"]))) continue; // scrolled away
            ++checked;
            EXPECT_TRUE(it["fits"].get<bool>())
                << where << " does not fit its box " << e2e::Box::Of(it["rect"]).Text();
            // The nearest button it sits in (a small one: a whole tappable card is no caption's button),
            // and the nearest image, its panel.
            const nlohmann::json* button = nullptr;
            const nlohmann::json* panel = nullptr;
            const nlohmann::json& ancestors = it["ancestors"];
            for (auto a = ancestors.rbegin(); a != ancestors.rend(); ++a) {
                auto found = byId.find(a->get<int>());
                if (found == byId.end()) continue;
                const nlohmann::json& anc = *found->second;
                const e2e::Box r = e2e::Box::Of(anc["rect"]);
                if (!button && anc["button"] == true && r.h < screenH * 0.12) button = &anc;
                // A panel is an image the label's box sits on: not an icon it captions.
                if (!panel && anc["kind"] == "image" && r.w < screenW * 0.98 && r.w >= box.w - 1 &&
                    r.h >= box.h - 1)
                    panel = &anc;
            }
            if (button) {
                EXPECT_EQ(it["lines"], 1) << where << " is a button's caption on more than one line";
                // Nor does it run into an icon of its button (the lobby's ▶ on "Jugar" at 1080x2400).
                const int buttonId = (*button)["id"].get<int>();
                for (const nlohmann::json& icon : items) {
                    if (icon["kind"] != "image" || icon["id"] == buttonId) continue;
                    const nlohmann::json& up = icon["ancestors"];
                    if (std::find(up.begin(), up.end(), buttonId) == up.end()) continue;
                    const e2e::Box r = e2e::Box::Of(icon["rect"]);
                    const e2e::Box b = e2e::Box::Of((*button)["rect"]);
                    if (r.w > 0.5 * b.w) continue; // a face or shine across the button, not an icon
                    EXPECT_FALSE(text.Overlaps(r, 2.0)) << where << " text " << text.Text() << " runs into "
                                                        << icon["name"] << " " << r.Text();
                }
                // A button has the room for its caption in either language: shrinking is for large text.
                // (The catalog's tabs stand four to a row: "Segunda mano" is the one that shrinks, to 71 %.)
                if (!c.largeText && it["name"] != "Lbl_Furniture_Col_Second") {
                    EXPECT_GE(it["fontSize"].get<double>(), 0.8 * it["fontSizeAsked"].get<double>())
                        << where << " shrinks from " << it["fontSizeAsked"] << " to " << it["fontSize"];
                }
            }
            if (it.contains("clip")) continue; // a scrolling text: its view cuts it
            const e2e::Box bounds = panel ? e2e::Box::Of((*panel)["rect"]) : screen;
            EXPECT_TRUE(text.Inside(bounds))
                << where << " text " << text.Text() << " leaves "
                << (panel ? (*panel)["name"].get<std::string>() : "the screen") << " " << bounds.Text();
        }
    });
    EXPECT_GT(checked, 100);
}

INSTANTIATE_TEST_SUITE_P(Screens, CaptionFit,
                         testing::Values(Config{"540x960", "en", false}, Config{"540x960", "es", false},
                                         Config{"540x960", "en", true}, Config{"540x960", "es", true},
                                         Config{"1080x2400", "en", false}, Config{"1080x2400", "es", false},
                                         Config{"1080x2400", "en", true}, Config{"1080x2400", "es", true}),
                         Name);

} // namespace
} // namespace caption_fit
