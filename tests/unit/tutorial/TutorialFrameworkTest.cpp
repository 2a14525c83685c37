// The stage framework: reading the stage data, the four operations, hooks by name, and where the
// popup goes.
#include "support/EngineWorld.h"

#include "platform/input/Input.h"
#include "platform/sdk/TutorialBook.h"
#include "platform/sdk/TutorialLayout.h"
#include "platform/sdk/TutorialManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace mew;

namespace {

// Two tutorials in two languages. The stages of t0 each move on differently: stage 0 names no
// "advance" and goes on a tap, stage 1 waits on the game, stage 2 has no text and its own hook
// asks for the next, and stage 3 is the last. The tests rely on these positions, so inserting a
// stage shifts their indexes. "Target" in t1 is created by the test that needs it.
const char* kBook = R"({
  "languages": ["en", "es"],
  "texts": {"en": {"A": "first", "B": "second", "C": "third"},
            "es": {"A": "primero", "B": "segundo", "C": "tercero"}},
  "tutorials": [
    {"name": "t0", "stages": [
      {"text": "A", "hooks": ["Mark1", "Mark2"]},
      {"text": "B", "advance": "game"},
      {"advance": "game", "hooks": ["Skip"]},
      {"text": "C"}]},
    {"name": "t1", "stages": [{"text": "A", "highlight": "Target", "advance": "highlight"}]}]
})";

// Records the hooks it receives; "Skip" asks for the next stage from inside its own stage's start.
class HookLog : public Component {
public:
    std::vector<std::string> calls;
    // Null until SetUp fills it in. The "Skip" hook uses it unchecked, so it must be set before
    // any tutorial starts.
    TutorialManager* tm = nullptr;
    HookLog() {
        // The handler captures name by value because the loop variable is gone when the hook is
        // called. The pointer itself stays good, as it points to a string literal.
        for (const char* name : {"Mark1", "Mark2"})
            RegisterInvokable(name, [this, name] { calls.push_back(name); });
        RegisterInvokable("Skip", [this] {
            calls.push_back("Skip");
            tm->NextStage();
        });
    }
};

struct Framework : ::testing::Test {
    mewtest::EngineWorld world;
    TutorialManager* tm = nullptr;
    HookLog* hooks = nullptr;
    // The receiver is added before any test starts a tutorial, because StartTutorial calls the
    // first stage's hooks at once, without waiting for a frame.
    void SetUp() override {
        tm = TutorialManager::Create(*world.engine->scenes().activeScene(), TutorialLook{});
        std::string error;
        auto book = TutorialBook::Parse(kBook, "test.json", error);
        // Stops here if the data was refused, since the next line takes the book out of the
        // result.
        ASSERT_TRUE(book) << error;
        tm->SetBook(std::move(*book));
        hooks = world.Create("Hooks")->AddComponent<HookLog>();
        hooks->tm = tm;
        tm->AddHookReceiver(hooks);
    }
    // The tests also ask about hidden objects, so FindObject has to find inactive ones. The result
    // is not checked: a name that exists nowhere crashes the test instead of giving false.
    bool Active(const char* name) { return FindObject(name)->activeInHierarchy(); }
};

