// Hit-testing, scrolling, typing and the dropdown, driven through the engine's input.
#include "unit/ui/UiFixture.h"

#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollRect.h"

using namespace mew;

TEST_F(UiTest, HitTestingRespectsCanvasGroupsAndClipRects) {
    SceneObject* back = MakeUi("Back", nullptr, 0, 0, 1080, 1920);
    back->AddComponent<Image>();
    // The group has no graphic of its own, so a raycast can find its child but not the group
    // itself.
    SceneObject* group = MakeUi("Group", nullptr, 0, 0, 1080, 1920);
    auto* cg = group->AddComponent<CanvasGroup>();
    SceneObject* front = MakeUi("Front", group, 100, 100, 200, 200);
    front->AddComponent<Image>();
    SceneObject* mask = MakeUi("Mask", nullptr, 500, 500, 200, 200);
    mask->AddComponent<RectMask2D>();
    // In canvas units the child covers 400 to 800 on both axes and the mask 500 to 700. The point
    // 600 is inside both; 450 is inside the child only.
    SceneObject* inside = MakeUi("Inside", mask, -100, -100, 400, 400); // sticks out of the mask
    inside->AddComponent<Image>();
    Frames(1);

    EXPECT_EQ(canvas->Raycast(Screen(200, 200)), front) << "the later sibling is on top";
    cg->alpha = 0; // invisible but still catching the pointer, as groups do
    EXPECT_EQ(canvas->Raycast(Screen(200, 200)), front);
    cg->blocksRaycasts = false;
    // Unlike a zero alpha, this switch takes the whole group out of hit-testing, so the ray falls
    // through to the background.
    EXPECT_EQ(canvas->Raycast(Screen(200, 200)), back);
    EXPECT_EQ(canvas->Raycast(Screen(600, 600)), inside);
    EXPECT_EQ(canvas->Raycast(Screen(450, 450)), back) << "outside the mask the child is not there";
    front->GetComponent<Image>()->raycastTarget = false;
    // The group blocks again, so only the image's own raycastTarget can be what keeps the front
    // object from being hit.
    cg->blocksRaycasts = true;
    EXPECT_EQ(canvas->Raycast(Screen(200, 200)), back);
}

// Sets up a vertical scroll view whose content can travel 2000 − 600 = 1400 units. An anchored y
// of 0 shows the top and 1400 the end.
class ScrollTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // A 400×600 view with 2000-unit-tall content, top-aligned.
        view = MakeUi("View", nullptr, 100, 100, 400, 600);
        // The image gives the view a surface that the pointer can hit.
        view->AddComponent<Image>();
        view->AddComponent<RectMask2D>();
        SceneObject* c = Make("Content", view);
        content = EnsureRect(c);
        // Anchors and pivot sit on the view's top edge, so a positive y moves the content up and
        // reveals what is further down. The width is stretched: a sizeDelta.x of 0 means exactly
        // as wide as the view.
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        content->sizeDelta = {0, 2000};
        scroll = view->AddComponent<ScrollRect>();
        scroll->content = content;
        Frames(1);
    }
    SceneObject* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollTest, DragMovesContentThenInertiaCarriesItAndSlowsDown) {
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f) << "1 is the top";
    // Drag upwards by 200 canvas units over a few frames.
    Pointer(PointerAction::Down, Screen(300, 300));
    // Pointer() runs a frame for each event, so the drag moves 50 units a frame and leaves a real
    // velocity behind. Queued together, the moves would not be spread over time.
    for (int i = 1; i <= 4; ++i)
        Pointer(PointerAction::Move, Screen(300, 300 + 50.0f * i));
    // The full 200 units arrive; no part of the drag is lost to a start threshold.
    EXPECT_NEAR(content->anchoredPosition.y, 200, 1);
    Pointer(PointerAction::Up, Screen(300, 500));
    float speed0 = scroll->velocity.y;
    EXPECT_GT(speed0, 100) << "released while moving: it keeps going";
    float y0 = content->anchoredPosition.y;
    Frames(30);
    EXPECT_GT(content->anchoredPosition.y, y0);
    EXPECT_LT(scroll->velocity.y, speed0) << "and slows down";
    // After ten more seconds the velocity must be exactly zero, so it has to be cut off at some
    // point and not merely keep shrinking.
    Frames(600);
    EXPECT_EQ(scroll->velocity.y, 0);
    EXPECT_LT(scroll->verticalNormalizedPosition(), 1);
    // The slack allows for rounding at the lower end; whatever the speed of the release, the
    // content must come to rest within its bounds.
    EXPECT_GE(scroll->verticalNormalizedPosition(), -1e-3f);
}

