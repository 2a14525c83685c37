#pragma once
// The tutorial-stage framework. It runs one tutorial of its book at a time, stage by stage: each stage
// may show a popup card with a text (in the language last set), point a hand or a ring at one scene
// object, and call the game's hook methods by name when it begins. A stage moves on when its popup is
// tapped, when its highlighted object is tapped, or, for stages that wait on the game, when the game
// asks for the next stage.
//
// The four operations are SetLanguage, StartTutorial, NextStage and StopTutorial. NextStage and
// StopTutorial do nothing while no tutorial runs, so the game may call them at any point of play.
// Leaving the last stage ends the tutorial. A hook that asks for the next stage while its stage is
// still beginning is honoured once the stage has begun.
//
// The popup lives on a canvas of its own above the game's: "TutorialDialog" (the card, with
// "TutorialDialogText" and the hint "TutorialDialogHint"), "TutorialPointer", "TutorialRing" and, on
// stages that wait for a tap, the full-screen "TutorialBlocker" that takes the tap instead of the
// scene behind it (all but the object the next stage points at, or else its own, see TutorialBlocker). The
// card never covers the object it points at (see TutorialLayout); the hand lies inside that object.
#include "platform/core/Component.h"
#include "platform/render/Color.h"
#include "platform/render/Sprite.h"
#include "platform/sdk/TutorialBook.h"

#include <optional>
#include <string>
#include <vector>

namespace mew {

class Scene;
class Canvas;
class Image;
class TutorialBlocker;
class Label;
class RectTransform;

struct TutorialLook {
    SpritePtr cardSprite;    // nine-slice card; a plain colour when null
    SpritePtr pointerSprite; // the hand, drawn pointing up
    SpritePtr ringSprite;
    Color cardColor = Color::White();
    Color textColor{0.30f, 0.20f, 0.33f, 1.0f};
    Color hintColor{0.66f, 0.23f, 0.35f, 1.0f}; // small text: a deep pink that reads at 5.8:1 on the card
    Color blockerColor{0.10f, 0.06f, 0.14f, 0.28f};
    float fontSize = 50;
    Vector2 cardSize{940, 400};
    float margin = 70;
    float pointerSize = 150;
    std::string hintKey = "TAP_TO_CONTINUE"; // text under a tap stage's card, when the book has it
    int sortingOrder = 800;
};

class TutorialManager : public Component {
public:
    // Builds the hidden popup under a new root object "TutorialStages" of `scene`.
    static TutorialManager* Create(Scene& scene, const TutorialLook& look);

    void SetBook(TutorialBook book);
    const TutorialBook& book() const { return m_book; }
    // Hooks are sent by name to these components, first come first served; a name none of them
    // knows goes to the first component of the scene that registered it.
    void AddHookReceiver(Component* receiver);

    // The four operations.
    void SetLanguage(int index);
    void StartTutorial(int index);
    void NextStage();
    void StopTutorial();

    int language() const { return m_language; }
    bool IsRunning() const { return m_tutorial >= 0; }
    int runningTutorial() const { return m_tutorial; }
    int stageIndex() const { return m_stage; }
    const TutorialStage* currentStage() const;
    // The text the popup shows now ("" when it shows none).
    std::string currentText() const;

    // The object the stage points at now (null when none, or when it is not shown), and in screen
    // pixels from the top-left corner where it is and where the hand is (nullopt while hidden).
    SceneObject* highlighted() const;
    std::optional<Rect> TargetScreenRect() const;
    std::optional<Rect> PointerScreenRect() const;

    // The popup's card and blocker call this.
    void GUI_TapDialog();

    void Update() override;
    void LateUpdate() override;

private:
    void EnterStage(int stage);
    void CallHook(const std::string& name);
    void ShowStage();
    void HideAll();
    void FollowHighlight();
    void FitCard(bool withHint);
    std::optional<Rect> HighlightRect() const;
    void ResolveHighlight();
    std::vector<Rect> KeepClearRects() const;
    std::optional<Rect> NextStageTarget() const;

    TutorialLook m_look;
    TutorialBook m_book;
    std::vector<Component*> m_receivers;
    int m_language = 0;
    int m_tutorial = -1;
    int m_stage = -1;
    uint64_t m_serial = 0;                  // bumped whenever the stage changes, so hooks notice a jump
    int m_hookDepth = 0;                    // > 0 while a stage's hooks are running
    int m_pendingAdvances = 0;              // NextStage calls made by hooks of the stage that is beginning
    SceneObject* m_highlighted = nullptr;   // the first of the candidates that shows
    std::vector<SceneObject*> m_candidates; // the stage's highlight objects
    std::vector<SceneObject*> m_keepClear;  // the stage's keep-clear objects
    uint64_t m_stageFrame = 0;              // the frame the stage began in
    bool m_holePassesNext = false;          // the blocker's hole is the next stage's object

    Canvas* m_canvas = nullptr;
    SceneObject* m_blocker = nullptr;
    TutorialBlocker* m_blockerImage = nullptr;
    SceneObject* m_dialog = nullptr;
    Image* m_card = nullptr;
    Label* m_text = nullptr;
    Label* m_hint = nullptr;
    SceneObject* m_pointer = nullptr;
    SceneObject* m_ring = nullptr;
};

} // namespace mew
