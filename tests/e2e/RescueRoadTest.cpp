// The rescue and the album as a player reaches them by taps from the lobby, on the real program:
// the window, the inventory, a toy dragged about until the cat comes out, the reward and its photo
// card (kept as a PNG in the data folder), and the album with the new cat. Pictures of each step are
// taken in both languages at two screen sizes; with MEWSTACK_SHOTS_DIR set they are kept there.
#include "GameSession.h"
#include "Pictures.h"

#include <fstream>

using e2e::ExpectPicture;
using e2e::GameSession;
using e2e::UnlockList;
namespace fs = std::filesystem;

namespace {

struct Look {
    const char* language;
    int width, height;
};

class RescueRoad : public ::testing::TestWithParam<Look> {};

TEST_P(RescueRoad, FromTheWindowToTheRewardTheCardAndTheAlbum) {
    const Look look = GetParam();
    const std::string size = std::to_string(look.width) + "x" + std::to_string(look.height);
    GameSession game(e2e::ReturningPlayer({{"NORMAL_TOY_STOCK_KEY", 2}, {"PLAYER_COINS_KEY", 340}}),
                     {"--language", look.language, "--screen", size, "--now", "2024-03-07T09:05:00"},
                     {{"SKINS_UNLOCKED_KEY", UnlockList(81, {3, 7, 19, 27, 40, 52, 63})},
                      {"FACES_UNLOCKED_KEY", UnlockList(43, {2, 5, 9, 21})}});
    ASSERT_TRUE(game.running());
    const char* keep = std::getenv("MEWSTACK_SHOTS_DIR");
    fs::path dir = keep && *keep ? fs::path(keep) : game.dir();
    fs::create_directories(dir);
    auto shot = [&](const std::string& name, const std::vector<e2e::Shows>& shows) {
        fs::path p = dir / ("rescue_" + name + "_" + look.language + "_" + size + ".png");
        auto a = game.Send({{"cmd", "screenshot"}, {"path", p.string()}});
        EXPECT_EQ(a["ok"], true) << a.dump();
        ExpectPicture(game, p, shows, look.width, look.height);
    };
    auto rescue = [&] { return game.State()["rescue"]; };
    ASSERT_TRUE(game.WaitState(20, [](const nlohmann::json& s) { return s["FlagKindOfGame"] == 0; }));
    game.Advance(1);

    // The window flashes into the garden; a second tap during the flash changes nothing.
    ASSERT_EQ(game.Tap("LobbyWindow")["ok"], true);
    game.Tap("LobbyWindow");
    EXPECT_EQ(game.State()["FlagKindOfGame"], 2);
    game.Advance(1.2);
    EXPECT_EQ(rescue()["state"], "Open");
    shot("garden", {{"InventoryButton", e2e::kLilacButton}, {"RescueBackButton", e2e::kOrangeButton}});

    ASSERT_EQ(game.Tap("InventoryButton")["ok"], true);
    game.Advance(0.5);
    ASSERT_EQ(game.Tap("InventorySlot_0")["ok"], true);
    game.Advance(0.6);
    EXPECT_EQ(rescue()["state"], "ToyPlaced");

    // Press the toy and sweep it to and fro; half the way the eyes are half visible.
    nlohmann::json toy = game.Send({{"cmd", "get"}, {"name", "toyObject"}});
    float x = toy["screen"][0].get<float>(), y = toy["screen"][1].get<float>() - look.height / 40.0f;
    const float unit = look.height / 10.0f; // screen pixels per world unit
    game.Send({{"cmd", "press"}, {"x", x}, {"y", y}});
    EXPECT_EQ(rescue()["state"], "ToyHeld");
    float travelled = 0, dir1 = -1, px = x;
    auto sweep = [&](float units) {
        for (float done = 0; done < units; done += 0.3f) {
            if (px + dir1 * 0.3f * unit < look.width * 0.15f || px + dir1 * 0.3f * unit > look.width * 0.85f)
                dir1 = -dir1;
            px += dir1 * 0.3f * unit;
            travelled += 0.3f;
            game.Send({{"cmd", "move"}, {"x", px}, {"y", y}});
        }
    };
    sweep(45);
    float fill = rescue()["interestFill"].get<float>();
    EXPECT_NEAR(fill, 0.5f, 0.02f);
    shot("in_progress", {{"interestBarProgress", 0xe286ad}});
    sweep(46);
    EXPECT_EQ(rescue()["state"], "Reward");
    game.Send({{"cmd", "release"}, {"x", px}, {"y", y}});
    game.Advance(1.6);
    int skin = rescue()["lastRewardSkin"].get<int>();
    EXPECT_GT(skin, 0);
    auto prefs = game.Prefs();
    EXPECT_EQ(prefs["NORMAL_TOY_STOCK_KEY"]["value"], 1);
    EXPECT_EQ(prefs["SKINS_UNLOCKED_KEY"]["value"].get<std::string>()[static_cast<size_t>(skin) * 2], '1');
    EXPECT_FALSE(game.Send({{"cmd", "get"}, {"name", "lbl_catName"}})["text"].get<std::string>().empty());
    shot("reward", {{"RewardCloseButton", e2e::kGreenButton}, {"RewardScreenshotButton", e2e::kBlueButton}});

    // The photo card: kept in the data folder at the screen's size; a second photo in the same minute
    // gets a name of its own.
    ASSERT_EQ(game.Tap("RewardScreenshotButton")["ok"], true);
    game.Advance(0.8);
    EXPECT_FALSE(game.Active("RewardScreenshotButton")) << "the buttons hide during the photo";
    game.Advance(1.7);
    shot("card", {{"ScreenshotTemplate", 0xf3ecef}});
    std::string first = game.State()["screenshot"]["lastScreenshotPath"];
    EXPECT_EQ(fs::path(first).filename(), "Mewstack_03-07-2024_9-05.png");
    ExpectPicture(game, first, {{"ScreenshotTemplate", 0xf3ecef}}, look.width, look.height);
    {
        // The notice names the file and its folder, below the card rather than over the cat's name.
        auto rect = [&](const char* name) { return game.Send({{"cmd", "get"}, {"name", name}})["rect"]; };
        const nlohmann::json notice = rect("noticePanel"), card = rect("ScreenshotFrame");
        EXPECT_GE(notice[1].get<float>(), card[1].get<float>() + card[3].get<float>() - 0.5f);
        EXPECT_LE(notice[1].get<float>() + notice[3].get<float>(), look.height + 0.5f);
        const std::string text = game.State()["shell"]["notice"];
        EXPECT_NE(text.find(fs::path(first).filename().string()), std::string::npos) << text;
        EXPECT_EQ(text.find(fs::path(first).parent_path().string()), std::string::npos) << text;
        EXPECT_EQ(game.Send({{"cmd", "get"}, {"name", "lbl_notice"}})["fits"], true);
    }
    ASSERT_EQ(game.Tap("ScreenshotCloseButton")["ok"], true);
    ASSERT_EQ(game.Tap("RewardScreenshotButton")["ok"], true);
    game.Advance(2.5);
    std::string second = game.State()["screenshot"]["lastScreenshotPath"];
    EXPECT_EQ(fs::path(second).filename(), "Mewstack_03-07-2024_9-05_2.png");
    EXPECT_TRUE(fs::exists(first));
    game.Tap("ScreenshotCloseButton");

    ASSERT_EQ(game.Tap("RewardCloseButton")["ok"], true);
    game.Advance(0.5);
    EXPECT_EQ(rescue()["state"], "Open");
    ASSERT_EQ(game.Tap("RescueBackButton")["ok"], true);
    EXPECT_EQ(game.State()["FlagKindOfGame"], 0) << "the mode is the lobby's at once";
    game.Advance(1.2);
    EXPECT_EQ(rescue()["state"], "Closed");

    // The album from the lobby's button: a skins page, the new cat's description, a faces page.
    ASSERT_EQ(game.Tap("btnAlbum")["ok"], true);
    game.Advance(0.4);
    shot("album_skins", {{"imgSkinsButton", e2e::kCream}, {"GalleryCloseButton", e2e::kPinkButton}});
    ASSERT_EQ(game.Tap("GallerySlot_1")["ok"], true); // skin 1 is locked: nothing opens
    game.Advance(0.4);
    EXPECT_EQ(game.State()["album"]["descriptionOpen"], false);
    ASSERT_EQ(game.Tap("GallerySlot_0")["ok"], true); // skin 0
    game.Advance(0.5);
    EXPECT_EQ(game.State()["album"]["descriptionOpen"], true);
    shot("album_description",
         {{"GalleryChooseButton", e2e::kGreenButton}, {"GalleryScreenshotButton", e2e::kBlueButton}});
    ASSERT_EQ(game.Tap("GalleryChooseButton")["ok"], true);
    EXPECT_EQ(game.Prefs()["SELECTED_CAT_KEY"]["value"], 0);
    game.Tap("GalleryDescriptionClose");
    game.Advance(0.4);
    ASSERT_EQ(game.Tap("imgFacesButton")["ok"], true);
    game.Advance(0.3);
    shot("album_faces", {{"imgFacesButton", e2e::kCream}, {"GalleryCloseButton", e2e::kPinkButton}});
    ASSERT_EQ(game.Tap("GalleryCloseButton")["ok"], true);
    EXPECT_FALSE(game.Active("Gallery_Popup"));
    game.Send({{"cmd", "quit"}});
}

INSTANTIATE_TEST_SUITE_P(Looks, RescueRoad,
                         ::testing::Values(Look{"en", 540, 960}, Look{"es", 540, 960}, Look{"en", 1080, 2400},
                                           Look{"es", 1080, 2400}),
                         [](const auto& info) {
                             return std::string(info.param.language) + "_" + std::to_string(info.param.width);
                         });

} // namespace