TEST_F(ScrollTest, VelocitySetEveryFrameRollsAndElasticBoundsSpringBack) {
    for (int i = 0; i < 60; ++i) {
        // Set again before each frame because inertia slows it down every time. 120 units a second
        // is 2 units a frame.
        scroll->velocity = {0, 120};
        Frames(1);
    }
    // About 120 units per second for one second (the deceleration eats a little of each frame).
    EXPECT_NEAR(content->anchoredPosition.y, 120, 6);

    // Pulled below the top, the content springs back to it.
    scroll->StopMovement();
    content->anchoredPosition = {0, -300};
    Frames(120);
    EXPECT_NEAR(content->anchoredPosition.y, 0, 0.5f);

    // Clamped: never beyond the end.
    scroll->movementType = ScrollRect::MovementType::Clamped;
    // 0 is the bottom, the opposite of an anchored y of 0: the content moves up by the full 1400.
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->anchoredPosition.y, 1400, 0.01f);
    for (int i = 0; i < 30; ++i) {
        // This would push the content about 33 units past the end in each frame if nothing held
        // it.
        scroll->velocity = {0, 2000};
        Frames(1);
    }
    EXPECT_NEAR(content->anchoredPosition.y, 1400, 0.01f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);
}

TEST_F(ScrollTest, MouseWheelOverTheViewScrollsIt) {
    // Without the elastic spring, the position is exact after a single frame.
    scroll->movementType = ScrollRect::MovementType::Clamped;
    engine->input().QueueScroll({0, -2}, Screen(300, 300)); // two notches towards the user: further down
    Frames(1);
    EXPECT_NEAR(content->anchoredPosition.y, 2 * scroll->scrollSensitivity, 0.01f);
    // Only two notches lead back to the top, so the other three must be discarded.
    engine->input().QueueScroll({0, 5}, Screen(300, 300));
    Frames(1);
    EXPECT_NEAR(content->anchoredPosition.y, 0, 0.01f) << "clamped at the top";
    // The view covers x 100 to 500 and y 100 to 700, so this point misses it. The scroll goes
    // downwards because an upward one would change nothing at the top anyway.
    engine->input().QueueScroll({0, -2}, Screen(900, 1500)); // not over the view
    Frames(1);
    EXPECT_NEAR(content->anchoredPosition.y, 0, 0.01f);
}

TEST_F(UiTest, InputFieldFocusesOnTapAndEditsTypedText) {
    SceneObject* fieldObj = MakeUi("Field", nullptr, 100, 100, 600, 120);
    fieldObj->AddComponent<Image>();
    auto* field = fieldObj->AddComponent<InputField>();
    SceneObject* textObj = MakeUi("Text", fieldObj, 0, 0, 600, 120);
    field->textComponent = textObj->AddComponent<Label>();
    SceneObject* ph = MakeUi("Placeholder", fieldObj, 0, 0, 600, 120);
    field->placeholder = ph->AddComponent<Label>();
    // The limit counts characters, not bytes: "<b>ñ" is four characters but five bytes.
    field->characterLimit = 6;
    std::vector<std::string> changes, ends;
    field->AddOnValueChanged([&](const std::string& t) { changes.push_back(t); });
    field->AddOnEndEdit([&](const std::string& t) { ends.push_back(t); });
    Frames(1);

    // Queued text is used up by the next frame. It is not kept for later, or it would show up once
    // the field has focus.
    engine->input().QueueText("ignored");
    Frames(1);
    EXPECT_EQ(field->text(), "") << "not focused: typing goes nowhere";

    Pointer(PointerAction::Down, Screen(300, 150));
    Pointer(PointerAction::Up, Screen(300, 150));
    ASSERT_TRUE(field->isFocused());
    // Focus alone hides the placeholder; the text is still empty here.
    EXPECT_FALSE(ph->activeSelf());

    engine->input().QueueText("<b>ñ");
    Frames(1);
    EXPECT_EQ(field->text(), "<b>ñ");
    EXPECT_FALSE(field->textComponent->richText) << "typed tags show as typed";
    engine->input().QueueKey(Key::Backspace);
    Frames(1);
    EXPECT_EQ(field->text(), "<b>") << "a backspace takes the whole two-byte ñ";
    // Three characters are already there, so only MEO fits. The newline is dropped and does not
    // end the edit: the end-edit list further down holds a single entry, from the Return key.
    engine->input().QueueText("MEOWMEOW\n");
    Frames(1);
    EXPECT_EQ(field->text(), "<b>MEO") << "cut at six characters, control characters dropped";
    // Each batch of input reports one change, not one per character, and the text typed without
    // focus reported none.
    EXPECT_EQ(changes, (std::vector<std::string>{"<b>ñ", "<b>", "<b>MEO"}));

    engine->input().QueueKey(Key::Return);
    Frames(1);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"<b>MEO"});

    // A press elsewhere ends the edit too.
    field->ActivateInputField();
    Pointer(PointerAction::Down, Screen(900, 1500));
    Pointer(PointerAction::Up, Screen(900, 1500));
    EXPECT_FALSE(field->isFocused());
    // The end of an edit is reported even though the text did not change this time.
    EXPECT_EQ(ends.size(), 2u);
}

