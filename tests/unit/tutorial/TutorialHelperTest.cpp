// The tutorials in the real game scene: the first-launch reset, granny's letter, the hooks, the
// narrow-screen placement, and the stage data walked with the points of play that move it on.
#include "unit/stacking/StackingFixture.h"

#include "game/room/CameraPanning.h"
#include "game/room/RoomHandler.h"
#include "game/shell/GUI_Handler.h"
#include "game/tutorial/TutorialHandler.h"
#include "game/tutorial/TutorialHelper.h"
#include "platform/core/Time.h"
#include "platform/sdk/TutorialManager.h"
#include "platform/storage/DataFolder.h"
#include "platform/ui/Button.h"
#include "support/EngineWorld.h"

using namespace mew;

namespace {

// A first launch, with stocks and unlocks a previous run left behind.
class FirstLaunch : public StackingTest {
protected:
    void Configure() override {
        PlayerPrefsManager::setPlayerCoins(250);
        PlayerPrefsManager::SetToyStockForToyType(0, 3);
        PlayerPrefsManager::SetToyStockForToyType(1, 1);
        PlayerPrefsManager::SetTreatsStock(2);
        store->SetString(PlayerPrefsManager::SKINS_UNLOCKED_KEY, "1%1%1");
    }
    TutorialHelper* th() { return ctx.tutorialHelper; }
    TutorialManager* tm() { return ctx.tutorialHelper->tmManager.get(); }
    // Opens the letter and runs until it has typed itself out.
    void ReadLetter() {
        th()->GUI_OpenLetter();
        ASSERT_TRUE(RunUntil([&] { return th()->IsLetterTyped(); }, 60));
    }
};

class ReturningPlayer : public FirstLaunch {
    void Configure() override {
        FirstLaunch::Configure();
        PlayerPrefsManager::SetPlayerFinishedTutorial();
    }
};

// A well-formed UTF-8 text: every lead byte is followed by its continuation bytes.
TEST_F(FirstLaunch, EachStartResetsStocksAndShowsTheEnvelopeWithTheLobbyStillHidden) {
    EXPECT_EQ(PlayerPrefsManager::getPlayerCoins(), 0);
    EXPECT_EQ(PlayerPrefsManager::GetToyStockForToyType(0), 0);
    EXPECT_EQ(PlayerPrefsManager::GetToyStockForToyType(1), 0);
    EXPECT_EQ(PlayerPrefsManager::GetTreatsStock(), 0);
    EXPECT_EQ(PlayerPrefsManager::getSkinsUnlockedCount(), 1);
    EXPECT_TRUE(th()->blackBG->activeInHierarchy());
    EXPECT_TRUE(th()->closedEnvelope->gameObject().activeInHierarchy());
    EXPECT_FALSE(th()->loadingGuard->activeSelf());
    EXPECT_STREQ(th()->LetterPhase(), "envelope");
    for (size_t i = 0; i < th()->thingsToHide.size(); ++i) {
        SceneObject* o = th()->thingsToHide[i];
        ASSERT_NE(o, nullptr) << "thingsToHide[" << i << "] names an object no screen builds";
        EXPECT_FALSE(o->activeSelf()) << o->name();
    }
    EXPECT_TRUE(th()->IsRoutineRunning(th()->envelopeRotation)) << "the envelope wiggles";
}

// Where each glyph of the letter sits: x and baseline per glyph.
std::vector<std::pair<float, float>> GlyphPlaces(const mew::Label& l) {
    std::vector<std::pair<float, float>> out;
    for (const mew::RichGlyph& g : l.Layout().glyphs)
        out.emplace_back(g.x, g.baseline);
    return out;
}

TEST_F(FirstLaunch, TheLetterTypesIntoItsWholeLayoutOnGameTime) {
    // 500 characters in words of five, a third of them two bytes long: wrapped over many lines.
    std::string letter;
    for (int i = 0; i < 500; ++i)
        letter += i % 5 == 4 ? " " : i % 3 ? "a" : "ñ";
    th()->grannyLetterContent = letter;
    th()->GUI_OpenLetter();
    th()->GUI_OpenLetter(); // a second tap while it opens does nothing
    EXPECT_FALSE(th()->tapIndicator->activeSelf());
    engine->Advance(TutorialHelper::kOpenToTypingDelay);
    ASSERT_TRUE(th()->letterShadow->activeSelf());
    const double start = Time::time();
    engine->RunFrame();
    // Typing shows more of a text laid out whole: no word starts on a line and jumps to the next.
    const auto places = GlyphPlaces(*th()->lbl_grannyLetter);
    int shown = 0;
    bool growing = true, still = true;
    while (!th()->IsLetterTyped() && Time::time() - start < 20) {
        const int now = th()->lbl_grannyLetter->maxVisibleCharacters;
        growing = growing && (now < 0 || now >= shown);
        shown = now;
        still = still && GlyphPlaces(*th()->lbl_grannyLetter) == places;
        engine->RunFrame();
    }
    EXPECT_TRUE(growing);
    EXPECT_TRUE(still);
    EXPECT_GT(th()->lbl_grannyLetter->Layout().lines.size(), 3u);
    EXPECT_NEAR(Time::time() - start, 10.0, 0.1) << "one character each 0.02 s";
    EXPECT_FALSE(tm()->IsRunning());
    engine->Advance(0.9);
    EXPECT_FALSE(th()->tapIndicator->activeSelf());
    engine->Advance(0.2);
    EXPECT_TRUE(th()->tapIndicator->activeSelf()) << "the tap hint 1 s after the last character";

    th()->GUI_CloseGrannyLetter();
    EXPECT_FALSE(th()->tutorialContainer->activeSelf());
    EXPECT_TRUE(tm()->IsRunning());
    EXPECT_EQ(tm()->runningTutorial(), 0);
    EXPECT_EQ(tm()->stageIndex(), 0);
}

// An impatient reader: a tap while the letter opens does nothing, a tap while it types shows all of
// it with the tap hint, and the tap after that starts the stages.
TEST_F(FirstLaunch, ATapWhileTheLetterTypesShowsItWholeAndTheNextGoesOn) {
    th()->grannyLetterContent = std::string(500, 'a'); // ten seconds of typing
    th()->GUI_OpenLetter();
    engine->Advance(1.0);
    th()->GUI_CloseGrannyLetter();
    EXPECT_STREQ(th()->LetterPhase(), "opening");
    engine->Advance(TutorialHelper::kOpenToTypingDelay);
    ASSERT_STREQ(th()->LetterPhase(), "typing");
    const int typed = th()->lbl_grannyLetter->maxVisibleCharacters;
    EXPECT_GE(typed, 0);
    EXPECT_LT(typed, 500);
    th()->GUI_CloseGrannyLetter();
    EXPECT_EQ(th()->lbl_grannyLetter->maxVisibleCharacters, -1) << "all of it shown";
    EXPECT_STREQ(th()->LetterPhase(), "read");
    EXPECT_TRUE(th()->tapIndicator->activeSelf());
    EXPECT_FALSE(tm()->IsRunning()) << "the tap that completes the letter does not close it";
    engine->Advance(0.5);
    EXPECT_EQ(th()->lbl_grannyLetter->maxVisibleCharacters, -1) << "the typing stopped";
    th()->GUI_CloseGrannyLetter();
    EXPECT_FALSE(th()->tutorialContainer->activeSelf());
    EXPECT_EQ(tm()->runningTutorial(), 0);
}

TEST_F(FirstLaunch, HooksAndTheEndOfTheTutorial) {
    // The window, inventory and back buttons as the rescue and room screens give them.
    auto* window = engine->scenes().activeScene()->CreateObject("TestWindow")->AddComponent<Button>();
    auto* inventory = engine->scenes().activeScene()->CreateObject("TestInventory")->AddComponent<Button>();
    auto* back = engine->scenes().activeScene()->CreateObject("TestBack")->AddComponent<Button>();
    th()->windowButton = window;
    th()->toyInventoryButton = inventory;
    th()->rescueNotTutorialButtons = {back};
    std::vector<SceneObject*> things;
    for (size_t i = 0; i < th()->thingsToHide.size(); ++i) {
        things.push_back(engine->scenes().activeScene()->CreateObject("Thing" + std::to_string(i)));
        things.back()->SetActive(false);
        th()->thingsToHide[i] = things.back();
    }

    for (int coins : {37, 5000}) {
        PlayerPrefsManager::setPlayerCoins(coins);
        th()->TM_EnableTreats();
        EXPECT_EQ(PlayerPrefsManager::getPlayerCoins(), 100);
    }
    EXPECT_FALSE(window->enabled());
    EXPECT_TRUE(things[0]->activeSelf() && things[1]->activeSelf());
    th()->TM_DisableToyInventory();
    th()->TM_DisableRescueBack();
    EXPECT_FALSE(back->interactable);
    th()->TM_EnableRescueBack();
    EXPECT_TRUE(back->interactable);
    th()->OnFinalTutorialMessage();
    EXPECT_TRUE(things[4]->activeSelf() && things[5]->activeSelf());

    ReadLetter();
    th()->GUI_CloseGrannyLetter();
    ASSERT_TRUE(tm()->IsRunning());
    th()->FinishTutorial();
    EXPECT_FALSE(tm()->IsRunning());
    EXPECT_TRUE(PlayerPrefsManager::hasPlayerFinishedTutorial());
    EXPECT_TRUE(window->enabled());
    EXPECT_TRUE(inventory->enabled());
    // What the lobby's stages reveal shows too, for a player who left the road early; the room's
    // pieces wait for the room tutorial.
    for (size_t i = 0; i < things.size(); ++i)
        EXPECT_EQ(things[i]->activeSelf(), i <= 6) << "thingsToHide[" << i << "]";

    things[3]->SetActive(false);
    th()->FinishTutorial(); // once done, nothing more
    EXPECT_FALSE(things[3]->activeSelf());
    th()->OnRescueComplete(); // every later rescue: nothing runs, the album shows
    EXPECT_FALSE(tm()->IsRunning());
    EXPECT_TRUE(things[2]->activeSelf());

    // The room tutorial, started by the first room visit, hides what it introduces.
    things[7]->SetActive(true);
    th()->GUI_FirstRoomVisit();
    EXPECT_FALSE(things[7]->activeSelf());
    EXPECT_EQ(tm()->runningTutorial(), 1);
    tm()->StopTutorial();
    th()->TM_FinishRoomTutorial();
    things[7]->SetActive(true);
    th()->GUI_FirstRoomVisit(); // done: nothing
    EXPECT_TRUE(things[7]->activeSelf());
    EXPECT_FALSE(tm()->IsRunning());
}

// The room tutorial ends on the way back to the lobby: the button it reveals and the one its last
// stage points at are the room's own, which the room panning shows and hides.
TEST_F(FirstLaunch, TheRoomTutorialRevealsAndPointsAtTheRoomsLobbyButton) {
    ASSERT_NE(ctx.cameraPanning, nullptr);
    SceneObject* roomButton = ctx.cameraPanning->goLobbyButton;
    ASSERT_NE(roomButton, nullptr);
    EXPECT_EQ(th()->thingsToHide[9], roomButton);
    const auto& stages = tm()->book().tutorials.at(TutorialHelper::kRoomTutorial).stages;
    ASSERT_FALSE(stages.empty());
    EXPECT_EQ(FindObject(stages.back().highlight), roomButton);
    EXPECT_NE(roomButton, ctx.gameHandler->goLobbyButton);
}

// The album answers in the lobby as ever, but only the room tour's album stage is moved on by it: a
// lobby album tap during the first-time road does not skip the stage the player is on.
TEST_F(FirstLaunch, TheLobbyAlbumDoesNotMoveTheFirstTimeRoadOn) {
    ReadLetter();
    th()->GUI_CloseGrannyLetter();
    for (int i = 0; i < 5; ++i)
        tm()->NextStage();
    ASSERT_EQ(tm()->stageIndex(), 5);
    engine->Advance(0.5);
    ctx.roomHandler->GUI_OnAlbumTapped();
    engine->Advance(0.5);
    EXPECT_TRUE(ctx.guiHandler->Gallery_Popup->activeSelf()) << "the album opens";
    EXPECT_EQ(tm()->runningTutorial(), 0);
    EXPECT_EQ(tm()->stageIndex(), 5);
}

TEST_F(ReturningPlayer, SeesNoLetterAndTheCallsStillReturnQuietly) {
    EXPECT_FALSE(th()->tutorialContainer->activeSelf());
    EXPECT_FALSE(th()->gameObject().activeSelf());
    EXPECT_EQ(TutorialHelper::Instance, th());
    EXPECT_EQ(PlayerPrefsManager::getPlayerCoins(), 250) << "a finished player keeps everything";
    th()->FinishTutorial();
    th()->OnRescueComplete();
    th()->GoToNextStage();
    EXPECT_FALSE(tm()->IsRunning());
    EXPECT_EQ(PlayerPrefsManager::getPlayerCoins(), 250);
    EXPECT_STREQ(th()->LetterPhase(), "closed");
}

TEST_F(ReturningPlayer, OnlyNarrowScreensMoveTheOptionButtons) {
    std::array<SceneObject*, 4> options{};
    for (size_t i = 0; i < options.size(); ++i) {
        options[i] = engine->scenes().activeScene()->CreateObject("Option" + std::to_string(i));
        options[i]->transform().SetPosition({-20, 0, 0});
        th()->optionTransforms[i] = &options[i]->transform();
    }
    th()->narrowPlacement = {{-21, 1, 0}, {-22, 2, 0}, {-23, 3, 0}, {-24, 4, 0}};
    th()->PlaceOptions(1080, 1920);
    EXPECT_FLOAT_EQ(options[0]->transform().position().x, -20);
    th()->PlaceOptions(1080, 2340);
    for (size_t i = 0; i < options.size(); ++i)
        EXPECT_FLOAT_EQ(options[i]->transform().position().x, -21.0f - static_cast<float>(i));
}

// Walks a tutorial's stages with the points of play in the order a player reaches them; each must
// meet a stage that waits for exactly that kind of move.
void Walk(TutorialManager* tm, int tutorial, const std::vector<std::pair<StageAdvance, std::string>>& road) {
    tm->StartTutorial(tutorial);
    for (const auto& [move, text] : road) {
        ASSERT_TRUE(tm->IsRunning()) << "ended before " << text;
        const TutorialStage* s = tm->currentStage();
        EXPECT_EQ(s->text, text) << "stage " << tm->stageIndex();
        EXPECT_EQ(s->advance, move) << "stage " << tm->stageIndex() << " " << s->text;
        if (move == StageAdvance::Tap)
            tm->GUI_TapDialog();
        else
            tm->NextStage();
    }
}

TEST_F(ReturningPlayer, TheAdvancePointsLandOnTheRightStages) {
    struct Receiver : Component {
        Receiver(TutorialManager* tm) {
            RegisterInvokable("TM_OnStartedTutorial", [] {});
            RegisterInvokable("TM_GoToPhone", [] {});
            RegisterInvokable("TM_OnExitedTutorial", [] {});
        }
    };
    tm()->AddHookReceiver(
        engine->scenes().activeScene()->CreateObject("Panning")->AddComponent<Receiver>(tm()));
    using A = StageAdvance;
    Walk(tm(), 0,
         {{A::Tap, "T0_WELCOME"},
          {A::Highlight, "T0_WINDOW"},  // the window is tapped
          {A::Game, "T0_WIGGLE"},       // the rescued cat comes out
          {A::Game, "T0_RESCUED"},      // its reward panel is closed
          {A::Highlight, "T0_GO_HOME"}, // back to the lobby
          {A::Game, "T0_TREATS"},       // a treat is bought
          {A::Game, "T0_FEED"},         // the cat has eaten it
          {A::Tap, "T0_NEW_FACE"}});
    ASSERT_TRUE(tm()->IsRunning());
    EXPECT_EQ(tm()->currentStage()->text, "T0_PLAY") << "the last stage waits for FinishTutorial";
    EXPECT_EQ(tm()->currentStage()->advance, A::Game);
    Walk(tm(), 1,
         {{A::Game, "T1_ROOM"}, // the sweep to the room's edge ends
          {A::Tap, "T1_EDGE"},
          {A::Game, ""},           // back at the telephone
          {A::Game, "T1_PHONE"},   // the telephone is tapped
          {A::Game, "T1_CATALOG"}, // the furniture catalog is closed
          {A::Tap, "T1_TABLE"},
          {A::Game, "T1_ALBUM"}, // the album is tapped
          {A::Game, ""},         // and closed again
          {A::Tap, "T1_LOBBY"}});
    EXPECT_FALSE(tm()->IsRunning());
    EXPECT_TRUE(PlayerPrefsManager::HasPlayerFinishedRoomTutorial());
}

TEST(TutorialHandlerTest, ShowsElevenMessagesInOrderThenNothingMore) {
    mewtest::EngineWorld world;
    SceneObject* o = world.Create("Dialog");
    auto* label = o->AddComponent<Label>();
    auto* handler = o->AddComponent<TutorialHandler>();
    handler->lbl_DialogText = label;
    world.Frames(1);
    ASSERT_EQ(handler->tutorialMessages.size(), 11u);
    EXPECT_EQ(handler->tutorialMessages[10], "Missing string: TUTORIAL_DIALOG_10");
    for (int i = 0; i < 11; ++i)
        handler->setNextMessage();
    EXPECT_EQ(label->text(), handler->tutorialMessages[10]);
    label->SetText("untouched");
    handler->setNextMessage(); // the twelfth
    EXPECT_EQ(label->text(), "untouched");
}

} // namespace
