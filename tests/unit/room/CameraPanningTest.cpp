/*
 * Drives the room camera with simulated fingers and checks where it ends up. The fixture puts the
 * game in ROOM mode with the camera at x = -19, and each pointer event is queued and then given a
 * frame of its own, so positions can be compared frame by frame. The tests cover following the
 * finger, the glide after release, the limits at both ends, the states that freeze the view, and
 * the tutorial's scripted sweeps, which also change the game mode.
 */
#include "RoomFixture.h"

#include "platform/input/Input.h"
#include "platform/render/Camera.h"

using namespace mew;

namespace {

class Panning : public RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        pan = ctx.cameraPanning;
        gh->FlagKindOfGame = MODE::ROOM;
        // This start lies between the two limits, so the short drags in the tests are not cut off
        // by either end.
        Place(-19);
        engine->RunFrame();
    }
    void Place(float x) { pan->transform().SetPosition({x, 0, -10}); }
    float X() const { return pan->transform().position().x; }
    void Finger(int id, PointerAction a, Vector2 p) {
        engine->input().QueuePointer(id, a, p);
        engine->RunFrame();
    }
    CameraPanning* pan = nullptr;
};

TEST_F(Panning, ThePointUnderTheFingerStaysThereAndTheGlideDecaysByAQuarterAFrame) {
    Finger(0, PointerAction::Down, {200, 500});
    // Screen-to-world conversion depends on where the camera is, so this point is taken before the
    // move and the next one after it. Equal x values mean the camera shifted by exactly the
    // finger's travel.
    Vector3 grabbed = ctx.camera->ScreenToWorldPoint({200, 500, 0});
    Finger(0, PointerAction::Move, {230, 500});
    Vector3 under = ctx.camera->ScreenToWorldPoint({230, 500, 0});
    EXPECT_NEAR(under.x, grabbed.x, 1e-4f) << "dragging right pulls the room along";
    // The camera moves against the finger, so 30 pixels to the right are recorded as -30.
    EXPECT_FLOAT_EQ(pan->deltaV.x, -30);
    Finger(0, PointerAction::Up, {230, 500});
    EXPECT_FALSE(pan->touched);
    float before = X();
    engine->RunFrame();
    // Each later frame moves 0.75 times the one before: 0.225, then about 0.169, 0.127 and 0.095
    // units.
    EXPECT_NEAR(before - X(), 0.225f, 1e-4f) << "30 px x 0.75 / 100 at 60 frames per second";
    float step = before - X();
    for (int i = 0; i < 3; ++i) {
        before = X();
        engine->RunFrame();
        EXPECT_NEAR(before - X(), step * 0.75f, 1e-4f);
        step = before - X();
    }
}

TEST_F(Panning, TheViewStopsAtBothEndsWhateverTheDragOrGlide) {
    struct Case {
        float start, dragPixels;
        float end;
    };
    for (Case c : {Case{-24.5f, 300, CameraPanning::kMinX}, Case{-13.8f, -300, CameraPanning::kMaxX}}) {
        Place(c.start);
        Finger(0, PointerAction::Down, {270, 500});
        Finger(0, PointerAction::Move, {270 + c.dragPixels, 500});
        EXPECT_FLOAT_EQ(X(), c.end);
        Finger(0, PointerAction::Up, {270 + c.dragPixels, 500});
        // One second gives the leftover glide time to run out, and it must not carry the camera
        // past the limit either.
        engine->Advance(1.0);
        EXPECT_FLOAT_EQ(X(), c.end);
        EXPECT_FLOAT_EQ(pan->transform().position().y, 0);
    }
}

TEST_F(Panning, TheLobbyButtonShowsOnlyNearTheLobbyEnd) {
    SceneObject* button = pan->goLobbyButton;
    ASSERT_NE(button, nullptr);
    // The switch lies between -14.4 and -14.6. The positions alternate between the two sides, so
    // the button has to go on and off more than once.
    for (auto [x, shown] : {std::pair{-14.0f, true}, {-15.0f, false}, {-14.4f, true}, {-14.6f, false}}) {
        Place(x);
        engine->RunFrame();
        EXPECT_EQ(button->activeSelf(), shown) << x;
    }
}

TEST_F(Panning, TwoFingersFreezeAndACancelledTouchStopsTheGlide) {
    Finger(0, PointerAction::Down, {200, 500});
    Finger(0, PointerAction::Move, {260, 500});
    Finger(1, PointerAction::Down, {400, 500});
    float x = X();
    Finger(0, PointerAction::Move, {320, 500});
    engine->RunFrame();
    EXPECT_FLOAT_EQ(X(), x) << "neither follows nor glides under two fingers";
    Finger(1, PointerAction::Up, {400, 500});
    Finger(0, PointerAction::Cancel, {320, 500});
    // A cancel leaves touched set, unlike the release in the glide test, which clears it. The
    // glide waits for that release.
    EXPECT_TRUE(pan->touched);
    x = X();
    engine->Advance(0.5);
    EXPECT_FLOAT_EQ(X(), x) << "a cancelled touch never ended: no glide";
}

TEST_F(Panning, AnOpenCatalogOrAlbumFreezesTheView) {
    for (int which = 0; which < 2; ++which) {
        if (which == 0)
            gui->GUI_OpenFurnitureGallery();
        else
            gui->GUI_OpenGallery();
        float x = X();
        Finger(0, PointerAction::Down, {200, 700});
        Finger(0, PointerAction::Move, {300, 700});
        Finger(0, PointerAction::Up, {300, 700});
        engine->Advance(0.3);
        EXPECT_FLOAT_EQ(X(), x);
        // Both close calls run whichever screen was opened. Both flags must be clear before the
        // next round, or the album round could pass because of the catalog's freeze.
        gui->GUI_CloseFurnitureGallery();
        gui->GUI_CloseGallery();
        EXPECT_FALSE(pan->isInFurnitureGallery || pan->isInCatGallery);
    }
}

TEST_F(Panning, TheTutorialSweepsToTheFarEndEntersTheRoomAndReturnsToThePhone) {
    gh->FlagKindOfGame = MODE::LOBBY;
    Place(-13);
    pan->TM_OnStartedTutorial();
    engine->Advance(1.0);
    EXPECT_FALSE(pan->goLobbyButton->activeSelf()) << "hidden while the room tutorial is not recorded";
    EXPECT_EQ(gh->FlagKindOfGame, MODE::LOBBY);
    // At 1.0 s the mode is still LOBBY; by 3.1 s the sweep has reached the far end and the mode is
    // ROOM.
    engine->Advance(2.1);
    EXPECT_FLOAT_EQ(X(), CameraPanning::kMinX);
    EXPECT_EQ(gh->FlagKindOfGame, MODE::ROOM);
    pan->TM_GoToPhone();
    engine->Advance(2.1);
    EXPECT_FLOAT_EQ(X(), CameraPanning::kMaxX);
    pan->TM_OnExitedTutorial();
    EXPECT_FALSE(pan->isInTutorial);
}

} // namespace