TEST_F(UiTest, DropdownListChoosesAnOption) {
    SceneObject* obj = MakeUi("Language", nullptr, 300, 1000, 400, 100);
    obj->AddComponent<Image>();
    auto* dd = obj->AddComponent<Dropdown>();
    // The first option is selected by default, so the caption reads English after one frame.
    dd->options = {"English", "Español", "Deutsch"};
    SceneObject* cap = MakeUi("Caption", obj, 0, 0, 400, 100);
    dd->captionText = cap->AddComponent<Label>();
    std::vector<int> picked;
    dd->AddOnValueChanged([&](int v) { picked.push_back(v); });
    Frames(1);
    EXPECT_EQ(dd->captionText->text(), "English");

    Pointer(PointerAction::Down, Screen(500, 1050));
    Pointer(PointerAction::Up, Screen(500, 1050));
    ASSERT_TRUE(dd->expanded());
    EXPECT_EQ(dd->list()->parent(), canvasObj) << "drawn above everything else";
    // Rows hang below the control, 90 units each: the second row's centre is 8 + 90 + 45 below it.
    Vector2 row2 = Screen(500, 1000 - 8 - 90 - 45);
    // The point is at y = 1000 − 143 = 857, in the middle of the second row, which spans 812 to
    // 902. That row is index 1.
    Pointer(PointerAction::Down, row2);
    Pointer(PointerAction::Up, row2);
    EXPECT_EQ(dd->value(), 1);
    EXPECT_EQ(dd->captionText->text(), "Español");
    EXPECT_FALSE(dd->expanded());
    // Opening the list reports nothing; only the choice does.
    EXPECT_EQ(picked, std::vector<int>{1});
    dd->SetValue(7);
    EXPECT_EQ(dd->value(), 2) << "clamped to the list";
}

// A double tap on a popup's close button: the first tap closes the popup, the second must not land on
// the button that lay under it (the wheel's close sits over the lobby's gear). A button that stays
// shown still takes a quick second tap, and the one under the popup answers once the moment is over.
TEST_F(UiTest, ASecondTapJustAfterATapClosedAPopupLandsOnNothingUnderIt) {
    // under counts clicks on the button hidden by the popup, stays those on a button that the
    // popup never covers.
    int under = 0, stays = 0;
    SceneObject* gear = MakeUi("Gear", nullptr, 800, 1700, 200, 200);
    gear->AddComponent<Image>();
    gear->AddComponent<Button>()->AddOnClick([&] { ++under; });
    SceneObject* next = MakeUi("Next", nullptr, 100, 100, 200, 200);
    next->AddComponent<Image>();
    next->AddComponent<Button>()->AddOnClick([&] { ++stays; });
    SceneObject* popup = MakeUi("Popup", nullptr, 0, 800, 1080, 1120);
    popup->AddComponent<Image>();
    // Relative to the popup at (0, 800), this puts the close button at (800, 1700), exactly over
    // the gear. A tap at (900, 1800) therefore hits whichever of the two is on top.
    SceneObject* close = MakeUi("Close", popup, 800, 900, 200, 200);
    close->AddComponent<Image>();
    close->AddComponent<Button>()->AddOnClick([&] { popup->SetActive(false); });
    Frames(1);
    // Press and release take one frame each, so two taps in a row are only a few frames apart.
    auto tap = [&](Vector2 at) {
        Pointer(PointerAction::Down, at);
        Pointer(PointerAction::Up, at);
    };
    tap(Screen(900, 1800));
    ASSERT_FALSE(popup->activeSelf());
    tap(Screen(900, 1800));
    EXPECT_EQ(under, 0) << "the second tap of the double tap";
    // The pause holds for buttons anywhere on the screen, not just at the point where the popup
    // closed.
    tap(Screen(200, 200));
    EXPECT_EQ(stays, 0) << "no button takes a press in that moment";
    // The cast drops any fraction of a frame, and the extra frame makes sure the guard time has
    // fully passed.
    Frames(static_cast<int>(Button::kTapGuard * 60) + 1);
    tap(Screen(900, 1800));
    EXPECT_EQ(under, 1);
    // Neither the gear's click nor the first of these hides its button, so no new pause begins and
    // both taps count.
    tap(Screen(200, 200));
    tap(Screen(200, 200));
    EXPECT_EQ(stays, 2) << "a button that stays takes a quick second tap";
}
