// The landing feedback of a run: the squash of each landed cat and the "+1" pops beside the score.
#include "game/scenes/GameScene.h"
#include "game/scenes/SceneKit.h"
#include "game/stacking/Cat.h"
#include "game/stacking/CatHandler.h"
#include "game/stacking/GameHandler.h"
#include "game/stacking/LandingFeedback.h"
#include "platform/core/Scene.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

using namespace mew;

// The unity build batches this file with others: its names keep to a namespace of their own.
namespace {
namespace landing {
// The pops start under the level line below the score and rise towards it: the band above the score
// is the lane of the cat in play (lower on the screen while the camera climbs a tall tower), and the
// coin pill sits beside the score.
constexpr kit::Place kPop{0.5f, 1, 0, -370, 170, 120}; // from the score's top edge: under "Level N"
constexpr float kPopFont = 96;
const Color kPopGold = Color::FromHex(0xFFD23F);
} // namespace landing
} // namespace

void GameScene::BuildLandingFeedback(GameSceneContext& ctx) {
    Scene& s = *ctx.scene;
    // A world object of its own that stays active, so a squash under way is always finished.
    auto* feedback = s.CreateObject("LandingFeedback")->AddComponent<LandingFeedback>();
    feedback->popColor = landing::kPopGold;
    feedback->popOutline = kit::kInk;
    for (Cat* cat : ctx.catHandler->catArray)
        cat->landingFeedback = feedback;

    Label* score = ctx.gameHandler->lbl_scoreText; // BuildGameplayUi made it
    for (int i = 0; i < LandingFeedback::kPops; ++i) {
        Label* pop = kit::Spawn(s, kit::LabelDef{.name = "ScorePop_" + std::to_string(i),
                                                 .parent = &score->gameObject(),
                                                 .place = landing::kPop,
                                                 .text = "+1",
                                                 .size = landing::kPopFont,
                                                 .color = landing::kPopGold.WithAlpha(0),
                                                 .bold = true,
                                                 .outline = kit::kInk.WithAlpha(0),
                                                 .outlineWidth = 9});
        pop->gameObject().GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
        feedback->pops[static_cast<size_t>(i)] = pop;
    }
}
