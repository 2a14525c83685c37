/*
 * Reads the saved coin balance on each refresh and writes one formatted text to five labels. No
 * copy of the balance is kept, so a change shows only after the next refresh. Opening the coin
 * store also sets the connection notice and starts the shine routine, whose handle tells whether
 * it is running until closing stops it.
 */
#include "game/store/CoinStoreHandler.h"

#include "game/core/PlayerPrefsManager.h"
#include "game/presentation/LocalizationManager.h"
#include "game/time/InternetChecker.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/routine/Yielders.h"
#include "platform/ui/Label.h"

using namespace mew;

std::string CoinStoreHandler::CoinsText(int coins) {
    std::string text = CoinsTemplate;
    // The template must contain "{0}": without it find() returns npos and replace() throws.
    text.replace(text.find("{0}"), 3, std::to_string(coins));
    return text;
}

void CoinStoreHandler::CheckWiring() const {
    mew::CheckRefs(static_cast<const CoinStoreCountersRefs&>(*this), "CoinStoreHandler");
    mew::CheckRefs(static_cast<const CoinStoreCatalogRefs&>(*this), "CoinStoreHandler");
    mew::CheckRefs(static_cast<const CoinStoreRefs&>(*this), "CoinStoreHandler");
}

void CoinStoreHandler::Start() {
    // The first shine's rotation serves as the starting pose for all of them.
    if (!shineTransforms.empty()) defaultShineRotation = shineTransforms[0]->localRotation();
    UpdatePlayerCoinsLabel(); // the counters never show a stale figure, even before a store opens
}

void CoinStoreHandler::UpdatePlayerCoinsLabel() {
    const std::string text = CoinsText(PlayerPrefsManager::getPlayerCoins());
    // No label is tested for null, so all five must be wired even if their store is never opened.
    for (Label* l : {lbl_storeCoins, lbl_playerCoinsTreats, lbl_playerCoinsRescue, lbl_furnitureCoins,
                     lbl_IAPStoreCoins})
        l->SetText(text);
}

void CoinStoreHandler::OnCoinStoreOpen() {
    // A missing checker counts as offline.
    const bool online = InternetChecker::Instance && InternetChecker::Instance->hasInternetConnection();
    connectionError->SetActive(!online);
    if (LocalizationManager::Instance)
        lbl_connectionError->SetText(LocalizationManager::Instance->getText("COIN_STORE_ERROR"));
    // Opening twice must not start a second routine, which would double the turning speed.
    if (online && !shineRoutine) shineRoutine = StartRoutine(ShineRoutine());
    UpdatePlayerCoinsLabel();
}

void CoinStoreHandler::OnCoinStoreClose() {
    if (shineRoutine) StopRoutine(shineRoutine);
    // Emptied so that the next opening starts the routine again.
    shineRoutine = {};
}

Routine CoinStoreHandler::ShineRoutine() {
    while (true) {
        co_await Yielders::EndOfFrame();
        for (Transform* t : shineTransforms) {
            // Scaled by frame time: at speed 30, a 0.02 s frame adds 0.6.
            t->SetLocalRotation(t->localRotation() *
                                Quaternion::EulerZ(shineRotationSpeed * Time::deltaTime()));
            // Past half a turn the quaternion's z changes sign: start the turn over.
            if (t->localRotation().z < 0) t->SetLocalRotation(defaultShineRotation);
        }
    }
}
