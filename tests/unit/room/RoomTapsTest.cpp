/*
 * Checks what taps do in the lobby, the room and on the way between them: which objects answer in
 * which game mode, and which taps are refused while a button's punch or a camera glide is running.
 * RoomTaps puts a counting treats handler and an empty album object into the loaded scene, then
 * calls the room handler directly or queues pointer and key events. Time passes only when a test
 * advances the engine, so the seconds between two calls decide whether a tap falls into a punch,
 * into a glide or after both. The remaining tests cover the first visit's camera sweep, the random
 * choice of room cats, and petting.
 */
#include "RoomFixture.h"

#include "game/rescue/CatRescueHandler.h"
#include "game/room/PettableCat.h"
#include "game/room/TreatsHandler.h"
#include "game/scenes/ShellState.h"
#include "game/tutorial/TutorialHelper.h"
#include "game/wheel/DailyWheel.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

using namespace mew;

namespace {

// Counts calls instead of acting on them. Neither override calls its base, so no store really
// opens and a test can compare plain numbers.
class RecordingTreats : public TreatsHandler {
public:
    int opened = 0, exited = 0;
    void OnTreatStoreOpen() override { ++opened; }
    void OnExitedLobby() override { ++exited; }
};

class RoomTaps : public RoomTest {
protected:
    // The replacements are made in the game just loaded. Restart calls Launch and not SetUp, so
    // after it the scene's own handler is back and treats and album still point into the closed
    // game. A test that needs them again has to call Close and SetUp.
    void SetUp() override {
        RoomTest::SetUp();
        treats = ctx.scene->CreateObject("TestTreats")->AddComponent<RecordingTreats>();
        // It stands in for the scene's handler, with the scene's treat, jar badge and store.
        static_cast<TreatsHandlerRefs&>(*treats) = *ctx.treatsHandler;
        rh->treatsHandler = treats;
        // An empty object takes the gallery popup's place, so its active flag alone tells whether
        // the album was opened.
        album = ctx.scene->CreateObject("TestAlbum");
        album->SetActive(false);
        gui->Gallery_Popup = album;
    }
    // Launch calls this only before a test's first load. That is enough, since Restart saves and
    // reopens the same store.
    void Configure() override {
        PlayerPrefsManager::SetPlayerFinishedTutorial();
        PlayerPrefsManager::SetPlayerFinishedRoomTutorial();
    }
    // Expects the window to have been tapped just before. The first wait covers the way in, the
    // second the way back, so the lobby takes taps again on return.
    void LeaveRescue() {
        engine->Advance(1.5); // the flash into the garden
        ctx.catRescueHandler->GUI_BackToRoom();
        engine->Advance(1.5);
    }
    RecordingTreats* treats = nullptr;
    SceneObject* album = nullptr;
};

TEST_F(RoomTaps, EachTapAnswersOnlyInItsModes) {
    // Each flag says whether a tap on that object has an effect in the row's mode.
    struct Row {
        MODE mode;
        bool cat, treats, window, album, phone;
    };
    // The album answers in all four modes and the phone in the room only; the cat, the jar and the
    // window answer in the lobby only.
    const Row rows[] = {{MODE::LOBBY, true, true, true, true, false},
                        {MODE::GAMEPLAY, false, false, false, true, false},
                        {MODE::RESCUE, false, false, false, true, false},
                        {MODE::ROOM, false, false, false, true, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.mode));
        // Writes the mode and the lock directly, with no glide or scene change, so that each tap
        // is judged by the mode alone. Time has to run first, because a punch still pending could
        // change the mode or the lock afterwards.
        auto reset = [&] {
            engine->Advance(0.5); // any punch and its completion are over
            gh->FlagKindOfGame = r.mode;
            rh->m_roomButtonLock = false;
        };
        reset();
        rh->GUI_OnCatTapped();
        // An accepted tap takes the lock at once, so the lock shows the answer before the punch is
        // over.
        EXPECT_EQ(rh->m_roomButtonLock, r.cat);
        engine->Advance(1.0);
        ctx.cameraMovement->transform().SetPosition(
            ctx.cameraMovement->lobbyPosition); // back from a started run
        reset();
        // The counter keeps running across the rows, so only the difference counts.
        int opened = treats->opened;
        rh->GUI_OnTreatsTapped();
        engine->Advance(0.3);
        EXPECT_EQ(treats->opened - opened, r.treats ? 1 : 0) << "the jar opens the store after its punch";
        reset();
        rh->GUI_OnWindowTapped();
        // In the RESCUE row the mode is RESCUE before the tap, so the expected value is true there
        // although the window does not answer.
        EXPECT_EQ(gh->FlagKindOfGame == MODE::RESCUE, r.window || r.mode == MODE::RESCUE)
            << "the window switches to the rescue at once, before any punch ends";
        if (r.window) LeaveRescue();
        reset();
        album->SetActive(false);
        rh->GUI_OnAlbumTapped();
        EXPECT_EQ(album->activeSelf(), r.album);
        gui->GUI_CloseGallery();
        reset();
        rh->GUI_OnTelephoneTapped();
        EXPECT_EQ(gui->FurnitureGallery_Popup->activeSelf(), r.phone);
        gui->GUI_CloseFurnitureGallery();
    }
}

