#include "ShellFixture.h"

#include "game/presentation/AspectRatioHelper.h"
#include "game/presentation/NestedChildScrollRect.h"
#include "game/presentation/Rotator.h"
#include "game/shell/CreditsHandler.h"
#include "game/shell/GUI_Handler.h"
#include "game/store/CoinStoreHandler.h"
#include "platform/core/Check.h"
#include "platform/core/Log.h"
#include "platform/core/Refs.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace {

// The answers need not be exact reductions: 1125 x 2436 reduces to 375:812, about 0.4618, yet
// counts as 6:13, about 0.4615. 828 x 1792, about 0.46205, is given as 67:145 instead.
TEST(AspectRatio, CommonPhoneScreens) {
    struct Case {
        int x, y;
        const char* ratio;
    } cases[] = {{1080, 2340, "6:13"}, {1125, 2436, "6:13"}, {1080, 1920, "9:16"}, {750, 1334, "9:16"},
                 {1080, 2400, "9:20"}, {1080, 2280, "9:19"}, {1080, 2160, "1:2"},  {828, 1792, "67:145"}};
    for (const Case& c : cases)
        EXPECT_EQ(AspectRatio::GetAspectRatioString(c.x, c.y), c.ratio) << c.x << "x" << c.y;
    EXPECT_EQ(AspectRatio::GetAspectRatio(mew::Vector2{1080, 2340}).y, 13);
}

TEST_F(ShellTest, RotatorSpinsWhileEnabledAndRestsWhereItWasEnabled) {
    mew::SceneObject* o = mew::CreateObject("Shine");
    o->transform().SetRotation(mew::Quaternion::EulerZ(30));
    auto* r = o->AddComponent<Rotator>();
    EXPECT_FLOAT_EQ(r->speed, 350);
    Frames(5);
    EXPECT_NE(o->transform().eulerZ(), 30);
    o->SetActive(false);
    // Disabling puts back the rotation held when the component was enabled, here 30 degrees,
    // however far it has spun.
    EXPECT_NEAR(o->transform().eulerZ(), 30, 1e-3);
    o->transform().SetRotation(mew::Quaternion::EulerZ(80)); // moved while disabled
    o->SetActive(true);
    Frames(3);
    o->SetActive(false);
    EXPECT_NEAR(o->transform().eulerZ(), 80, 1e-3) << "the rest is taken again at each enable";
    // The spin never piles up turns: z of the quaternion stays non-negative.
    o->SetActive(true);
    // At 60 frames a second this is five seconds, or 1750 degrees at speed 350. The quaternion's z
    // is the sine of half the angle, which is negative between 360 and 720 degrees, so an angle
    // that was never wrapped would fail here.
    for (int i = 0; i < 300; ++i) {
        engine->RunFrame();
        ASSERT_GE(o->transform().rotation().z, 0);
    }
}

// A builder that leaves a field of the handler's Refs empty is named at the scene's first frame, with
// the builder that should have wired it: a debug or sanitizer build stops there, a release build logs
// it once.
class CreditsWiringTest : public mewtest::GameSceneFixture {};

TEST_F(CreditsWiringTest, ABuilderThatLeavesARefsFieldEmptyIsNamed) {
    OpenStore();
    auto unwire = [](mew::Scene& s) {
        s.Find("CreditsHandler")->GetComponent<CreditsHandler>()->bgTexture = nullptr;
    };
    const char* named = "CreditsHandler.bgTexture is empty: shell::BuildCredits wires it";
    if constexpr (mew::kChecksAbort) {
        EXPECT_DEATH(LoadGame(Localization::Off, {}, unwire), "shell::BuildCredits");
    } else {
        mew::LogCapture log;
        LoadGame(Localization::Off, {}, unwire);
        engine->RunFrame();
        size_t errors = 0;
        for (const auto& e : log.Entries())
            errors += e.level == mew::LogLevel::Error && e.message.find(named) != std::string::npos;
        EXPECT_EQ(errors, 1u);
    }
}

