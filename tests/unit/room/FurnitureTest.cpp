/*
 * Drives the furniture catalog on the real game scene and checks that coins, button labels, the
 * sprites in the room and the stored preferences agree after a tap. A tap on an item depends on
 * its state: the first buys, the next places, the one after removes, so the order of taps carries
 * a test's meaning. Most tests call a page's handler directly, while CatalogTaps sends pointer
 * events through tabs and pages by name. XmasOffer pins the clock and forces reachability to see
 * when the sixth tab is offered. Restart reloads the game from the same store, so handlers have to
 * be read again from the fixture afterwards.
 */
#include "RoomFixture.h"

#include "game/room/FurnitureCatalogTabs.h"
#include "game/time/InternetChecker.h"
#include "game/time/ServerTimeHandler.h"
#include "game/wheel/DailyWheel.h"
#include "platform/core/DateTime.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Reachability.h"

using namespace mew;

namespace {

// Expected wording comes from the game's own text lookup, so a reworded label does not break these
// tests.
std::string T(const char* key) {
    return gameui::Text(key);
}

TEST_F(RoomTest, AFreshRoomAndItsSecondHandPage) {
    // A sprite's name holds both collection and item, as in furniture/MODERN/SOFA, so one
    // comparison shows which page's piece stands in the place.
    for (ITEM item : {ITEM::WINDOW, ITEM::PHONE, ITEM::TABLE, ITEM::LIGHT, ITEM::WALLPAPER, ITEM::FOODBOWLS})
        EXPECT_EQ(ShownName(item),
                  "furniture/SECOND_HAND/" + std::string(PlayerPrefsManager::ItemName(item)));
    // The sprite on the place and the handler's own answer are checked separately, since either
    // could say empty while the other does not.
    for (ITEM item : {ITEM::POST, ITEM::BED, ITEM::PLAYGROUND, ITEM::SOFA}) {
        EXPECT_EQ(Shown(item), nullptr);
        EXPECT_FALSE(fh->IsFurnitureItemSet(item));
    }
    // FOODBOWLS stood in the list of shown pieces above but is left out here, because its label is
    // a price and belongs to the next loop.
    for (ITEM item : {ITEM::WINDOW, ITEM::PHONE, ITEM::TABLE, ITEM::LIGHT, ITEM::WALLPAPER})
        EXPECT_EQ(LabelText(COLLECTION::SECOND_HAND, item), T("FURNITURE_REMOVE"));
    for (ITEM item : {ITEM::FOODBOWLS, ITEM::SOFA, ITEM::POST})
        EXPECT_EQ(LabelText(COLLECTION::SECOND_HAND, item),
                  FurnitureCatalog::PriceText(Price(COLLECTION::SECOND_HAND, item)))
            << "the bowls stand in the room without being owned";
    EXPECT_EQ(LabelText(COLLECTION::XMAS, ITEM::SOFA), T("UNIVERSAL_GET"));
    // The numbers 2 to 5 are cast straight to COLLECTION, so renumbering the enum changes which
    // pages this loop covers.
    for (int c = 2; c <= 5; ++c)
        EXPECT_EQ(LabelText(static_cast<COLLECTION>(c), ITEM::SOFA),
                  FurnitureCatalog::PriceText(Price(static_cast<COLLECTION>(c), ITEM::SOFA)));
}

TEST_F(RoomTest, BuyingTakesExactlyThePriceAndNeverMore) {
    const int price = Price(COLLECTION::MODERN, ITEM::SOFA);
    // With a price of 0 the short purse below would hold -1 coins and the final balance of 0 would
    // prove nothing, so the test stops here.
    ASSERT_GT(price, 0);
    // One coin short: the tap must change neither the balance nor the ownership.
    PlayerPrefsManager::setPlayerCoins(price - 1);
    Page(COLLECTION::MODERN)->GUI_OnTappedSofa();
    EXPECT_EQ(PlayerPrefsManager::getPlayerCoins(), price - 1);
    EXPECT_FALSE(PlayerPrefsManager::IsFurnitureItemUnlockedForCollection(ITEM::SOFA, COLLECTION::MODERN));
    // Exactly the price has to be enough, so the game's comparison must accept equality; price
    // minus price leaves 0.
    PlayerPrefsManager::setPlayerCoins(price);
    Page(COLLECTION::MODERN)->GUI_OnTappedSofa();
    EXPECT_EQ(PlayerPrefsManager::getPlayerCoins(), 0);
    EXPECT_TRUE(PlayerPrefsManager::IsFurnitureItemUnlockedForCollection(ITEM::SOFA, COLLECTION::MODERN));
    EXPECT_EQ(LabelText(COLLECTION::MODERN, ITEM::SOFA), T("FURNITURE_SET"));
    EXPECT_EQ(Shown(ITEM::SOFA), nullptr) << "buying does not place it";
    // Every coin counter shows the same figure after the purchase.
    CoinStoreHandler* cs = ctx.coinStoreHandler;
    for (Label* l : {cs->lbl_storeCoins, cs->lbl_furnitureCoins, cs->lbl_IAPStoreCoins,
                     cs->lbl_playerCoinsTreats, cs->lbl_playerCoinsRescue}) {
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->text(), "<sprite=15> 0");
    }
}

