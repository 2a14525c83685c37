#include "game/room/TreatsHandler.h"

#include "game/core/PlayerPrefsManager.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Label.h"

#include <string>

void TreatsHandler::Start() {
    SetTreatsStock();
}

void TreatsHandler::SetTreatsStock() {
    const int stock = PlayerPrefsManager::GetTreatsStock();
    if (stock > 0) {
        if (lbl_treatsStock) lbl_treatsStock->SetText(std::to_string(stock));
        if (goTreatsStock) goTreatsStock->SetActive(true);
    } else if (goTreatsStock) {
        goTreatsStock->SetActive(false);
    }
}