TEST_F(CreditsWiringTest, TheBuilderWiresEveryRefsField) {
    OpenStore();
    // Faults are kept for the whole process: only this load's count (earlier tests unwire on purpose).
    const std::vector<std::string> before = mew::WiringFaultLines();
    LoadGame();
    const std::vector<std::string> after = mew::WiringFaultLines();
    EXPECT_EQ(
        std::vector<std::string>(after.begin() + static_cast<std::ptrdiff_t>(before.size()), after.end()),
        std::vector<std::string>{});
}

// A controller whose objects come from several builders keeps a Refs per builder: each is checked, and
// an empty field names its own builder.
TEST_F(CreditsWiringTest, EachOfAControllersRefsNamesItsOwnBuilder) {
    OpenStore();
    LoadGame();
    mew::SetCollectWiringFaults(true);
    auto faultWithout = [](const mew::Component& owner, auto*& field) {
        auto* kept = field;
        field = nullptr;
        const size_t before = mew::WiringFaultCount();
        owner.CheckWiring();
        field = kept;
        const auto lines = mew::WiringFaultLines();
        return lines.size() == before + 1 ? lines.back() : "faults: " + std::to_string(lines.size() - before);
    };
    GUI_Handler* gui = ctx.guiHandler;
    CoinStoreHandler* cs = ctx.coinStoreHandler;
    EXPECT_EQ(faultWithout(*gui, gui->settingsCard),
              "GUI_Handler.settingsCard is empty: shell::BuildSettings wires it");
    EXPECT_EQ(faultWithout(*gui, gui->creditsHandler),
              "GUI_Handler.creditsHandler is empty: shell::BuildCredits wires it");
    EXPECT_EQ(faultWithout(*gui, gui->codeField),
              "GUI_Handler.codeField is empty: shell::BuildPromoPanel wires it");
    EXPECT_EQ(faultWithout(*gui, gui->coinStoreObj),
              "GUI_Handler.coinStoreObj is empty: shell::BuildCoinStore wires it");
    EXPECT_EQ(faultWithout(*gui, gui->notice), "GUI_Handler.notice is empty: shell::BuildNotice wires it");
    EXPECT_EQ(faultWithout(*gui, gui->Gallery_Popup),
              "GUI_Handler.Gallery_Popup is empty: GameSceneAlbum::Build wires it");
    EXPECT_EQ(faultWithout(*gui, gui->FurnitureGallery_Popup),
              "GUI_Handler.FurnitureGallery_Popup is empty: GameScene::BuildFurnitureCatalog wires it");
    EXPECT_EQ(faultWithout(*gui, gui->btnToGameplay),
              "GUI_Handler.btnToGameplay is empty: GameScene::BuildLobby wires it");
    EXPECT_EQ(faultWithout(*gui, gui->btnStore),
              "GUI_Handler.btnStore is empty: GameScene::BuildLobbyProps wires it");
    EXPECT_EQ(faultWithout(*gui, gui->btnToLobby),
              "GUI_Handler.btnToLobby is empty: GameScene::BuildRoomUi wires it");
    EXPECT_EQ(faultWithout(*gui, gui->btnDailyWheel),
              "GUI_Handler.btnDailyWheel is empty: BuildDailyWheel wires it");
    EXPECT_EQ(faultWithout(*cs, cs->lbl_playerCoinsRescue),
              "CoinStoreHandler.lbl_playerCoinsRescue is empty: GameScene::BuildStoreCounters wires it");
    EXPECT_EQ(faultWithout(*cs, cs->lbl_furnitureCoins),
              "CoinStoreHandler.lbl_furnitureCoins is empty: GameScene::BuildFurnitureCatalog wires it");
    EXPECT_EQ(faultWithout(*cs, cs->connectionError),
              "CoinStoreHandler.connectionError is empty: shell::BuildCoinStore wires it");
    mew::SetCollectWiringFaults(false);
}

