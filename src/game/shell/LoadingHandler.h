#pragma once
// The loading scene's controller (scene 1). Once the localization service exists it applies the
// system language when that is English or Spanish (at every launch), hands the consent dialog the
// texts of that language, shows the version and loads the game scene, once per launch, filling the
// progress image as the load advances.
//
// The game scene does not take over until the consent dialog has its answer: on a first launch the
// dialog is shown over this scene once the bar is full (the game scene is built and waiting), and the
// game scene is activated only when the terms are accepted. On every launch activation also waits for
// the bar to be drawn full, so the bar always ends at 1. Lives only in scene 1; its routines end with it.
#include "platform/core/Component.h"
#include "platform/core/Refs.h"
#include "platform/core/SceneManager.h"

#include <memory>

namespace mew {
class Image;
class Label;
class SceneObject;
class ConsentDialog;
struct ConsentTexts;
} // namespace mew

// What LoadingScene::Build makes for the handler: the bar's fill, the language choice, the version
// line and the consent package's dialog with its two translations.
struct LoadingHandlerRefs {
    mew::Image* img_Loading = nullptr;
    mew::SceneObject* languageSelection = nullptr;
    const mew::ConsentTexts* langES = nullptr;
    const mew::ConsentTexts* langEN = nullptr;
    mew::Label* txtVersion = nullptr;
    mew::ConsentDialog* consentDialog = nullptr;
    MEW_REFS("LoadingScene::Build", img_Loading, languageSelection, langES, langEN, txtVersion, consentDialog)
};

class LoadingHandler : public mew::Component, public LoadingHandlerRefs {
public:
    static constexpr int kGameSceneIndex = 2;
    static LoadingHandler* Instance;

    void CheckWiring() const override { mew::CheckRefs(*this, "LoadingHandler"); }

    void Awake() override;
    void OnDestroy() override;

    // Applies a language (EN 0, ES 1, or -1 for none) and starts loading the game scene, once per launch.
    // Also the handler of the language-selection buttons.
    void GUI_SelectLanguage(int language);

    // The running load, or null before it began.
    const std::shared_ptr<mew::AsyncOperation>& loadOperation() const { return m_operation; }
    bool loadStarted() const { return m_loadStarted; }

private:
    mew::Routine WaitForOthersInit();
    void SetInitialLanguage();
    void Init();
    mew::Routine LoadAsynchronously();

    bool m_loadStarted = false;
    std::shared_ptr<mew::AsyncOperation> m_operation;
};
