#pragma once
// One language's texts of the consent dialog: the age question and the terms page. The package ships
// an English and a Spanish set; the game hands the dialog the set of the language it chose.
#include <string>

namespace mew {

struct ConsentTexts {
    std::string language; // "en", "es"
    std::string title;
    std::string question;
    std::string yesButton; // the player is at or over the age limit
    std::string noButton;  // the player is under it
    std::string termsTitle;
    std::string termsText;
    std::string acceptButton;

    static constexpr int kAgeLimit = 13;
    static const ConsentTexts& English();
    static const ConsentTexts& Spanish();

    bool operator==(const ConsentTexts&) const = default;
};

} // namespace mew