TEST_F(Framework, StagesRunInOrderCallingTheirHooksAndEndAfterTheLast) {
    tm->NextStage(); // nothing runs yet: nothing happens
    tm->StopTutorial();
    EXPECT_FALSE(tm->IsRunning());

    tm->StartTutorial(0);
    EXPECT_EQ(tm->stageIndex(), 0);
    // The log is never cleared, so the exact list also shows that the idle calls above ran no
    // hook.
    EXPECT_EQ(hooks->calls, (std::vector<std::string>{"Mark1", "Mark2"}));
    EXPECT_EQ(tm->currentText(), "first");
    EXPECT_TRUE(Active("TutorialDialog"));
    EXPECT_TRUE(Active("TutorialBlocker")) << "a tap stage takes the tap instead of the scene";

    tm->GUI_TapDialog();
    EXPECT_EQ(tm->stageIndex(), 1);
    EXPECT_FALSE(Active("TutorialBlocker")) << "a stage waiting on the game lets taps through";
    tm->GUI_TapDialog();
    EXPECT_EQ(tm->stageIndex(), 1) << "a tap does not move a stage that waits on the game";

    // Stage 2 asks for the next stage while it begins: it is honoured once, after its hooks.
    tm->NextStage();
    // One outer call goes from stage 1 to 2, and the request made inside the "Skip" hook goes from
    // 2 to 3. Honouring that request twice would run past stage 3, the last, and end the tutorial.
    EXPECT_EQ(tm->stageIndex(), 3);
    EXPECT_EQ(hooks->calls.back(), "Skip");

    // The argument is an index into the book's "languages", so 1 is "es". The text of the running
    // stage changes at once, without a stage change.
    tm->SetLanguage(1);
    EXPECT_EQ(tm->currentText(), "tercero");
    tm->SetLanguage(7); // not in the data: ignored
    EXPECT_EQ(tm->language(), 1);

    tm->GUI_TapDialog();
    EXPECT_FALSE(tm->IsRunning());
    EXPECT_FALSE(Active("TutorialDialog"));
    tm->NextStage();
    EXPECT_FALSE(tm->IsRunning());
}

TEST_F(Framework, StopEndsTheTutorialAndAnUnknownTutorialDoesNotStart) {
    tm->StartTutorial(0);
    tm->StopTutorial();
    EXPECT_FALSE(tm->IsRunning());
    // The index is -1 while nothing runs, which keeps it apart from stage 0.
    EXPECT_EQ(tm->stageIndex(), -1);
    // The book holds tutorials 0 and 1 only.
    tm->StartTutorial(5);
    EXPECT_FALSE(tm->IsRunning());
    tm->StartTutorial(0);
    tm->StartTutorial(0); // again: from its first stage
    EXPECT_EQ(tm->stageIndex(), 0);
}

TEST_F(Framework, AHighlightStageMovesOnWhenItsObjectIsTapped) {
    SceneObject* canvas = FindObject("TutorialStages");
    SceneObject* target = world.Create("Target", canvas);
    RectTransform* r = EnsureRect(target);
    // Both anchors sit in the canvas's lower corner, so the position is measured from there and
    // sizeDelta is the whole size, 100 by 100, whatever the canvas measures.
    r->anchorMin = r->anchorMax = {0, 0};
    r->anchoredPosition = {300, 300};
    r->sizeDelta = {100, 100};
    tm->StartTutorial(1);
    world.Frames(1);
    EXPECT_TRUE(Active("TutorialPointer"));

    Canvas* c = canvas->GetComponent<Canvas>();
    // Objects are placed in canvas units but the input queue takes screen points, so both taps are
    // converted first.
    Vector2 away = c->CanvasToScreen({800, 1500}), on = c->CanvasToScreen({300, 300});
    // The order matters: the tap that misses has to come first, while the stage is still waiting,
    // because the tap on the object ends the tutorial. Press and release are given a frame each.
    for (Vector2 p : {away, on}) {
        world.engine->input().QueuePointer(0, PointerAction::Down, p);
        world.Frames(1);
        world.engine->input().QueuePointer(0, PointerAction::Up, p);
        world.Frames(1);
        if (p.x == away.x) {
            EXPECT_TRUE(tm->IsRunning()) << "a tap elsewhere does not count";
        }
    }
    // This tutorial has a single stage, so moving on from it shows as the tutorial ending.
    EXPECT_FALSE(tm->IsRunning());
}

