#pragma once
// Every text the game shows in the player's language. A singleton component created at start-up that
// survives scene changes: it loads the current language's table from "Localization_EN.json" or
// "Localization_ES.json" in the data folder, answers lookups, cycles the language and tells its
// subscribers when the language button changed it. The chosen language lives in the preference
// store, reached only through PlayerPrefsManager. Main thread only.
#include "game/presentation/LocalizationKeys.h"
#include "game/presentation/LocalizationTable.h"
#include "platform/core/Component.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class LocalizationManager : public mew::Component {
public:
    enum class LANGUAGES : int { EN = 0, ES = 1 };
    static constexpr int Max_Languages = 2;

    using OnLanguageChanged = std::function<void()>;

    // The subscribers of onLanguageChanged. A raise calls the handlers subscribed when it begins;
    // subscribing or unsubscribing from inside a handler counts from the next raise.
    class LanguageChangedEvent {
    public:
        using Subscription = uint64_t;
        Subscription Add(OnLanguageChanged handler);
        void Remove(Subscription subscription);
        bool HasSubscribers() const { return !m_handlers.empty(); }
        void Raise() const;

    private:
        std::vector<std::pair<Subscription, OnLanguageChanged>> m_handlers;
        Subscription m_next = 1;
    };

    // The key constants; each holds its own name.
#define MEW_DECLARE_TEXT_KEY(name) static constexpr const char* name = #name;
#define MEW_DECLARE_SKIN_TEXT_KEYS(stem)                                                                     \
    static constexpr const char* CAT_NAME_##stem = "CAT_NAME_" #stem;                                        \
    static constexpr const char* CAT_DESC_##stem = "CAT_DESC_" #stem;
    MEW_FIXED_TEXT_KEYS(MEW_DECLARE_TEXT_KEY)
    MEW_SKIN_NAME_KEYS(MEW_DECLARE_SKIN_TEXT_KEYS)
#undef MEW_DECLARE_TEXT_KEY
#undef MEW_DECLARE_SKIN_TEXT_KEYS

    // Every key constant above, in declaration order (the fixed keys, then name and description
    // per skin).
#define MEW_LIST_TEXT_KEY(name) #name,
#define MEW_LIST_SKIN_TEXT_KEYS(stem) "CAT_NAME_" #stem, "CAT_DESC_" #stem,
    static constexpr auto KeyCatalogue = std::to_array<const char*>(
        {MEW_FIXED_TEXT_KEYS(MEW_LIST_TEXT_KEY) MEW_SKIN_NAME_KEYS(MEW_LIST_SKIN_TEXT_KEYS)});
#undef MEW_LIST_TEXT_KEY
#undef MEW_LIST_SKIN_TEXT_KEYS

    static LocalizationManager* Instance;

    std::string localizationDataFileName;
    LocalizationTable localizedText;
    LANGUAGES currentLang = LANGUAGES::EN;
    LanguageChangedEvent onLanguageChanged;

    void Awake() override;
    void OnDestroy() override;

    // The text of `textKey` in the current language, or "Missing string: " followed by the key
    // (nothing after the blank for a null key).
    std::string getText(std::string_view textKey) const {
        return localizedText.getText(textKey);
    }
    std::string getText(const char* textKey) const;
    // getText of the running manager, for code that may run before it exists (a scene under test).
    static std::string Text(std::string_view textKey);
    LANGUAGES getLang() const {
        return currentLang;
    }
    // Stores `lang`, makes it current and reloads the table; raises no event. A value outside
    // LANGUAGES is reported by the preference layer and changes nothing here.
    void setLang(LANGUAGES lang);
    // EN -> ES -> EN; raises onLanguageChanged once the new table is loaded and stored.
    void NextLanguage();

    static bool IsLanguage(int lang) {
        return lang >= 0 && lang < Max_Languages;
    }
    // "Localization_EN.json" / "Localization_ES.json"; nullptr outside LANGUAGES.
    static const char* FileNameFor(LANGUAGES lang);
    // The stored language, EN when the store holds something that is not a language.
    static LANGUAGES StoredLanguage();
};
