// The label binder's wiring, the notice toast, and the order the shell's screens are built in.
//
// Labels of screens that other areas build are bound where those screens are built. Those whose
// screens do not exist yet are made here, with their field names, under the hidden PendingLabels
// holder: the builder of such a screen takes its label from there (ctx.labelsHandler->Lbl_…), re-parents
// and places it, so the binding stays one field per label.
#include "game/presentation/LabelsHandler.h"
#include "game/presentation/NoticeToast.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameSceneShell.h"
#include "game/scenes/GameSprites.h"
#include "game/scenes/SceneKit.h"
#include "game/shell/GUI_Handler.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

using namespace mew;

namespace {
// Layout, canvas units of the 1080×1920 reference.
constexpr kit::Place kPending{0.5f, 0.5f, 0, 0, 600, 120}; // until the label's own screen places it
constexpr float kNoticeW = 900, kNoticeH = 200, kNoticeBottom = 300;
constexpr kit::Place kNotice{0.5f, 0, 0, kNoticeBottom, kNoticeW, kNoticeH};
constexpr kit::Place kNoticeText{0.5f, 0.5f, 0, 0, kNoticeW - 80, kNoticeH - 50};

void BindPending(GameSceneContext& ctx) {
    SceneObject* holder = kit::Holder(*ctx.scene, "PendingLabels", ctx.canvas);
    LabelsHandler* labels = ctx.labelsHandler;
    for (const LabelsHandler::Binding& b : LabelsHandler::Bindings) {
        Label*& field = labels->*b.label;
        if (field) continue;
        field = kit::Spawn(*ctx.scene,
                           kit::LabelDef{.name = b.field, .parent = holder, .place = kPending, .size = 56});
    }
    holder->SetActive(false);
}
} // namespace

namespace shell {

void BuildNotice(GameSceneContext& ctx) {
    Scene& s = *ctx.scene;
    SceneObject* holder = kit::Holder(s, "NoticeToast", ctx.canvas);
    auto* toast = holder->AddComponent<NoticeToast>();
    Image* panel = kit::Spawn(s, kit::ImageDef{.name = "noticePanel",
                                               .parent = holder,
                                               .place = kNotice,
                                               .sprite = ctx.sprites->Get("ui/panel_dark"),
                                               .sliced = true,
                                               .catchTaps = false}); // a notice never blocks a tap
    Label* text = kit::Spawn(s, kit::LabelDef{.name = "lbl_notice",
                                              .parent = &panel->gameObject(),
                                              .place = kNoticeText,
                                              .size = 52,
                                              .color = Color::White(),
                                              .bold = true});
    toast->panel = &panel->gameObject();
    toast->label = text;
    ctx.guiHandler->notice = toast;
    panel->gameObject().SetActive(false);
}

void BuildLabels(GameSceneContext& ctx) {
    BindPending(ctx);
}

void BuildShell(GameSceneContext& ctx) {
    BuildSettings(ctx);
    BuildCredits(ctx);
    BuildPromoPanel(ctx);
    BuildCoinStore(ctx);
    BuildOverflowPopup(ctx);
    BuildNotice(ctx);
    BuildLabels(ctx);
}

} // namespace shell