class CreditsTest : public ShellTest {
protected:
    CreditsHandler* credits() { return ctx.creditsHandler; }
    mew::ScrollRect* scroll() { return credits()->creditsScrollRect; }
};

TEST_F(CreditsTest, TheRollReachesTheBottomAndJumpsToTheTopWithinOneFrame) {
    gui->GUI_OpenSettings();
    gui->GUI_OpenCredits();
    Frames(2);
    EXPECT_LT(scroll()->verticalNormalizedPosition(), 1) << "rolling down";
    credits()->scrollVelocity = 4000; // through the long text quickly
    float last = scroll()->verticalNormalizedPosition();
    bool jumped = false;
    for (int i = 0; i < 600 && !jumped; ++i) {
        engine->RunFrame();
        float now = scroll()->verticalNormalizedPosition();
        ASSERT_GE(now, 0);
        // Rolling down lowers the position from 1 towards 0, so a rise of more than half between
        // two frames can only be the jump to the top.
        if (now > last + 0.5f) {
            jumped = true;
            // The jump must start near the bottom; the extra 0.2 leaves room for the distance
            // covered in one fast frame.
            EXPECT_LE(last, credits()->SCROLL_END_ERROR + 0.2f);
        }
        last = now;
    }
    EXPECT_TRUE(jumped);
    // One roll from opening the credits and at least one more after the jump.
    EXPECT_GE(credits()->rollsStarted(), 2);
}

TEST_F(CreditsTest, EnteringTwiceRunsOneRollAndOneDriftAndTheBackgroundKeepsItsOffset) {
    // Other routines may already be running, so the counts are compared with this one. Two more
    // are expected, the roll and the drift, even after opening twice.
    const size_t idle = engine->routines().running();
    gui->GUI_OpenCredits();
    gui->GUI_OpenCredits();
    EXPECT_EQ(engine->routines().running(), idle + 2);
    mew::RawImage* bg = credits()->bgTexture;
    const float x0 = bg->uvRect.x;
    Frames(30);
    // One drift: 0.2 units a second, half a second.
    EXPECT_NEAR(bg->uvRect.x - x0, -0.1f, 0.01f);
    gui->GUI_CloseCredits();
    EXPECT_EQ(engine->routines().running(), idle);
    const float kept = bg->uvRect.x;
    Frames(10);
    EXPECT_FLOAT_EQ(bg->uvRect.x, kept);
    // Moves the text off the top, so that finding it at 1 afterwards shows that opening has reset
    // it.
    scroll()->SetVerticalNormalizedPosition(0.5f);
    gui->GUI_OpenCredits();
    EXPECT_FLOAT_EQ(bg->uvRect.x, kept) << "the background goes on from where it was";
    EXPECT_FLOAT_EQ(scroll()->verticalNormalizedPosition(), 1) << "the text starts at the top";
}

class NestedScrollTest : public ShellTest {
protected:
    // A pager that scrolls sideways only, holding a vertical list.
    void SetUp() override {
        // Must come first, as the lines below use the engine and the canvas.
        ShellTest::SetUp();
        mew::SceneObject* pagerObj =
            gameui::Rect(*engine->scenes().activeScene(), "Pager", ctx.canvas, 0.5f, 0.5f, 0, 0, 600, 600);
        pager = pagerObj->AddComponent<mew::ScrollRect>();
        pager->horizontal = true;
        pager->vertical = false;
        // Three times the pager's width, as the rows are five times the list's height, so both
        // have room to scroll.
        mew::SceneObject* pages =
            gameui::Rect(*engine->scenes().activeScene(), "Pages", pagerObj, 0, 0.5f, 0, 0, 1800, 600);
        pager->content = pages->GetComponent<mew::RectTransform>();
        mew::SceneObject* listObj =
            gameui::Rect(*engine->scenes().activeScene(), "List", pages, 0, 0.5f, 0, 0, 600, 600);
        list = listObj->AddComponent<NestedChildScrollRect>();
        mew::SceneObject* rows =
            gameui::Rect(*engine->scenes().activeScene(), "Rows", listObj, 0.5f, 1, 0, 0, 600, 3000);
        list->content = rows->GetComponent<mew::RectTransform>();
    }
    // Plays one whole drag: `first` is the movement it begins with, `then` a later one that may
    // point elsewhere.
    void Drag(mew::Vector2 first, mew::Vector2 then) {
        mew::PointerEventData e;
        e.position = e.pressPosition = {270, 480};
        e.delta = first;
        e.position = e.position + first;
        list->OnBeginDrag(e);
        e.delta = first;
        list->OnDrag(e);
        e.delta = then;
        e.position = e.position + then;
        list->OnDrag(e);
        // Read before the end of the drag, which clears it.
        duringParent = list->draggingParent();
        list->OnEndDrag(e);
    }
    mew::ScrollRect* pager = nullptr;
    NestedChildScrollRect* list = nullptr;
    bool duringParent = false;
};

