#include "platform/os/Application.h"

#include <cctype>
#include <cstdlib>
#include <optional>

#ifndef MEWSTACK_VERSION
#define MEWSTACK_VERSION "1.0.0"
#endif

namespace mew {
namespace {
std::optional<std::string>& Override() {
    static std::optional<std::string> value;
    return value;
}
} // namespace

std::string Application::version() {
    return MEWSTACK_VERSION;
}

std::string Application::LanguageOfLocale(std::string_view locale) {
    std::string lang;
    for (char c : locale) {
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        if (!std::isalpha(static_cast<unsigned char>(c))) return "";
        lang += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // "C" and "POSIX" are the untranslated locale, not a language; real codes have two or three letters.
    if (lang.size() < 2 || lang.size() > 3) return "";
    return lang;
}

std::string Application::SystemLanguage() {
    if (Override()) return LanguageOfLocale(*Override());
    // An empty variable does not count, as with setlocale.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        if (v && *v) return LanguageOfLocale(v);
    }
    return "";
}

void Application::SetSystemLanguageOverride(std::string_view language) {
    if (language.empty())
        Override().reset();
    else
        Override() = std::string(language);
}

} // namespace mew
