// Every screen at a small, a middle and a tall phone's size: no two tappable things overlap, nothing
// tappable lies under a panel that is not its own, and what can be tapped (and the named props of the
// world) is inside the screen.
#include "ScreenTour.h"

namespace screen_geometry {
namespace {

bool Has(const nlohmann::json& list, const nlohmann::json& v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}
bool Related(const nlohmann::json& a, const nlohmann::json& b) {
    return a["id"] == b["id"] || Has(a["ancestors"], b["id"]) || Has(b["ancestors"], a["id"]);
}

// Under a popup's screen-wide backdrop (drawn later, outside the item) nothing can be tapped.
bool UnderBackdrop(const nlohmann::json& items, size_t at, double w, double h) {
    for (size_t k = at + 1; k < items.size(); ++k) {
        const nlohmann::json& o = items[k];
        const e2e::Box r = e2e::Box::Of(o["rect"]);
        if (!Related(o, items[at]) && o["raycast"] == true && r.w >= w * 0.95 && r.h >= h * 0.95) return true;
    }
    return false;
}

// World objects per stop that no tappable UI may cover; `whole` ones must be inside the screen too
// (the room pans, so its things may lie beyond the view; the ones not shown are skipped there).
struct WorldProps {
    bool whole;
    std::vector<std::string> names;
};
const std::map<std::string, WorldProps> kWorld = {
    {"lobby", {true, {"LobbyCat", "LobbyWindow", "TreatsJar", "PhotoAlbum"}}},
    {"rescue", {true, {"Bush"}}},
    {"toy_placed", {true, {"Bush", "toyObject"}}},
    {"toy_held", {true, {"Bush"}}},
    {"room",
     {false,
      {"RoomTelephone", "RoomTable", "RoomAlbum", "RoomToyMouse", "RoomToyFish", "RoomToyOli", "RoomCat_0",
       "RoomCat_1", "RoomCat_2", "RoomCat_3", "RoomCat_4", "RoomCat_5"}}},
};

class ScreenGeometry : public testing::TestWithParam<const char*> {};

TEST_P(ScreenGeometry, TappablesNeitherOverlapNorHideAndStayOnTheScreen) {
    e2e::TourOptions o;
    o.screen = GetParam();
    const double w = std::stod(o.screen), h = std::stod(o.screen.substr(o.screen.find('x') + 1));
    const e2e::Box screen{0, 0, w, h};
    int checked = 0;
    e2e::TourEveryScreen(o, [&](const std::string& stop, e2e::GameSession& game,
                                const nlohmann::json& items) {
        std::vector<size_t> taps;
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i]["button"] == true && items[i]["raycast"] == true && !UnderBackdrop(items, i, w, h))
                taps.push_back(i);
        auto name = [&](size_t i) { return items[i]["name"].get<std::string>(); };
        for (size_t a = 0; a < taps.size(); ++a) {
            const nlohmann::json& A = items[taps[a]];
            const e2e::Box ra = e2e::Box::Of(A["rect"]);
            if (!ra.Overlaps(screen, 0)) continue; // stowed beyond the edge (a drawer slid away)
            ++checked;
            EXPECT_TRUE(ra.Inside(screen))
                << stop << ": " << name(taps[a]) << " " << ra.Text() << " leaves the screen";
            for (size_t b = a + 1; b < taps.size(); ++b) {
                const nlohmann::json& B = items[taps[b]];
                const e2e::Box rb = e2e::Box::Of(B["rect"]);
                if (Related(A, B)) continue;
                EXPECT_FALSE(ra.Overlaps(rb, 2)) << stop << ": " << name(taps[a]) << " " << ra.Text()
                                                 << " overlaps " << name(taps[b]) << " " << rb.Text();
            }
            // Drawn over it: only its own parts (and its own panel's, which come before it).
            for (size_t k = taps[a] + 1; k < items.size(); ++k) {
                const nlohmann::json& P = items[k];
                if (Related(A, P) || P["kind"] == "label" || P["alpha"].get<double>() < 0.5) continue;
                const e2e::Box rp = e2e::Box::Of(P["rect"]);
                if (rp.w >= w * 0.95 && rp.h >= h * 0.95) continue; // a backdrop (handled above) or a veil
                EXPECT_FALSE(ra.Overlaps(rp, 2))
                    << stop << ": " << name(taps[a]) << " " << ra.Text() << " lies under "
                    << P["name"].get<std::string>() << " " << rp.Text();
            }
        }
        auto world = kWorld.find(stop);
        if (world == kWorld.end()) return;
        for (const std::string& prop : world->second.names) {
            const nlohmann::json g = game.Send({{"cmd", "get"}, {"name", prop}});
            if (!g.value("active", false) || !g.contains("rect")) {
                if (world->second.whole) ADD_FAILURE() << stop << ": " << prop << " is not shown";
                continue;
            }
            const e2e::Box r = e2e::Box::Of(g["rect"]);
            if (world->second.whole) {
                EXPECT_TRUE(r.Inside(screen))
                    << stop << ": " << prop << " " << r.Text() << " leaves the screen";
            }
            for (size_t t : taps)
                EXPECT_FALSE(r.Overlaps(e2e::Box::Of(items[t]["rect"]), 2))
                    << stop << ": " << prop << " " << r.Text() << " lies under " << name(t) << " "
                    << e2e::Box::Of(items[t]["rect"]).Text();
        }
    });
    EXPECT_GT(checked, 50);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenGeometry, testing::Values("540x960", "720x1280", "1080x2400"),
                         [](const testing::TestParamInfo<const char*>& i) {
                             std::string s = i.param;
                             std::replace(s.begin(), s.end(), 'x', '_');
                             return "s" + s;
                         });

} // namespace
} // namespace screen_geometry
