/*
 * Sells treats for coins, shows the stock on the jar, and brings a treat out for the cat.
 * OnTreatStoreOpen either puts out a treat already in stock or opens the store, where GUI_BuyTreat
 * leads to CompletePurchase. Putting a treat out does not spend it: the stock drops in
 * OnTreatGivenToCat, so leaving the lobby with the treat uneaten costs nothing. The count lives in
 * the player's preferences, and SetTreatsStock redraws the badge from it.
 */
#include "game/room/TreatsHandler.h"

#include "game/collection/SkinHandler.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/core/UtilsTamvex.h"
#include "game/presentation/SFXHandler.h"
#include "game/room/CatTreat.h"
#include "game/store/CoinStoreHandler.h"
#include "game/store/PromoCodesHandler.h"
#include "game/tutorial/TutorialHelper.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/routine/Yielders.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Label.h"

#include <string>

using namespace mew;

namespace {
// Runs after a purchase in the tutorial and after each feeding; once the tutorial is finished it
// does nothing.
void NextTutorialStage() {
    if (!PlayerPrefsManager::hasPlayerFinishedTutorial() && TutorialHelper::Instance)
        TutorialHelper::Instance->GoToNextStage();
}
} // namespace

TreatsHandler::TreatsHandler() {
    // The tutorial's feeding stage: the treat just bought comes out of the jar to be dragged.
    RegisterInvokable("TM_ShowTreat", [this] {
        if (PlayerPrefsManager::GetTreatsStock() > 0 && !treatObject->activeSelf()) OnTreatStoreOpen();
    });
}

void TreatsHandler::Start() {
    // Recorded before the store can start ShineRoutine, which returns the shine to this rotation.
    defaultShineRotation = treatsShineTransform->localRotation();
    SetTreatsStock();
    // Treats won with a promo code show on the jar at once.
    if (PromoCodesHandler::Instance)
        PromoCodesHandler::Instance->treatsHandler_SetTreatsStock = [this] { SetTreatsStock(); };
}

void TreatsHandler::OnDestroy() {
    // The callback captures this, so it must not outlive the handler.
    if (PromoCodesHandler::Instance) PromoCodesHandler::Instance->treatsHandler_SetTreatsStock = nullptr;
}

void TreatsHandler::SetTreatsStock() {
    const int stock = PlayerPrefsManager::GetTreatsStock();
    // The number is UI, drawn over the world: while the treat's puff covers the jar it waits.
    const bool shown = stock > 0 && !catTreat->cloudShown();
    if (shown) lbl_treatsStock->SetText(std::to_string(stock));
    goTreatsStock->SetActive(shown);
}

void TreatsHandler::OnTreatStoreOpen() {
    if (skinHandler->HasPlayerUnlockedAllFaces()) return;
    // A treat being chewed is already spoken for: a jar tap must not bring it back whole.
    if (catTreat->isEating()) return;
    if (PlayerPrefsManager::GetTreatsStock() > 0) {
        catTreat->OnPlayerBoughtTreat();
        treatObject->SetActive(true);
        return;
    }
    // Ends a shine left from an earlier opening; two routines on the same transform would turn it
    // at double speed.
    StopRoutine(shineRoutine);
    shineRoutine = StartRoutine(ShineRoutine());
    treatStoreUI->SetActive(true);
    coinStoreHandler->OnTreatsOrToyStoreOpen();
}

void TreatsHandler::GUI_BuyTreat() {
    if (skinHandler->HasPlayerUnlockedAllFaces()) return;
    if (PlayerPrefsManager::getPlayerCoins() >= UtilsTamvex::TREAT_PRICE) {
        CompletePurchase();
        return;
    }
    // The red stays until GUI_CloseTreatStore sets the color back to white.
    treatStoreUICoins->color = Color{1, 0, 0, 1};
}

void TreatsHandler::CompletePurchase() {
    {
        // The payment and the new treat are written in one batch, which closes before the badge is
        // redrawn from the stored count.
        mew::PreferenceStore::Batch batch(PlayerPrefsManager::Store());
        PlayerPrefsManager::ReducePlayerCoins(UtilsTamvex::TREAT_PRICE, productName);
        PlayerPrefsManager::IncreaseTreatsStock(1);
    }
    SetTreatsStock();
    if (SFXHandler::Instance) SFXHandler::Instance->PlayPurchaseSFX();
    coinStoreHandler->OnPurchaseComplete();
    if (!PlayerPrefsManager::hasPlayerFinishedTutorial()) {
        // In the tutorial one purchase closes the store before the next stage starts; later the
        // store stays open, so several treats can be bought in a row.
        GUI_CloseTreatStore();
        NextTutorialStage();
    }
}

void TreatsHandler::GUI_CloseTreatStore() {
    treatStoreUICoins->color = Color::White();
    treatStoreUI->SetActive(false);
    StopRoutine(shineRoutine);
}

void TreatsHandler::OnTreatGivenToCat() {
    PlayerPrefsManager::DecreaseTreatsStock(1);
    SetTreatsStock();
    NextTutorialStage();
}

void TreatsHandler::OnExitedLobby() {
    treatObject->SetActive(false);
    catTreat->OnPlayerBoughtTreat();
    SetTreatsStock(); // a puff cut short showed no badge
}

Routine TreatsHandler::ShineRoutine() {
    for (;;) {
        // The loop has no exit of its own: this wait hands control back each frame, and
        // StopRoutine ends it when the store closes.
        co_await Yielders::EndOfFrame();
        treatsShineTransform->Rotate(shineRotationSpeed * Time::deltaTime());
        // Once z turns negative the shine starts over from the recorded rotation.
        if (treatsShineTransform->localRotation().z < 0)
            treatsShineTransform->SetLocalRotation(defaultShineRotation);
    }
}
