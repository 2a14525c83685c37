/*
 * Builds the whole list of hint texts at Start, then steps through it by index, updating the label
 * and the dialog placement.
 */
#include "game/tutorial/TutorialHandler.h"

#include "game/presentation/LocalizationManager.h"
#include "platform/ui/Label.h"

TutorialHandler::TutorialHandler() {
    RegisterInvokable("setNextMessage", [this] { setNextMessage(); });
}

void TutorialHandler::Start() {
    tutorialMessages.clear();
    std::string key = TutorialDialogTemplate;
    const size_t slot = key.find("{0}");
    for (int i = 0; i < kMessageCount; ++i) {
        std::string k = key;
        // Replaces the three characters of the slot in a fresh copy, so 10 gives
        // "TUTORIAL_DIALOG_10".
        k.replace(slot, 3, std::to_string(i));
        tutorialMessages.push_back(LocalizationManager::Instance ? LocalizationManager::Instance->getText(k)
                                                                 : "Missing string: " + k);
    }
}

void TutorialHandler::setNextMessage() {
    // Counts from -1, so the first call shows message 0. The two lists are checked separately
    // because their lengths may differ.
    ++currentMessage;
    if (currentMessage < static_cast<int>(tutorialMessages.size()) && lbl_DialogText)
        lbl_DialogText->SetText(tutorialMessages[currentMessage]);
    if (currentMessage < static_cast<int>(dialogPlacements.size()))
        nextDialogPlacement = dialogPlacements[currentMessage];
}
