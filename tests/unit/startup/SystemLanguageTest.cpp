// The player's language as the machine reports it: locale parsing, the variables' precedence and the
// command-line override.
#include "platform/os/Application.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

using mew::Application;

namespace {

// Sets the three locale variables for one test and puts the old values back afterwards.
class LocaleEnv {
public:
    // A null argument removes the variable and an empty string sets it to empty, two states the
    // tests tell apart.
    LocaleEnv(const char* lcAll, const char* lcMessages, const char* lang) {
        Set("LC_ALL", lcAll);
        Set("LC_MESSAGES", lcMessages);
        Set("LANG", lang);
    }
    // A variable that was absent is removed again, not left empty. The language override is
    // cleared too, so it cannot leak into the next test.
    ~LocaleEnv() {
        for (auto& [name, old] : m_saved) {
            if (old)
                setenv(name.c_str(), old->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        Application::SetSystemLanguageOverride("");
    }

private:
    void Set(const char* name, const char* value) {
        // The old value is copied into a string before the variable changes, because setenv may
        // invalidate the pointer getenv returned.
        const char* old = std::getenv(name);
        m_saved.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

} // namespace

// The language is the part before the region, encoding or modifier, in lower case: "PT-br" gives
// "pt" and "de_DE@euro" gives "de". Three letters are accepted, while "C", "POSIX" and a name with
// a digit such as "e1_XX" give no language.
TEST(SystemLanguage, LanguageOfLocaleNames) {
    struct Case {
        const char* locale;
        const char* language;
    } cases[] = {
        {"es_ES.UTF-8", "es"},   {"en_US", "en"}, {"de_DE@euro", "de"}, {"PT-br", "pt"}, {"es", "es"},
        {"fil_PH.UTF-8", "fil"}, {"C", ""},       {"C.UTF-8", ""},      {"POSIX", ""},   {"", ""},
        {"e1_XX", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Application::LanguageOfLocale(c.locale), c.language) << c.locale;
}

// LC_ALL comes before LC_MESSAGES, and LC_MESSAGES before LANG. The first non-empty one decides
// even when it names no language, so LANG is not consulted after LC_ALL=C.
TEST(SystemLanguage, LocaleVariablesInPrecedenceOrder) {
    struct Case {
        const char *lcAll, *lcMessages, *lang, *expected;
    } cases[] = {
        {"es_ES.UTF-8", "de_DE.UTF-8", "en_US.UTF-8", "es"},
        {nullptr, "de_DE.UTF-8", "en_US.UTF-8", "de"},
        {"", "", "es_MX.UTF-8", "es"}, // empty variables do not count
        {nullptr, nullptr, "en_GB.UTF-8", "en"},
        {"C", nullptr, "es_ES.UTF-8", ""}, // LC_ALL=C is a choice: no language
        {nullptr, nullptr, nullptr, ""},
    };
    for (const auto& c : cases) {
        // Lives for one row: its destructor restores the environment before the next row sets its
        // own.
        LocaleEnv env(c.lcAll, c.lcMessages, c.lang);
        EXPECT_EQ(Application::SystemLanguage(), c.expected)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " "
            << (c.lang ? c.lang : "-");
    }
}

// The override goes through the same parsing as a locale name, so "ES" gives "es" and "de_AT"
// gives "de". An empty override hands the choice back to the environment.
TEST(SystemLanguage, OverrideWinsUntilCleared) {
    LocaleEnv env("en_US.UTF-8", nullptr, nullptr);
    Application::SetSystemLanguageOverride("ES");
    EXPECT_EQ(Application::SystemLanguage(), "es");
    Application::SetSystemLanguageOverride("de_AT");
    EXPECT_EQ(Application::SystemLanguage(), "de");
    Application::SetSystemLanguageOverride("");
    EXPECT_EQ(Application::SystemLanguage(), "en");
}

// The splash and loading scene tests expect the same text on their labels, so a new version number
// has to be changed there as well.
TEST(SystemLanguage, VersionIsTheBuiltOne) {
    EXPECT_EQ(Application::version(), "1.0.0");
}
