#include "game/shell/LoadingHandler.h"

#include "game/core/PlayerPrefsManager.h"
#include "game/presentation/LocalizationManager.h"
#include "game/presentation/LocalizationTable.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/os/Application.h"
#include "platform/routine/Yielders.h"
#include "platform/sdk/ConsentDialog.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

#include <algorithm>

using mew::Yielders;

namespace {
// The game's terms and privacy policy, from the text file of the dialog's language (the game's own
// table may still hold another language when the system's is neither of ours).
mew::ConsentDocuments DocumentsIn(const std::string& language) {
    LocalizationTable table;
    table.LoadFile(LocalizationManager::FileNameFor(language == "es" ? LocalizationManager::LANGUAGES::ES
                                                                     : LocalizationManager::LANGUAGES::EN));
    // A text the file lacks stays empty, and a document without a body gets no link.
    auto text = [&table](const char* key) {
        const std::string* found = table.Find(key);
        return found ? *found : std::string();
    };
    auto document = [&text](const char* link, const char* title, const char* body) {
        return mew::ConsentDocument{text(link), text(title), text(body)};
    };
    return {document("CONSENT_TERMS_LINK", "CONSENT_TERMS_TITLE", "CONSENT_TERMS_BODY"),
            document("CONSENT_PRIVACY_LINK", "CONSENT_PRIVACY_TITLE", "CONSENT_PRIVACY_BODY"),
            text("CONSENT_DOCUMENT_CLOSE")};
}
} // namespace

LoadingHandler* LoadingHandler::Instance = nullptr;

void LoadingHandler::Awake() {
    Instance = this;
    StartRoutine(WaitForOthersInit());
}

void LoadingHandler::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

mew::Routine LoadingHandler::WaitForOthersInit() {
    while (!LocalizationManager::Instance)
        co_await Yielders::EndOfFrame();
    SetInitialLanguage();
    Init();
}

void LoadingHandler::SetInitialLanguage() {
    const std::string system = mew::Application::SystemLanguage();
    int language = -1;
    if (system == "en")
        language = static_cast<int>(LocalizationManager::LANGUAGES::EN);
    else if (system == "es")
        language = static_cast<int>(LocalizationManager::LANGUAGES::ES);
    if (language < 0 && LocalizationManager::Instance) {
        // Not a fault: the language the player had stays.
        const bool es = LocalizationManager::Instance->getLang() == LocalizationManager::LANGUAGES::ES;
        mew::Log::Info("System language \"" + system +
                       "\" is neither English nor Spanish: keeping the stored " + "language, " +
                       (es ? "Spanish (es)" : "English (en)"));
    }
    GUI_SelectLanguage(language);
}

void LoadingHandler::GUI_SelectLanguage(int language) {
    // -1 keeps the stored language; only a real choice goes to the localization service.
    if (LocalizationManager::Instance && language >= 0)
        LocalizationManager::Instance->setLang(static_cast<LocalizationManager::LANGUAGES>(language));
    PlayerPrefsManager::setInitialLangSelected();
    if (language == 1)
        consentDialog->SetTranslation(*langES);
    else if (language == 0)
        consentDialog->SetTranslation(*langEN);
    consentDialog->SetDocuments(DocumentsIn(consentDialog->translation().language));
    if (!m_loadStarted) {
        m_loadStarted = true;
        StartRoutine(LoadAsynchronously());
    }
}

void LoadingHandler::Init() {
    txtVersion->SetText(mew::Application::version());
    languageSelection->SetActive(false);
}

mew::Routine LoadingHandler::LoadAsynchronously() {
    co_await Yielders::WaitForSeconds(0.5f);
    mew::Engine* engine = mew::Engine::Current();
    if (!engine) co_return;
    m_operation = engine->scenes().LoadSceneAsync(kGameSceneIndex);
    if (!m_operation) co_return; // logged by the scene manager
    m_operation->allowSceneActivation = false;
    while (!m_operation->isDone()) {
        const float fill = std::clamp(m_operation->progress() / 0.9f, 0.0f, 1.0f);
        img_Loading->SetFillAmount(fill);
        if (fill >= 1.0f) {
            // First launch: the game is ready behind the bar; ask for consent now, in the chosen language.
            if (!consentDialog->IsShowing()) {
                consentDialog->ShowIfNeeded();
                // Under the dialog's dim the version would read at 2.2:1; it is no part of the question.
                if (consentDialog->IsShowing()) txtVersion->gameObject().SetActive(false);
            }
            // Activation waits for a full bar that has been drawn, and for the consent answer.
            if (consentDialog->IsAnswered()) m_operation->allowSceneActivation = true;
        }
        co_await mew::NextFrame{};
    }
}
