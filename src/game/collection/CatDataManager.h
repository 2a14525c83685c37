#pragma once
// Names and descriptions of the skins by skin id, in the stored language, from "CatsData_EN.json" or
// "CatsData_ES.json" in the data folder; the rescue reward shows them. A singleton component created
// at start-up that survives scene changes and reloads its texts whenever the language button switches
// the language. Main thread only.
#include "game/presentation/LocalizationManager.h"
#include "platform/core/Component.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

class CatDataManager : public mew::Component {
public:
    static CatDataManager* Instance;

    std::string m_catDataFileName;
    std::unordered_map<int, std::string> m_localizedNames;
    std::unordered_map<int, std::string> m_localizedDescriptions;
    LocalizationManager::LANGUAGES m_currentLang = LocalizationManager::LANGUAGES::EN;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The loaded text of skin `id`; empty for an id the file does not hold.
    std::string GetCatName(int id) const;
    std::string GetCatDescription(int id) const;

    // "CatsData_EN.json" / "CatsData_ES.json"; nullptr outside LANGUAGES.
    static const char* FileNameFor(LocalizationManager::LANGUAGES lang);

private:
    void InitializeTexts();
    // Unreadable or malformed files leave both tables empty; an id met twice stops the load at that
    // item. Each failure is logged.
    void LoadCatInformation();
    void OnLanguageChanged() { InitializeTexts(); }

    std::optional<LocalizationManager::LanguageChangedEvent::Subscription> m_subscription;
    LocalizationManager* m_subscribedTo = nullptr;
};
