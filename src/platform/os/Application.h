#pragma once
// What the game asks the machine about itself: its own version and the player's language.
// The language comes from the locale variables in the usual precedence (LC_ALL, then LC_MESSAGES,
// then LANG), unless the command line pinned one with SetSystemLanguageOverride.
#include <string>
#include <string_view>

namespace mew {

class Application {
public:
    // The version text shown to players ("1.0.0").
    static std::string version();

    // The language as a lower-case ISO 639 code ("en", "es", "de"…), or "" when the locale names none
    // (unset, "C", "POSIX").
    static std::string SystemLanguage();
    // Pins the reported language (the --language option); an empty text returns to the locale.
    static void SetSystemLanguageOverride(std::string_view language);

    // The language part of a locale or language name: "es_ES.UTF-8" → "es", "PT-br" → "pt",
    // "C"/"POSIX"/"" → "".
    static std::string LanguageOfLocale(std::string_view locale);
};

} // namespace mew