TEST_F(NestedScrollTest, ADragIsHandedToThePagerOnlyWhenItBeginsAlongThePagersAxis) {
    // The pager is found although Pages lies between it and the list.
    ASSERT_EQ(list->parentScroll(), pager);
    // The larger part of the first movement decides: 5 up against 3 sideways stays with the list,
    // and the reverse goes to the pager.
    Drag({3, 5}, {0, 40});
    EXPECT_FALSE(duringParent) << "(3, 5) scrolls the list";
    EXPECT_FALSE(pager->dragging());

    Drag({5, 3}, {0, 60}); // turns vertical later: still the pager's
    EXPECT_TRUE(duringParent) << "(5, 3) pages the parent";
    EXPECT_FALSE(list->draggingParent()) << "until the drag ends";
    EXPECT_FALSE(pager->dragging());
}

// Through the pointer, as a finger does it: a press stops both rolling views (the press may begin a
// drag of either), then a sideways drag pages the pager and leaves the list where it was.
TEST_F(NestedScrollTest, AFingerStopsBothViewsAndASidewaysDragPagesThePager) {
    auto* rows = list->content->gameObject().AddComponent<mew::Image>(); // something to press on
    rows->color = mew::Color::White();
    pager->velocity = {-400, 0};
    list->velocity = {0, 400};
    auto* listRect = list->gameObject().GetComponent<mew::RectTransform>();
    const mew::Vector2 at = listRect->canvas()->CanvasToScreen(listRect->CanvasCenter());
    engine->input().QueuePointer(0, mew::PointerAction::Down, at);
    engine->RunFrame();
    EXPECT_EQ(pager->velocity, (mew::Vector2{0, 0}));
    EXPECT_EQ(list->velocity, (mew::Vector2{0, 0}));
    const mew::Vector2 pages = pager->content->anchoredPosition, rowsAt = list->content->anchoredPosition;
    for (int i = 1; i <= 6; ++i) {
        engine->input().QueuePointer(0, mew::PointerAction::Move, {at.x - 20.0f * i, at.y + 2.0f * i});
        engine->RunFrame();
    }
    EXPECT_TRUE(pager->dragging());
    engine->input().QueuePointer(0, mew::PointerAction::Up, {at.x - 120, at.y + 12});
    engine->RunFrame();
    EXPECT_LT(pager->content->anchoredPosition.x, pages.x) << "paged sideways";
    EXPECT_EQ(list->content->anchoredPosition, rowsAt) << "the list did not scroll";
}

TEST_F(ShellTest, ANestedScrollViewWithNothingAboveItIsAPlainOne) {
    mew::SceneObject* o =
        gameui::Rect(*engine->scenes().activeScene(), "Lone", ctx.canvas, 0.5f, 0.5f, 0, 0, 100, 100);
    auto* lone = o->AddComponent<NestedChildScrollRect>();
    EXPECT_EQ(lone->parentScroll(), nullptr);
    // A purely sideways movement, which would go to a sideways pager if there were one above.
    EXPECT_FALSE(lone->IsPotentialParentDrag({10, 0}));
}

} // namespace