// A stage pointing at several objects points at the first that shows on the screen; the hand lies
// inside it, shrunk to fit a small one.
TEST_F(Framework, AStagePointsAtTheFirstOfItsObjectsThatShows) {
    std::string error;
    // Here "highlight" is a list, in order of preference, where the shared book gives a single
    // name. Waiting on the game keeps the stage in place while the frames run.
    auto book = TutorialBook::Parse(R"({"languages": ["en"], "texts": {"en": {"A": "a"}},
        "tutorials": [{"stages": [{"text": "A", "highlight": ["Near", "Far"], "advance": "game"}]}]})",
                                    "t.json", error);
    ASSERT_TRUE(book) << error;
    tm->SetBook(std::move(*book));
    SceneObject* canvas = FindObject("TutorialStages");
    auto place = [&](const char* name, Vector2 at, Vector2 size) {
        SceneObject* o = world.Create(name, canvas);
        RectTransform* r = EnsureRect(o);
        r->anchorMin = r->anchorMax = {0, 0};
        r->anchoredPosition = at;
        r->sizeDelta = size;
        return o;
    };
    // 300 units tall at height -400, it lies wholly below zero, so the first name in the list has
    // nothing on the screen.
    SceneObject* near = place("Near", {300, -400}, {300, 300}); // below the screen's edge
    place("Far", {700, 600}, {90, 90});
    tm->StartTutorial(0);
    world.Frames(1);
    ASSERT_NE(tm->highlighted(), nullptr);
    EXPECT_EQ(tm->highlighted()->name(), "Far");
    // Half a unit of slack on each side absorbs rounding in the conversion to screen coordinates.
    auto inside = [](const Rect& a, const Rect& b) {
        return a.x >= b.x - 0.5f && a.y >= b.y - 0.5f && a.xMax() <= b.xMax() + 0.5f &&
               a.yMax() <= b.yMax() + 0.5f;
    };
    for (int frame = 0; frame < 30; ++frame) { // the hand bobs, inside the object all along
        world.Frames(1);
        // Either rectangle can be absent, so this stops the test before they are dereferenced.
        ASSERT_TRUE(tm->PointerScreenRect() && tm->TargetScreenRect());
        EXPECT_TRUE(inside(*tm->PointerScreenRect(), *tm->TargetScreenRect()));
    }
    // The choice is made again while the stage runs, not fixed at its start: "Near" takes over
    // once it is on the screen although "Far" still shows, and hiding it hands the pointer back.
    EnsureRect(near)->anchoredPosition = {300, 400};
    world.Frames(1);
    EXPECT_EQ(tm->highlighted(), near);
    near->SetActive(false);
    world.Frames(1);
    EXPECT_EQ(tm->highlighted()->name(), "Far");
}

