/*
 * Reports the shell's state by asking which objects are visible, rather than by keeping any record
 * of its own. Small helpers reduce the promo panel and the coin store to one word each. Every key
 * is written even without a GUI handler, with "closed" or empty values.
 */
#include "game/scenes/ShellState.h"

#include "game/core/PlayerPrefsManager.h"
#include "game/presentation/LocalizationManager.h"
#include "game/presentation/NoticeToast.h"
#include "game/shell/GUI_Handler.h"
#include "game/shell/Popup.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"

namespace {
// Accepts null, so optional fields and FindChild results can be passed straight in.
bool Shown(const mew::SceneObject* o) {
    return o && o->activeInHierarchy();
}
// The order of the checks is the priority: if rewards and the waiter are both visible, the answer
// is "rewards".
std::string PromoState(const GUI_Handler& gui) {
    if (!Shown(gui.promoCodesUI)) return "closed";
    if (Shown(gui.rewardsContainer)) return "rewards";
    if (Shown(gui.waiter)) return "waiting";
    return Shown(gui.invalidMessage) ? "invalid" : "entry";
}
// "closed", "open", or "offline" (open with the no-connection notice).
std::string CoinStoreState(const GUI_Handler& gui) {
    if (!Shown(gui.coinStoreObj)) return "closed";
    return Shown(gui.coinStoreObj->FindChild("connectionError")) ? "offline" : "open";
}
} // namespace

nlohmann::json ShellState() {
    nlohmann::json out;
    // 0 is also the answer when there is no localization service.
    out["language"] =
        LocalizationManager::Instance ? static_cast<int>(LocalizationManager::Instance->getLang()) : 0;
    out["textSize"] = PlayerPrefsManager::GetTextSize();
    GUI_Handler* gui = GUI_Handler::Instance;
    nlohmann::json popups = nlohmann::json::array();
    // Searches from the parent of the settings popup, so only popups below that parent can be
    // listed.
    if (gui && gui->Settings_Popup && gui->Settings_Popup->parent())
        for (Popup* p : gui->Settings_Popup->parent()->GetComponentsInChildren<Popup>())
            if (Popup::IsOpen(*p)) popups.push_back(p->gameObject().name());
    out["popups"] = popups; // in drawing order: the last is the topmost
    out["promo"] = gui ? PromoState(*gui) : "closed";
    out["coinStore"] = gui ? CoinStoreState(*gui) : "closed";
    // The text is given only while the toast is showing, and is empty otherwise.
    out["notice"] = gui && gui->notice && gui->notice->showing() ? gui->notice->text() : "";
    return out;
}
