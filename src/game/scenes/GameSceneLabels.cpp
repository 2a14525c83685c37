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
#include "game/scenes/GameSceneWidgets.h"
#include "game/scenes/GameSprites.h"
#include "game/shell/GUI_Handler.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

using namespace mew;

namespace {
constexpr float kNoticeW = 900, kNoticeH = 200, kNoticeBottom = 300;

void BindPending(GameSceneContext& ctx) {
    SceneObject* holder = gameui::Stretch(*ctx.scene, "PendingLabels", ctx.canvas);
    LabelsHandler* labels = ctx.labelsHandler;
    for (const LabelsHandler::Binding& b : LabelsHandler::Bindings) {
        Label*& field = labels->*b.label;
        if (field) continue;
        field = widgets::Text(*ctx.scene, b.field, holder, {0.5f, 0.5f, 0, 0, 600, 120}, 56);
    }
    holder->SetActive(false);
}
} // namespace

namespace shell {

void BuildNotice(GameSceneContext& ctx) {
    Scene& s = *ctx.scene;
    SceneObject* holder = gameui::Stretch(s, "NoticeToast", ctx.canvas);
    auto* toast = holder->AddComponent<NoticeToast>();
    Image* panel = widgets::Picture(s, "noticePanel", holder, {0.5f, 0, 0, kNoticeBottom, kNoticeW, kNoticeH},
                                    ctx.sprites->Get("ui/panel_dark"), true);
    panel->raycastTarget = false; // a notice never blocks a tap
    Label* text = widgets::Text(s, "lbl_notice", &panel->gameObject(),
                                {0.5f, 0.5f, 0, 0, kNoticeW - 80, kNoticeH - 50}, 52, Color::White(), true);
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