TEST_F(RoomTest, PlacingOnePageClearsTheOthersRemovingEmptiesAndARestartKeepsIt) {
    // The purse covers three sofas, so that no tap below fails for want of coins.
    PlayerPrefsManager::setPlayerCoins(100000);
    for (COLLECTION c : {COLLECTION::SIMPLE, COLLECTION::MODERN, COLLECTION::ELEGANT})
        Page(c)->GUI_OnTappedSofa();               // buy
    // The sofas are placed in a different order from the one they were bought in. MODERN was
    // bought second but is placed last, so it has to win by being the latest placed, not the
    // latest bought.
    Page(COLLECTION::ELEGANT)->GUI_OnTappedSofa(); // place
    Page(COLLECTION::SIMPLE)->GUI_OnTappedSofa();
    Page(COLLECTION::MODERN)->GUI_OnTappedSofa();
    EXPECT_EQ(ShownName(ITEM::SOFA), "furniture/MODERN/SOFA");
    EXPECT_EQ(LabelText(COLLECTION::MODERN, ITEM::SOFA), T("FURNITURE_REMOVE"));
    // The displaced pages stay owned, so they fall back to "Set" and not to a price. Their
    // selected flag has to drop with the label, as the room holds a single sofa.
    for (COLLECTION c : {COLLECTION::SIMPLE, COLLECTION::ELEGANT}) {
        EXPECT_EQ(LabelText(c, ITEM::SOFA), T("FURNITURE_SET"));
        EXPECT_FALSE(Page(c)->sofaStatus.isSelected);
    }
    EXPECT_EQ(LabelText(COLLECTION::NATURAL, ITEM::SOFA),
              FurnitureCatalog::PriceText(Price(COLLECTION::NATURAL, ITEM::SOFA)))
        << "an unowned page keeps its price";

    // The game is closed with saving and loaded from the same store file, so the checks below read
    // what was persisted, not what was left in memory.
    Restart();
    EXPECT_EQ(ShownName(ITEM::SOFA), "furniture/MODERN/SOFA");
    EXPECT_EQ(LabelText(COLLECTION::MODERN, ITEM::SOFA), T("FURNITURE_REMOVE"));
    EXPECT_EQ(LabelText(COLLECTION::SIMPLE, ITEM::SOFA), T("FURNITURE_SET"));

    // MODERN is owned and placed, so this tap removes. Ownership survives: the label returns to
    // "Set", and the stored selection becomes NONE.
    Page(COLLECTION::MODERN)->GUI_OnTappedSofa(); // remove
    EXPECT_EQ(Shown(ITEM::SOFA), nullptr);
    EXPECT_EQ(LabelText(COLLECTION::MODERN, ITEM::SOFA), T("FURNITURE_SET"));
    EXPECT_EQ(PlayerPrefsManager::GetSelectedFurnitureItem(ITEM::SOFA), COLLECTION::NONE);
}

TEST_F(RoomTest, TheWindowWallpaperPhoneAndTableAreReplacedNeverRemoved) {
    for (ITEM item : {ITEM::WINDOW, ITEM::WALLPAPER, ITEM::PHONE, ITEM::TABLE}) {
        // These pieces already stand in the room, so this is the tap that would clear a sofa's
        // place. Here the sprite has to stay, even though the label reads FURNITURE_REMOVE before
        // and after.
        Page(COLLECTION::SECOND_HAND)->OnTapped(item);
        EXPECT_EQ(ShownName(item),
                  "furniture/SECOND_HAND/" + std::string(PlayerPrefsManager::ItemName(item)));
        EXPECT_EQ(LabelText(COLLECTION::SECOND_HAND, item), T("FURNITURE_REMOVE"));
    }
}