TEST(TutorialBookTest, RefusesBrokenDataNamingTheEntry) {
    // The second field is a fragment of the expected message, not the whole of it, so the wording
    // around it may change. The loop below also wants the source name passed to Parse in every
    // message.
    struct Case {
        const char* json;
        const char* mentions;
    } cases[] = {
        {"[1]", "not a JSON object"},
        {R"({"languages": ["en"], "texts": {}, "tutorials": []})", "no texts for language \"en\""},
        {R"({"languages": ["en", "es"], "texts": {"en": {"A": "a"}, "es": {}},
             "tutorials": [{"stages": [{"text": "A"}]}]})",
         "stage 0: text \"A\" is missing in \"es\""},
        {R"({"languages": ["en"], "texts": {"en": {}}, "tutorials": [{"stages": [{"placement": "left"}]}]})",
         "\"placement\""},
        {R"({"languages": ["en"], "texts": {"en": {}}, "tutorials": [{"stages": [{"advance": "highlight"}]}]})",
         "needs a highlight"},
        {R"({"languages": ["en"], "texts": {"en": {}}, "tutorials": [{"stages": [{"advance": "tap"}]}]})",
         "without a text"},
        {R"({"languages": ["en"], "texts": {"en": {}}, "tutorials": [{"stages": [{"hooks": "TM_X"}]}]})",
         "\"hooks\""},
        {R"({"languages": ["en"], "texts": {"en": {}}, "tutorials": [{"stages": [{"highlight": ["A", 3]}]}]})",
         "\"highlight\" must be an object's name or a list of names"},
        {R"({"languages": ["en"], "texts": {"en": {}}, "tutorials": [{"stages": [{"keepClear": "Bar"}]}]})",
         "\"keepClear\" must be a list of names"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(TutorialBook::Parse(c.json, "stages.json", error)) << c.json;
        EXPECT_NE(error.find("stages.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

TEST(TutorialBookTest, TheShippedStagesReadAndSpeakBothLanguages) {
    std::ifstream in(std::string(MEWSTACK_TEST_DATA_DIR) + "/TutorialStages.json");
    std::stringstream ss;
    // A file that cannot be opened leaves the text empty, which then fails as a refused parse
    // below.
    ss << in.rdbuf();
    std::string error;
    auto book = TutorialBook::Parse(ss.str(), "TutorialStages.json", error);
    ASSERT_TRUE(book) << error;
    ASSERT_EQ(book->languages, (std::vector<std::string>{"en", "es"}));
    // The texts are indexed by language, in the order of the list checked above. This compares
    // only how many there are.
    ASSERT_EQ(book->tutorials.size(), 2u);
    EXPECT_EQ(book->texts[0].size(), book->texts[1].size()) << "every text in both languages";
}

// A card kept off a bar at the top of the screen slides down below it rather than leave the top; one
// that cannot slide (the object pointed at is there) takes the other side.
TEST(TutorialLayoutTest, TheCardSlidesPastThePlacesItKeepsClear) {
    // At the top the card's centre is at 1920 - 70 - 150 = 1700, so it spans 1550 to 1850 and runs
    // into the bar, which starts at 1780. To clear it, the centre has to come down to 1630 or
    // lower.
    const Vector2 canvas{1080, 1920}, card{940, 300};
    const float margin = 70;
    const Rect bar{200, 1780, 700, 100};
    DialogLayout l = PlaceDialog(canvas, card, DialogPlacement::TOP, Rect{100, 100, 200, 200}, margin, {bar});
    EXPECT_EQ(l.placement, DialogPlacement::TOP);
    EXPECT_LE(l.center.y + card.y / 2, bar.y) << "below the bar";
    l = PlaceDialog(canvas, card, DialogPlacement::TOP, std::nullopt, margin, {bar});
    EXPECT_LE(l.center.y + card.y / 2, bar.y);
    // The object spans 1400 to 1600. A card slid just below the bar would span 1480 to 1780 and
    // cover it, so the top is given up.
    l = PlaceDialog(canvas, card, DialogPlacement::TOP, Rect{440, 1400, 200, 200}, margin, {bar});
    EXPECT_EQ(l.placement, DialogPlacement::BOTTOM);
    EXPECT_EQ(PlaceDialog(canvas, card, DialogPlacement::TOP, std::nullopt, margin).center.y,
              canvas.y - margin - card.y / 2)
        << "nothing to keep clear: the top as ever";
}

TEST(TutorialLayoutTest, TheCardNeverCoversWhatItPointsAt) {
    const Vector2 canvas{1080, 1920}, card{940, 400};
    const float margin = 70;
    // A card that cannot stay in the centre goes to the side away from the object. The canvas's
    // middle is 960: an object centred at 920 sends the card to the top, one centred at 1050 to
    // the bottom.
    struct Case {
        DialogPlacement wanted;
        std::optional<Rect> target;
        DialogPlacement expected;
    } cases[] = {
        {DialogPlacement::TOP, std::nullopt, DialogPlacement::TOP},
        {DialogPlacement::CENTER, Rect{440, 1500, 200, 200}, DialogPlacement::CENTER},
        {DialogPlacement::TOP, Rect{440, 1600, 200, 200}, DialogPlacement::BOTTOM},
        {DialogPlacement::BOTTOM, Rect{440, 100, 200, 200}, DialogPlacement::TOP},
        {DialogPlacement::CENTER, Rect{440, 820, 200, 200}, DialogPlacement::TOP},
        {DialogPlacement::CENTER, Rect{440, 1000, 200, 100}, DialogPlacement::BOTTOM},
    };
    for (const Case& c : cases) {
        DialogLayout l = PlaceDialog(canvas, card, c.wanted, c.target, margin);
        EXPECT_EQ(l.placement, c.expected) << static_cast<int>(c.wanted);
        if (c.target) {
            Rect r{l.center.x - card.x / 2, l.center.y - card.y / 2, card.x, card.y};
            // Comparing heights is enough, because a centred card spans 70 to 1010 across and
            // every object here lies within that. Touching edges are allowed.
            EXPECT_TRUE(r.yMax() <= c.target->y || r.y >= c.target->yMax()) << "covers the object";
        }
    }
}

} // namespace
