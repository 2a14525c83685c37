/*
 * Holds the one localization service, which outlives scene changes, and its list of language
 * listeners. Awake loads the stored language; setLang saves the choice and swaps the texts without
 * telling anyone, and NextLanguage does the same and then raises the event.
 */
#include "game/presentation/LocalizationManager.h"

#include "game/core/PlayerPrefsManager.h"
#include "game/core/Singleton.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

LocalizationManager* LocalizationManager::Instance = nullptr;

LocalizationManager::LanguageChangedEvent::Subscription
LocalizationManager::LanguageChangedEvent::Add(OnLanguageChanged handler) {
    // Ids come from a rising counter, so removing by id hits just the one handler, even if the
    // same function was added twice.
    const Subscription id = m_next++;
    m_handlers.emplace_back(id, std::move(handler));
    return id;
}

void LocalizationManager::LanguageChangedEvent::Remove(Subscription subscription) {
    std::erase_if(m_handlers, [&](const auto& entry) { return entry.first == subscription; });
}

// Because the pass runs over a copy, a handler added during it is first called at the next change,
// and one removed during it is still called this time.
void LocalizationManager::LanguageChangedEvent::Raise() const {
    // A copy, so handlers may subscribe or unsubscribe while it runs.
    const auto handlers = m_handlers;
    for (const auto& entry : handlers)
        if (entry.second) entry.second();
}

void LocalizationManager::Awake() {
    // A second instance stops here, before it can touch the stored language or load texts.
    if (!ClaimInstance(Instance, this)) {
        mew::Log::Info("An instance of LocalizationManager already exists");
        return;
    }
    currentLang = StoredLanguage();
    localizedText.Clear();
    setLang(currentLang);
    mew::DontDestroyOnLoad(&gameObject());
}

void LocalizationManager::OnDestroy() {
    // A duplicate being destroyed must not clear the pointer to the live service.
    if (Instance == this) Instance = nullptr;
}

std::string LocalizationManager::Text(std::string_view textKey) {
    // Without a service the caller gets the missing-text prefix and the key, so the gap shows on
    // screen.
    return Instance ? Instance->getText(textKey)
                    : std::string(LocalizationTable::MissingPrefix) + std::string(textKey);
}

std::string LocalizationManager::getText(const char* textKey) const {
    if (!textKey) return std::string(LocalizationTable::MissingPrefix);
    return localizedText.getText(std::string_view(textKey));
}

void LocalizationManager::setLang(LANGUAGES lang) {
    PlayerPrefsManager::setLang(static_cast<int>(lang));
    const char* fileName = FileNameFor(lang);
    if (!fileName) return; // already reported by the preference layer
    currentLang = lang;
    localizationDataFileName = fileName;
    localizedText.LoadFile(localizationDataFileName); // replaces every text, even when it fails
}

void LocalizationManager::NextLanguage() {
    int next = static_cast<int>(currentLang) + 1;
    if (next >= Max_Languages) next = 0;
    setLang(static_cast<LANGUAGES>(next));
    // Raised after setLang, so handlers that call getText already read the new language.
    if (onLanguageChanged.HasSubscribers()) onLanguageChanged.Raise();
}

const char* LocalizationManager::FileNameFor(LANGUAGES lang) {
    switch (lang) {
    case LANGUAGES::EN:
        return "Localization_EN.json";
    case LANGUAGES::ES:
        return "Localization_ES.json";
    }
    return nullptr;
}

LocalizationManager::LANGUAGES LocalizationManager::StoredLanguage() {
    const int stored = PlayerPrefsManager::getLang();
    // A stored number that is no known language falls back to English.
    return IsLanguage(stored) ? static_cast<LANGUAGES>(stored) : LANGUAGES::EN;
}