// Bought bowls are labelled "Place" and the next tap puts them in the room, whichever bowls stand
// there: a new player's second-hand ones (not owned), or another collection's.
class CatalogTaps : public RoomTest {
protected:
    // With the room tutorial unfinished, the room button can start the tutorial's camera sweep
    // instead of the glide, and EnterRoom could not count on reaching ROOM within its 0.8 seconds.
    void Configure() override {
        PlayerPrefsManager::SetPlayerFinishedTutorial();
        PlayerPrefsManager::SetPlayerFinishedRoomTutorial();
    }
};

TEST_F(CatalogTaps, SecondHandBowlsJustBoughtArePlacedByTheNextTap) {
    struct Case {
        const char* what;
        COLLECTION standing; // the bowls in the room when the second-hand ones are bought
    };
    const Case cases[] = {{"a new player's bowls", COLLECTION::SECOND_HAND},
                          {"the simple collection's bowls", COLLECTION::SIMPLE}};
    // A finger on the bowls of a page, its tab tapped first.
    auto tapBowls = [&](COLLECTION c) {
        const std::string page(PlayerPrefsManager::CollectionName(c));
        // Tabs and pages are found by a fixed prefix plus the collection's name, so renaming those
        // scene objects breaks this path.
        TapUi("FurnitureTab_" + page);
        engine->Advance(0.5); // a page just shown takes taps after a beat
        // A failed ASSERT returns from the lambda only; the test body itself runs on to its next
        // check.
        ASSERT_TRUE(ctx.scene->Find("FurnitureCatalog_" + page)->activeInHierarchy()) << page;
        TapUi("FurnitureCatalog_" + page + "/FoodBowls");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before ends by wiping the store, so the coins have to be given again in each
        // round.
        PlayerPrefsManager::setPlayerCoins(100000);
        ctx.dailyWheel->GUI_HideDailyWheel(); // ready at launch, never spun
        EnterRoom();
        rh->GUI_OnTelephoneTapped();
        engine->Advance(1.0);
        ASSERT_TRUE(gui->FurnitureGallery_Popup->activeInHierarchy());
        // Second-hand bowls are there from the first launch; another collection's have to be
        // bought and placed first to reach the starting state.
        if (c.standing != COLLECTION::SECOND_HAND) {
            tapBowls(c.standing); // buy
            tapBowls(c.standing); // place
        }
        const std::string standing =
            "furniture/" + std::string(PlayerPrefsManager::CollectionName(c.standing)) + "/FOODBOWLS";
        ASSERT_EQ(ShownName(ITEM::FOODBOWLS), standing);
        // In the first case the bowls bought here are the very ones already standing in the room.
        // The label must still turn to "Set" and not to "Remove", so that the next tap places them
        // instead of clearing the place.
        tapBowls(COLLECTION::SECOND_HAND); // buy
        EXPECT_TRUE(PlayerPrefsManager::IsFurnitureItemUnlockedForCollection(ITEM::FOODBOWLS,
                                                                             COLLECTION::SECOND_HAND));
        EXPECT_EQ(LabelText(COLLECTION::SECOND_HAND, ITEM::FOODBOWLS), T("FURNITURE_SET"));
        EXPECT_EQ(ShownName(ITEM::FOODBOWLS), standing) << "buying does not move anything";
        tapBowls(COLLECTION::SECOND_HAND); // place
        EXPECT_EQ(ShownName(ITEM::FOODBOWLS), "furniture/SECOND_HAND/FOODBOWLS");
        EXPECT_EQ(LabelText(COLLECTION::SECOND_HAND, ITEM::FOODBOWLS), T("FURNITURE_REMOVE"));
        // The displaced bowls were paid for, so their label offers placing again and no price.
        if (c.standing != COLLECTION::SECOND_HAND) {
            EXPECT_EQ(LabelText(c.standing, ITEM::FOODBOWLS), T("FURNITURE_SET"));
        }
        // Bowls, unlike the window or the table, can be removed, so the third tap empties the
        // place.
        tapBowls(COLLECTION::SECOND_HAND); // remove
        EXPECT_EQ(Shown(ITEM::FOODBOWLS), nullptr);
        EXPECT_EQ(LabelText(COLLECTION::SECOND_HAND, ITEM::FOODBOWLS), T("FURNITURE_SET"));
        // The next case needs a new player. The game is closed before the folder under its store
        // is deleted, and firstLaunch is set again so that Launch calls Configure; otherwise the
        // tutorials would count as unfinished. After the last case this also leaves TearDown an
        // open game to close.
        Close();
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        firstLaunch = true;
        Launch();
    }
}