// Whatever is tapped during the jar's punch wins: the store does not open after it over the run, the
// room, the garden or a popup that opened meanwhile. Alone, the jar opens it.
TEST_F(RoomTaps, ATapDuringTheJarsPunchKeepsTheStoreShut) {
    struct Case {
        const char* what;
        std::function<void()> tap;
        // Expected number of store openings: 1 when the jar is left alone, 0 when something else
        // is tapped during its punch.
        int opened;
    } cases[] = {
        {"nothing", [] {}, 1},
        {"the lobby cat", [&] { rh->GUI_OnCatTapped(); }, 0},
        {"the room button", [&] { rh->GUI_GoToRoom(); }, 0},
        {"the window", [&] { rh->GUI_OnWindowTapped(); }, 0},
        {"the gear", [&] { gui->GUI_OpenSettings(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp is called by hand, so each case gets a new recorder that counts from 0. The
        // lambdas above read rh and gui through the fixture when they run, so they reach the game
        // just loaded and not the closed one.
        Close(); // a fresh game per case
        SetUp();
        // The lobby cat and the room button refuse taps while the camera is away from the lobby,
        // so it is put in place first.
        ctx.cameraMovement->transform().SetPosition(ctx.cameraMovement->lobbyPosition);
        ctx.dailyWheel->GUI_HideDailyWheel(); // a first day's wheel opens over the lobby
        engine->Advance(0.5);
        // A popup already open here could keep the store shut by itself and let the cases that
        // expect 0 pass for the wrong reason.
        ASSERT_EQ(ShellState()["popups"], nlohmann::json::array());
        rh->GUI_OnTreatsTapped();
        // Early in the jar's punch: the store has not opened yet, so the next tap can still
        // prevent it.
        engine->Advance(0.05);
        c.tap();
        engine->Advance(1.0);
        EXPECT_EQ(treats->opened, c.opened);
    }
}

TEST_F(RoomTaps, TheSharedLockLetsADoubleTapEnterTheRoomOnce) {
    rh->GUI_GoToRoom();
    rh->GUI_GoToRoom();
    rh->GUI_OnCatTapped(); // the same lock: no run starts either
    rh->GUI_GoToLobby();
    EXPECT_EQ(treats->exited, 0) << "nothing acts before the punch ends";
    // By now the punch is over: the exit from the lobby is counted, the lock is free and the
    // buttons have swapped, while the camera is still on its way.
    engine->Advance(0.26);
    EXPECT_EQ(treats->exited, 1) << "one entry into the room";
    EXPECT_FALSE(rh->m_roomButtonLock);
    EXPECT_TRUE(gui->btnToLobby->activeInHierarchy());
    EXPECT_FALSE(gui->btnToRoom->activeSelf());
    // The lock is free at this point, so it cannot be what refuses this tap; the glide has to be
    // guarded separately.
    rh->GUI_GoToLobby(); // during the glide in: its arrival would undo the way back
    EXPECT_FALSE(rh->m_roomButtonLock);
    engine->Advance(0.5);
    EXPECT_EQ(gh->FlagKindOfGame, MODE::ROOM) << "the mode changes on the camera's arrival";
    // The room lies to the left of the lobby, so the glide stops at the largest x of the panning
    // range, the edge nearest the lobby.
    EXPECT_EQ(ctx.cameraMovement->Position().x, CameraPanning::kMaxX);

    rh->GUI_GoToLobby();
    rh->GUI_GoToLobby();
    engine->Advance(0.26);
    EXPECT_EQ(gh->FlagKindOfGame, MODE::LOBBY) << "lobby at once, while the camera still glides";
    // On the way out the order is reversed: the mode changes first and the camera arrives later.
    // For a while the mode says LOBBY with the camera still more than one unit away, so the mode
    // alone cannot decide whether lobby taps count.
    EXPECT_LT(ctx.cameraMovement->Position().x, ctx.cameraMovement->lobbyPosition.x - 1);
    rh->GUI_OnCatTapped();
    EXPECT_FALSE(rh->m_roomButtonLock) << "the lobby cat waits until the camera is back";
    rh->GUI_GoToRoom();
    EXPECT_FALSE(rh->m_roomButtonLock) << "so does the room button";
    engine->Advance(0.5);
    EXPECT_EQ(ctx.cameraMovement->Position(), ctx.cameraMovement->lobbyPosition);
    EXPECT_TRUE(gui->btnToRoom->activeSelf());
}

TEST_F(RoomTaps, TheWindowOpensTheRescueAtOnceAndTheWayBackLeadsHome) {
    rh->GUI_OnWindowTapped();
    EXPECT_EQ(gh->FlagKindOfGame, MODE::RESCUE);
    // Going to the garden leaves the lobby just as entering the room does, so the treats handler
    // is told, here before any time has passed.
    EXPECT_EQ(treats->exited, 1);
    EXPECT_FALSE(gui->btnToRoom->activeSelf());
    rh->GUI_OnWindowTapped(); // a second tap changes nothing
    LeaveRescue();
    EXPECT_EQ(gh->FlagKindOfGame, MODE::LOBBY);
    EXPECT_TRUE(gui->btnToRoom->activeSelf());
}

// Once the lobby button's punch has begun the player is on the way out: the telephone or the album
// tapped then opens nothing over the lobby (the catalog used to open and stay there).
TEST_F(RoomTaps, OnTheWayBackToTheLobbyTheTelephoneAndTheAlbumOpenNothing) {
    // Tries eight moments, 0 to 14 frames after the lobby button in steps of two, for each of the
    // two objects, so that the taps fall at different points of the way out.
    for (bool phone : {true, false})
        for (int frames = 0; frames <= 14; frames += 2) {
            SCOPED_TRACE(std::string(phone ? "telephone" : "album") + " after " + std::to_string(frames));
            EnterRoom();
            engine->Advance(0.5);
            rh->GUI_GoToLobby();
            for (int i = 0; i < frames; ++i)
                engine->RunFrame();
            phone ? rh->GUI_OnTelephoneTapped() : rh->GUI_OnAlbumTapped();
            engine->Advance(1.5);
            // These two are ASSERTs because the next round calls EnterRoom from here, and the room
            // button answers only in the lobby with the camera back in place.
            ASSERT_EQ(gh->FlagKindOfGame, MODE::LOBBY);
            ASSERT_EQ(ctx.cameraMovement->Position(), ctx.cameraMovement->lobbyPosition);
            EXPECT_FALSE(gui->FurnitureGallery_Popup->activeSelf());
            EXPECT_FALSE(album->activeSelf());
        }
}

// A double tap on the telephone opens the catalog once; its second half does not land on the item that
// the catalog brings up under the finger (it bought a post). The same tap a moment later does.
TEST_F(RoomTaps, ADoubleTapOnTheTelephoneBuysNothingInTheCatalog) {
    // Enough coins for the item under the finger, so an unchanged balance means that the tap did
    // not get through and not that the money was short.
    PlayerPrefsManager::setPlayerCoins(5000);
    EnterRoom();
    engine->Advance(2.0);
    // The middle of what takes the tap: the phone's collider, drawn above its pivot.
    const Vector2 offset = rh->telephoneTransform->gameObject().GetComponent<BoxCollider2D>()->offset;
    // The telephone stands in the world and the catalog on the screen. The point is worked out
    // once, before the popup opens, so all three taps land on the same spot.
    const Vector3 at3 = Camera::main()->WorldToScreenPoint(rh->telephoneTransform->position() +
                                                           Vector3{offset.x, offset.y, 0});
    const Vector2 at{at3.x, at3.y};
    // Press and release go into separate frames, so a tap takes two frames and two calls in a row
    // make a fast double tap.
    auto tap = [&] {
        engine->input().QueuePointer(0, PointerAction::Down, at);
        engine->RunFrame();
        engine->input().QueuePointer(0, PointerAction::Up, at);
        engine->RunFrame();
    };
    tap();
    ASSERT_TRUE(gui->FurnitureGallery_Popup->activeSelf());
    tap();
    engine->Advance(0.5);
    EXPECT_EQ(PlayerPrefsManager::getPlayerCoins(), 5000);
    // The control: the same point does lie on something that can be bought, so the unchanged
    // balance above came from the timing and not from a miss.
    tap();
    engine->Advance(0.5);
    EXPECT_LT(PlayerPrefsManager::getPlayerCoins(), 5000) << "the catalog's item under the phone buys";
}

// The wheel's button stays on screen in the room; the catalog lies over it, so a tap on the tabs
// it would cover reaches the catalog.
TEST_F(RoomTaps, TheCatalogLiesOverTheWheelsButton) {
    EnterRoom();
    gui->GUI_OpenFurnitureGallery();
    engine->Advance(1.0);
    auto* hud = ctx.scene->Find("btnOpenDailyWheel");
    // A hidden button would make the check below pass without showing which of the two lies on
    // top.
    ASSERT_TRUE(hud && hud->activeInHierarchy());
    auto* r = hud->GetComponent<RectTransform>();
    SceneObject* hit = engine->pointer().Raycast(r->canvas()->CanvasToScreen(r->CanvasCenter()));
    ASSERT_NE(hit, nullptr);
    bool inCatalog = false;
    // The hit may be a child deep inside the popup, so its parents are walked until the popup or
    // the root is reached.
    for (SceneObject* o = hit; o && !inCatalog; o = o->parent())
        inCatalog = o == gui->FurnitureGallery_Popup;
    EXPECT_TRUE(inCatalog) << hit->name();
}

// The shell lists every open popup for scripts, the stores of the room and the garden among them, and
// Escape closes each as the topmost.
TEST_F(RoomTaps, TheCatalogAndTheToyStoreAreListedAsOpenPopups) {
    struct Case {
        // Serves both as the scene object's name and as the entry expected in the shell's list.
        const char* popup;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"FurnitureGallery_Popup",
         [&] {
             EnterRoom();
             rh->GUI_OnTelephoneTapped();
         }},
        {"toyStoreUI",
         [&] {
             rh->GUI_OnWindowTapped();
             engine->Advance(1.5); // the flash into the garden
             ctx.catRescueHandler->GUI_OpenToyStore();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.popup);
        ctx.dailyWheel->GUI_HideDailyWheel(); // ready at launch, never spun
        ASSERT_EQ(ShellState()["popups"], nlohmann::json::array());
        c.open();
        engine->Advance(1.0);
        ASSERT_TRUE(ctx.scene->Find(c.popup)->activeInHierarchy());
        // The whole list is compared, so a second popup left open would fail the test too.
        EXPECT_EQ(ShellState()["popups"], nlohmann::json::array({c.popup}));
        engine->input().QueueKey(Key::Escape);
        engine->Advance(0.5);
        EXPECT_FALSE(ctx.scene->Find(c.popup)->activeInHierarchy());
        EXPECT_EQ(ShellState()["popups"], nlohmann::json::array());
        // Brings the next case back to the lobby. The recorder and the empty album are not
        // installed again, but these cases do not use them.
        Restart();
    }
}

// Configure is not overridden, so the store starts empty and neither tutorial counts as done.
class FirstRoomVisit : public RoomTest {};

TEST_F(FirstRoomVisit, TheRoomTutorialTakesOverAndSweepsTheViewItself) {
    ASSERT_FALSE(PlayerPrefsManager::HasPlayerFinishedRoomTutorial());
    rh->GUI_GoToRoom();
    engine->Advance(0.6);
    EXPECT_EQ(gh->FlagKindOfGame, MODE::LOBBY) << "no glide of the camera rig";
    EXPECT_TRUE(ctx.cameraPanning->isInTutorial);
    // Long enough for the tutorial's sweep, which runs to kMinX, the far end of the room, whereas
    // the ordinary glide stops at kMaxX.
    engine->Advance(3.0);
    EXPECT_EQ(gh->FlagKindOfGame, MODE::ROOM) << "the sweep to the far end enters the room";
    EXPECT_FLOAT_EQ(ctx.cameraPanning->transform().position().x, CameraPanning::kMinX);
    EXPECT_TRUE(PlayerPrefsManager::hasPlayerFinishedTutorial())
        << "the room button ends the first-time tutorial";
}

TEST_F(FirstRoomVisit, WithoutTheTutorialsStagesTheFirstVisitStillGlidesIn) {
    // Without this manager the first visit has to fall back to the ordinary glide, whose arrival
    // EnterRoom asserts. The tutorial must then stay open and not be recorded as done.
    ctx.tutorialHelper->tmManager = nullptr;
    EnterRoom();
    EXPECT_FALSE(PlayerPrefsManager::HasPlayerFinishedRoomTutorial());
}

// Room cats: one skin and a bare room show at most one cat, never on the sofa, playground or bed.
TEST_F(RoomTest, AFreshPlayersRoomShowsAtMostOneCatAndNoneOnMissingFurniture) {
    // Counts the entries that showed a cat. The place is drawn at random, and without the final
    // check a room that stayed empty for all forty entries would pass the limit of one.
    int sawOne = 0;
    for (int entry = 0; entry < 40; ++entry) {
        ctx.roomCatsHandler->OnEnterRoom();
        std::vector<bool> shown = ctx.roomCatsHandler->ShownSlots();
        ASSERT_EQ(shown.size(), 6u);
        // The first three slots are the cats on the sofa, the playground and the bed, none of
        // which a new player has.
        EXPECT_FALSE(shown[0] || shown[1] || shown[2]);
        int count = static_cast<int>(std::count(shown.begin(), shown.end(), true));
        EXPECT_LE(count, 1);
        sawOne += count;
        // A draw below 3 picks a missing piece and shows nobody: an index of 1 gives a count of 0,
        // an index of 4 gives 1.
        EXPECT_EQ(count == 1, ctx.roomCatsHandler->randomCatIndex >= 3);
    }
    EXPECT_GT(sawOne, 0);
}

TEST_F(RoomTest, WithEveryPieceSetAndManySkinsEveryDrawnSlotShows) {
    for (int id = 1; id < 20; ++id)
        PlayerPrefsManager::unlockSkin(id);
    // Sets the pieces directly on the handler, so neither coins nor ownership play a part here.
    for (ITEM item : {ITEM::SOFA, ITEM::PLAYGROUND, ITEM::BED})
        fh->SetFurnitureSpriteForItem(item, COLLECTION::SIMPLE);
    // The slots are drawn at random, so the sofa cat need not come on each entry; it has to turn
    // up at least once in twenty.
    bool sofaCat = false;
    for (int entry = 0; entry < 20; ++entry) {
        ctx.roomCatsHandler->OnEnterRoom();
        sofaCat |= ctx.roomCatsHandler->ShownSlots()[0];
    }
    EXPECT_TRUE(sofaCat);
    fh->SetFurnitureSpriteForItem(ITEM::SOFA, COLLECTION::NONE);
    for (int entry = 0; entry < 20; ++entry) {
        ctx.roomCatsHandler->OnEnterRoom();
        EXPECT_FALSE(ctx.roomCatsHandler->ShownSlots()[0]) << "no sofa, no sofa cat";
    }
}

// Petting, on a room cat and on the lobby cat.
class Petting : public RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        sfx = ctx.scene->CreateObject("TestSFX")->AddComponent<SFXHandler>();
        sfx->audioSource = sfx->gameObject().AddComponent<AudioSource>();
        auto clip = std::make_shared<AudioClip>();
        clip->sampleRate = 1000;
        clip->samples.assign(1500, 0); // 1.5 s
        // The tests below rely on this clip's length as the time a cat talks.
        sfx->SFX_GameOver = clip;
        // The random draw may have left this cat hidden, so it is switched on by hand.
        cat = ctx.roomCatsHandler->RoomCats[4];
        cat->gameObject().SetActive(true);
        // Taken before any tap, because talking swaps the renderer's sprite and the cat's own face
        // has to be known to check its return.
        ownFace = cat->faceRenderer->sprite;
    }
    // The room tutorial may stay unfinished, since these tests set the mode directly and never
    // walk into the room.
    void Configure() override { PlayerPrefsManager::SetPlayerFinishedTutorial(); }
    SFXHandler* sfx = nullptr;
    PettableCat* cat = nullptr;
    SpritePtr ownFace;
};

TEST_F(Petting, ACatTalksForExactlyTheClipEvenWithSoundOffAndIgnoresTapsMeanwhile) {
    // With sound off, the talk has to be timed by the clip's length and cannot depend on playback.
    PlayerPrefsManager::setAudioEnabled(false);
    gh->FlagKindOfGame = MODE::ROOM;
    ASSERT_TRUE(cat->Tap());
    EXPECT_EQ(cat->faceRenderer->sprite, cat->spr_talkFace);
    EXPECT_FALSE(cat->Tap()) << "a second tap while it talks";
    // The two waits bracket the 1.5 seconds: at 1.45 the cat still talks, at 1.55 its own face is
    // back.
    engine->Advance(1.45);
    EXPECT_EQ(cat->faceRenderer->sprite, cat->spr_talkFace);
    engine->Advance(0.1);
    EXPECT_EQ(cat->faceRenderer->sprite, ownFace);
    EXPECT_TRUE(cat->canCatTalk);
}

TEST_F(Petting, OnlyInTheLobbyOrRoomAfterTheTutorialAndNotWhileEating) {
    for (MODE mode : {MODE::GAMEPLAY, MODE::RESCUE}) {
        gh->FlagKindOfGame = mode;
        EXPECT_FALSE(cat->Tap());
    }
    gh->FlagKindOfGame = MODE::LOBBY;
    SceneObject* lobbyCat = ctx.scene->Find("LobbyCat");
    auto* lobbyPet = lobbyCat->GetComponent<PettableCat>();
    ASSERT_NE(lobbyPet, nullptr);
    // Marks the start of eating. The tap is refused until OnTreatConsumed, after which the cat
    // answers without any further wait.
    lobbyPet->OnTreatEnabled();
    EXPECT_FALSE(lobbyPet->Tap());
    lobbyPet->OnTreatConsumed();
    EXPECT_TRUE(lobbyPet->Tap());
}

TEST_F(RoomTest, BeforeTheFirstTimeTutorialEndsCatsDoNotTalk) {
    ASSERT_FALSE(PlayerPrefsManager::hasPlayerFinishedTutorial());
    PettableCat* cat = ctx.roomCatsHandler->RoomCats[3];
    // An active cat in ROOM mode leaves the unfinished tutorial as the reason for the refusal.
    cat->gameObject().SetActive(true);
    gh->FlagKindOfGame = MODE::ROOM;
    EXPECT_FALSE(cat->Tap());
}

TEST_F(Petting, AHiddenCatComesBackWithItsOwnFace) {
    gh->FlagKindOfGame = MODE::ROOM;
    ASSERT_TRUE(cat->Tap());
    // Hiding the cat cuts its talk short. It must come back with its face restored and ready for a
    // tap at once, although the 1.5 seconds have not passed.
    cat->gameObject().SetActive(false);
    cat->gameObject().SetActive(true);
    EXPECT_EQ(cat->faceRenderer->sprite, ownFace);
    EXPECT_TRUE(cat->Tap());
}

} // namespace

namespace {
TEST_F(RoomTaps, EscapeClosesTheCatalogFirstThenLeavesTheRoom) {
    EnterRoom();
    rh->GUI_OnTelephoneTapped();
    ASSERT_TRUE(gui->FurnitureGallery_Popup->activeSelf());
    // One frame takes in the key, and the rest of the time lets the closing or the way out get far
    // enough to be checked.
    auto escape = [&] {
        engine->input().QueueKey(Key::Escape);
        engine->RunFrame();
        engine->Advance(0.4);
    };
    escape();
    EXPECT_FALSE(gui->FurnitureGallery_Popup->activeSelf());
    EXPECT_EQ(gh->FlagKindOfGame, MODE::ROOM);
    // With the catalog closed, the same key now leads out of the room, so each press undoes one
    // step.
    escape();
    EXPECT_EQ(gh->FlagKindOfGame, MODE::LOBBY);
}
} // namespace
