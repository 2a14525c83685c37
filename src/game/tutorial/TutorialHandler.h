#pragma once
// Granny's hints, a short list of localized messages read when the scene starts ("TUTORIAL_DIALOG_0"
// to "TUTORIAL_DIALOG_10", in the language of that moment). Each setNextMessage shows the next one;
// after the last nothing changes.
#include "platform/core/Component.h"

#include <string>
#include <vector>

namespace mew {
class Label;
}

class TutorialHandler : public mew::Component {
public:
    enum class DIALOG_PLACEMENT { CENTER = 0, TOP = 1, BOTTOM = 2 };
    static constexpr const char* TutorialDialogTemplate = "TUTORIAL_DIALOG_{0}";
    static constexpr int kMessageCount = 11;

    mew::Label* lbl_DialogText = nullptr;
    std::vector<std::string> tutorialMessages;
    int currentMessage = -1;
    std::vector<DIALOG_PLACEMENT> dialogPlacements;
    DIALOG_PLACEMENT nextDialogPlacement = DIALOG_PLACEMENT::CENTER;

    TutorialHandler();
    void Start() override;
    void setNextMessage();
};