TEST_F(RoomTest, ALimitedOfferSaysGetYetSellsAtItsPrice) {
    // The purse holds exactly the collection's price, so a balance of 0 shows that the full amount
    // was taken; a free item would leave it untouched.
    const int price = Price(COLLECTION::XMAS, ITEM::BED);
    PlayerPrefsManager::setPlayerCoins(price);
    Page(COLLECTION::XMAS)->GUI_OnTappedBed();
    EXPECT_EQ(PlayerPrefsManager::getPlayerCoins(), 0);
    EXPECT_EQ(LabelText(COLLECTION::XMAS, ITEM::BED), T("FURNITURE_SET"));
}

TEST_F(RoomTest, ToysToggleOnTheirOwnAndStayAfterARestart) {
    FurnitureToyCatalog* toys = fh->toyCatalog;
    const int price = fh->toyCollection->Price(TOY::FISH);
    PlayerPrefsManager::setPlayerCoins(price - 1);
    toys->GUI_OnTappedFish();
    EXPECT_EQ(PlayerPrefsManager::getPlayerCoins(), price - 1) << "too few coins: nothing at all";
    PlayerPrefsManager::setPlayerCoins(price);
    toys->GUI_OnTappedFish();
    EXPECT_EQ(PlayerPrefsManager::getPlayerCoins(), 0);
    // Toys are bought through a catalog of their own, so a coin counter outside it is checked for
    // the refresh as well.
    EXPECT_EQ(ctx.coinStoreHandler->lbl_playerCoinsRescue->text(), "<sprite=15> 0");
    EXPECT_EQ(toys->lbl_fish->text(), T("FURNITURE_SET"));
    EXPECT_EQ(fh->Place(TOY::FISH)->sprite, nullptr) << "bought, not yet set";
    toys->GUI_OnTappedFish();
    EXPECT_EQ(fh->Place(TOY::FISH)->sprite, fh->toyCollection->sprFish);
    EXPECT_EQ(toys->lbl_fish->text(), T("FURNITURE_REMOVE"));
    // Furniture pages compete for one place per item, but each toy has its own, so setting the
    // fish must leave the others empty.
    EXPECT_EQ(fh->Place(TOY::MOUSE)->sprite, nullptr);
    EXPECT_EQ(fh->Place(TOY::OLI)->sprite, nullptr);
    // The local pointer toys belongs to the game that Restart closes. From here on the catalog is
    // reached through fh, which Launch sets anew.
    Restart();
    ASSERT_NE(fh->Place(TOY::FISH)->sprite, nullptr);
    EXPECT_EQ(fh->Place(TOY::FISH)->sprite->name, "furniture_toy/FISH");
    fh->toyCatalog->GUI_OnTappedFish();
    EXPECT_EQ(fh->Place(TOY::FISH)->sprite, nullptr);
    EXPECT_EQ(fh->toyCatalog->lbl_fish->text(), T("FURNITURE_SET"));
}

// The Christmas page by the phone's clock (offline) and by the time server's (online).
class XmasOffer : public RoomTest {
protected:
    // The pinned clock and the forced reachability are set through static calls and outlive the
    // scene, so they would leak into later tests. They are released after the base class has
    // closed the game.
    void TearDown() override {
        RoomTest::TearDown();
        DeviceClock::Unpin();
        Reachability::Force(std::nullopt);
    }
    // Opening the gallery is what makes the game judge the offer, so the clock is pinned first and
    // the gallery closed afterwards, ready for the next call. The handler's answer must also match
    // the tab object's state.
    bool OpenCatalogAt(const DateTime& now) {
        DeviceClock::Pin(now);
        gui->GUI_OpenFurnitureGallery();
        bool shown = fh->IsXmasPageShown();
        EXPECT_EQ(shown, ctx.furnitureHandler->catalogTabs->tabs[5]->activeSelf());
        gui->GUI_CloseFurnitureGallery();
        return shown;
    }
};

