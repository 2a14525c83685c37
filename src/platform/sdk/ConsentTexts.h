#pragma once
// One language's texts of the consent dialog: the age question and the terms page. The package ships
// an English and a Spanish set; the game hands the dialog the set of the language it chose, and the
// texts of its own terms and privacy policy as documents (the package ships none).
#include <string>

namespace mew {

// A document the terms page links to: the link's caption, and the title and text of its card.
struct ConsentDocument {
    std::string link;
    std::string title;
    std::string body; // rich text
    bool empty() const { return body.empty(); }
    bool operator==(const ConsentDocument&) const = default;
};

// The documents the terms page opens in a scrollable card, and the card's close caption.
struct ConsentDocuments {
    ConsentDocument termsOfUse;
    ConsentDocument privacyPolicy;
    std::string closeButton;
    bool operator==(const ConsentDocuments&) const = default;
};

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