TEST_F(XmasOffer, OfflineThePhonesClockDecidesUnlessTheBundleIsOwned) {
    // The two times are one second apart: 23:59:59 on 6 January 2023 still shows the page,
    // midnight on the 7th no longer does.
    EXPECT_TRUE(OpenCatalogAt({2023, 1, 6, 23, 59, 59}));
    EXPECT_FALSE(OpenCatalogAt({2023, 1, 7, 0, 0, 0}));
    EXPECT_TRUE(fh->xmasOfferExpired);
    // Ownership outranks the date: in May 2030 the page is back, although the check before had
    // marked the offer as expired.
    PlayerPrefsManager::SetXmasBundlePurchase();
    EXPECT_TRUE(OpenCatalogAt({2030, 5, 5, 12, 0, 0}));
}

TEST_F(XmasOffer, AHiddenPageThatWasOpenHandsOverToTheFirst) {
    FurnitureCatalogTabs* tabs = fh->catalogTabs;
    // The result is not needed here; the call makes the game judge the offer in December, so that
    // page 5 can be chosen below.
    OpenCatalogAt({2022, 12, 24, 18, 0, 0});
    gui->GUI_OpenFurnitureGallery();
    tabs->GUI_ShowPage(5);
    EXPECT_EQ(tabs->currentPage(), 5);
    gui->GUI_CloseFurnitureGallery();
    // Page 5 was current when the gallery closed. On this opening its tab is hidden, so the choice
    // has to fall back to page 0.
    OpenCatalogAt({2023, 2, 1, 0, 0, 0});
    EXPECT_EQ(tabs->currentPage(), 0);
    tabs->GUI_ShowPage(5);
    EXPECT_EQ(tabs->currentPage(), 0) << "its tab is gone";
}

// One round of the online test: the time the server reports and whether the Christmas page should
// be shown for it.
struct ServerAnswer {
    DateTime server;
    bool shown;
};

TEST_F(XmasOffer, OnlineTheTimeServerDecidesWhateverThePhoneSays) {
    Reachability::Force(true);
    for (ServerAnswer a :
         {ServerAnswer{{2023, 1, 6, 23, 59, 59}, true}, ServerAnswer{{2023, 1, 7, 0, 0, 0}, false}}) {
        mew::server::ServerOptions options;
        options.now = a.server;
        mewtest::RefServer server(options);
        HttpClient client(mewtest::TestOptions(server.CaFile()));
        auto* probe = ctx.scene->CreateObject("TestInternetChecker")->AddComponent<InternetChecker>();
        probe->probeUrl = server.Url("/probe");
        probe->httpClient = &client;
        auto* time = ctx.scene->CreateObject("TestServerTime")->AddComponent<ServerTimeHandler>();
        time->serverScriptUrl = server.Url("/server-tools/ServerTime.php");
        time->httpClient = &client;
        auto settle = [&](const std::function<bool()>& done) {
            return mewtest::RunFramesUntil(*engine, done);
        };
        // The gallery is opened only once the probe has reported a connection, so that the online
        // path is the one under test.
        ASSERT_TRUE(settle([&] { return probe->hasInternetConnection(); }));
        // The phone's date gives the wrong verdict on purpose: 2030 where the server says the
        // offer runs, December 2022 where it says it is over. A result taken from the phone would
        // fail.
        DeviceClock::Pin(a.shown ? DateTime{2030, 1, 1, 0, 0, 0}
                                 : DateTime{2022, 12, 1, 0, 0, 0}); // the opposite
        fh->xmasOfferExpired = a.shown;                             // so the answer has to change it
        gui->GUI_OpenFurnitureGallery();
        // In the first round the flag starts as true and the wait ends when the server's answer
        // turns it to false; the second round is the mirror image. Starting from the right value,
        // the wait would end at once and prove nothing.
        ASSERT_TRUE(settle([&] { return fh->xmasOfferExpired != a.shown; }));
        EXPECT_EQ(fh->IsXmasPageShown(), a.shown);
        gui->GUI_CloseFurnitureGallery();
        // Both components hold the address of this round's client. Running requests are drained
        // first, then the objects are destroyed and a frame is run, all before the client and the
        // server go out of scope.
        settle([] { return HttpClient::InFlight() == 0; });
        mew::Destroy(&time->gameObject());
        mew::Destroy(&probe->gameObject());
        engine->RunFrame();
    }
}

} // namespace
