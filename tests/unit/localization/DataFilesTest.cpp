// The packaged texts and catalogues, checked against what the code asks of them.
#include "game/presentation/LabelsHandler.h"
#include "game/presentation/LocalizationManager.h"
#include "game/presentation/LocalizationTable.h"
#include "platform/core/Log.h"
#include "unit/localization/LocalizationTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <sstream>

using loctest::RepoData;

namespace {

// A file that can't be opened yields an empty string, which the callers notice because it does not
// parse to a JSON object. Binary mode keeps the bytes exactly as they are on disk.
std::string ReadRepoFile(const std::string& name) {
    std::ifstream in(RepoData / name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Both tables through the real loader, with nothing logged on the way.
struct Tables {
    LocalizationTable en, es;
    // The data folder is a global setting, so the constructor puts the previous root back once
    // both files are loaded. The log capture starts before the loads, so even a message beside a
    // successful result fails the test. ASSERT macros can't be used in a constructor; after a
    // failed load the test therefore goes on with whatever the table holds.
    Tables() {
        mew::LogCapture log;
        const auto previous = mew::DataFolder::Root();
        mew::DataFolder::SetRoot(RepoData);
        EXPECT_EQ(en.LoadFile("Localization_EN.json"), LocalizationTable::LoadResult::Loaded);
        EXPECT_EQ(es.LoadFile("Localization_ES.json"), LocalizationTable::LoadResult::Loaded);
        mew::DataFolder::SetRoot(previous);
        EXPECT_EQ(log.Entries().size(), 0u);
    }
};

// Gathers the declared constants as well as keys that are put together at run time or named
// elsewhere, such as TUTORIAL_DIALOG_0 to TUTORIAL_DIALOG_10. A key may appear twice here without
// harm, since each one is merely looked up.
std::vector<std::string> KeysTheGameForms() {
    std::vector<std::string> keys(LocalizationManager::KeyCatalogue.begin(),
                                  LocalizationManager::KeyCatalogue.end());
    for (int i = 0; i <= 10; ++i)
        keys.push_back("TUTORIAL_DIALOG_" + std::to_string(i));
    for (const auto& binding : LabelsHandler::Bindings)
        keys.push_back(binding.key);
    keys.push_back("APP_TITLE"); // the window's title (src/app/GameApp.cpp)
    // The first-launch dialog's documents.
    for (const char* key :
         {"CONSENT_TERMS_LINK", "CONSENT_TERMS_TITLE", "CONSENT_TERMS_BODY", "CONSENT_PRIVACY_LINK",
          "CONSENT_PRIVACY_TITLE", "CONSENT_PRIVACY_BODY", "CONSENT_DOCUMENT_CLOSE"})
        keys.push_back(key);
    return keys;
}

// Counts matches that don't overlap, because the search resumes behind each hit: "aa" is found
// once in "aaa". The piece must not be empty, or the position would never advance and the loop
// would not end.
size_t Count(const std::string& text, const std::string& piece) {
    size_t n = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + piece.size()))
        ++n;
    return n;
}

} // namespace

TEST(DataFiles, KeyCatalogueHoldsEveryConstantOnce) {
    // The set drops repeats, so equal sizes mean that no key is listed twice. The fixed 251 has to
    // be changed along with the catalogue whenever a key is added or removed.
    const std::set<std::string> unique(LocalizationManager::KeyCatalogue.begin(),
                                       LocalizationManager::KeyCatalogue.end());
    EXPECT_EQ(LocalizationManager::KeyCatalogue.size(), 251u);
    EXPECT_EQ(unique.size(), LocalizationManager::KeyCatalogue.size());
    EXPECT_STREQ(LocalizationManager::MAIN_MENU_INFINITE, "MAIN_MENU_INFINITE");
    EXPECT_STREQ(LocalizationManager::CAT_DESC_PINE, "CAT_DESC_PINE");
}

TEST(DataFiles, BothLanguagesHoldTheSameKeysCoveringEveryKeyTheGameAsksFor) {
    Tables t;
    // Comparing the full key lists also catches a key that only one language has, even if the game
    // never asks for it.
    EXPECT_EQ(t.en.Keys(), t.es.Keys());
    for (const auto& key : KeysTheGameForms()) {
        SCOPED_TRACE(key);
        const std::string* en = t.en.Find(key);
        const std::string* es = t.es.Find(key);
        // This one must be an ASSERT, because both pointers are dereferenced right after it.
        ASSERT_TRUE(en && es);
        EXPECT_FALSE(en->empty());
        EXPECT_FALSE(es->empty());
    }
}

TEST(DataFiles, SpanishIsTranslatedNotCopied) {
    Tables t;
    const char* sample[] = {
        "MAIN_MENU_GAMEPLAY",     "SETTINGS_TITLE",    "GAMEOVER_TITLE",     "LEVEL_COMPLETE_TITLE",
        "RESCUE_ADOPT",           "WR_SPIN",           "WR_READY",           "FURNITURE_SET",
        "COIN_STORE_ERROR",       "SHARE_MSG",         "GENERAL_YES",        "CREDITS_CONTENT",
        "TUTORIAL_GRANNY_LETTER", "TUTORIAL_DIALOG_0", "TUTORIAL_DIALOG_10", "CAT_NAME_SUNFLOWER",
        "CAT_DESC_BANANA",        "CAT_DESC_PINE",     "LEVEL_TITLE"};
    // A key missing from both tables fails here too, since both would then return the same
    // "Missing string: ..." text.
    for (const char* key : sample)
        EXPECT_NE(t.en.getText(key), t.es.getText(key)) << key;
    // Real Spanish spelling survives the round trip through the loader as UTF-8.
    const std::string letter = t.es.getText("TUTORIAL_GRANNY_LETTER");
    EXPECT_NE(letter.find("cariño"), std::string::npos);
    EXPECT_NE(t.es.getText("GAMEOVER_TITLE").find("¡"), std::string::npos);
    EXPECT_NE(t.es.getText("OVERFLOW_PROCEED").find("¿"), std::string::npos);
}

TEST(DataFiles, FormatsAndTagsTheCodeReliesOn) {
    Tables t;
    for (const LocalizationTable* table : {&t.en, &t.es}) {
        // The single {0} is the place where a value goes in; a translation that loses or repeats
        // it fails.
        EXPECT_EQ(Count(table->getText("LEVEL_TITLE"), "{0}"), 1u);
        EXPECT_NE(table->getText("GAMEOVER_ADS").find("<sprite=15>"), std::string::npos);
        // The letter is typed out one character at a time, so it must not hold tags.
        EXPECT_EQ(table->getText("TUTORIAL_GRANNY_LETTER").find('<'), std::string::npos);
        const std::string credits = table->getText("CREDITS_CONTENT");
        // Only the numbers of opening and closing tags are compared; wrong nesting would go
        // unnoticed.
        EXPECT_EQ(Count(credits, "<color="), Count(credits, "</color>"));
        EXPECT_EQ(Count(credits, "<size="), Count(credits, "</size>"));
    }
}

TEST(DataFiles, CatTextsHoldEveryIdOnceAndMatchTheAlbumNames) {
    Tables t;
    // The macro turns each stem of the skin list into a string, in list order. The position in
    // this array is the cat's id, so reordering the list would pair ids with the wrong texts.
    const char* stems[] = {
#define MEW_STEM(stem) #stem,
        MEW_SKIN_NAME_KEYS(MEW_STEM)
#undef MEW_STEM
    };
    for (const auto& [file, table] :
         {std::pair{"CatsData_EN.json", &t.en}, std::pair{"CatsData_ES.json", &t.es}}) {
        SCOPED_TRACE(file);
        // The last argument turns exceptions off: bad JSON comes back as a discarded value, which
        // is not an object and so stops at the ASSERT below.
        auto root = nlohmann::json::parse(ReadRepoFile(file), nullptr, false);
        ASSERT_TRUE(root.is_object());
        auto& items = root["items"];
        ASSERT_EQ(items.size(), 81u);
        std::set<int> ids;
        for (auto& item : items) {
            // The types are checked before the conversions below, which would throw on a value of
            // another kind.
            ASSERT_TRUE(item["ID"].is_number_integer());
            ASSERT_TRUE(item["Name"].is_string());
            ASSERT_TRUE(item["Desc"].is_string());
            const int id = item["ID"];
            // The range is checked first because id indexes stems, which has valid positions 0 to
            // 80.
            ASSERT_TRUE(id >= 0 && id <= 80);
            ids.insert(id);
            // The rescue reward and the album show the same cat under the same name.
            EXPECT_EQ(item["Name"].get<std::string>(), table->getText(std::string("CAT_NAME_") + stems[id]));
            EXPECT_EQ(item["Desc"].get<std::string>(), table->getText(std::string("CAT_DESC_") + stems[id]));
        }
        // With 81 items, each id within 0 to 80, 81 distinct values leave neither a gap nor a
        // repeat.
        EXPECT_EQ(ids.size(), 81u);
    }
}

TEST(DataFiles, SkinAndFaceLooksUseTheDocumentedVocabulary) {
    const std::set<std::string> patterns = {"solid",   "tabby",  "calico",  "tuxedo", "spots",
                                            "bicolor", "points", "stripes", "patches"};
    const std::set<std::string> eyes = {"round", "happy_arcs", "sleepy",      "wink",
                                        "star",  "heart",      "big_sparkle", "dot",
                                        "angry", "surprised",  "side_glance", "closed_smile"};
    const std::set<std::string> mouths = {"w_smile", "open", "tongue", "tiny",  "frown",
                                          "grin",    "o",    "cat_3",  "teeth", "smirk"};
    const std::set<std::string> extras = {"none",     "tear",     "sweat",     "whiskers_long",
                                          "freckles", "band_aid", "nose_heart"};
    const std::set<std::string> accessories = {
        "none",      "antlers",      "beret",        "bow",       "bubbles", "cloud_pattern", "crown",
        "flame",     "flower",       "flower_crown", "galaxy",    "gem",     "glasses",       "heart_pattern",
        "leaf",      "lightning",    "rose",         "santa_hat", "scarf",   "space_helmet",  "sparkles",
        "sprinkles", "star_pattern", "tiara",        "top_hat"};
    // Accepts '#' followed by exactly six hex digits in either case: "#FFA07a" passes, "#FFF"
    // fails on its length. The search starts at 1 to skip the '#', and a value that is no string
    // is turned away before the conversion can throw.
    auto isColour = [](const nlohmann::json& v) {
        if (!v.is_string()) return false;
        const std::string s = v;
        return s.size() == 7 && s[0] == '#' &&
               s.find_first_not_of("0123456789ABCDEFabcdef", 1) == std::string::npos;
    };
    const char* stems[] = {
#define MEW_STEM(stem) #stem,
        MEW_SKIN_NAME_KEYS(MEW_STEM)
#undef MEW_STEM
    };

    auto skins = nlohmann::json::parse(ReadRepoFile("skins.json"), nullptr, false);
    ASSERT_TRUE(skins.is_object());
    ASSERT_EQ(skins["skins"].size(), 81u);
    int premium = 0;
    for (int id = 0; id < 81; ++id) {
        SCOPED_TRACE(id);
        // Entries are read by position and must carry that same number as their id, so the order
        // of the file matters and not just its contents.
        auto& s = skins["skins"][id];
        EXPECT_EQ(s["id"], id);
        EXPECT_EQ(s["nameKey"], stems[id]);
        ASSERT_TRUE(s["type"] == "Normal" || s["type"] == "Premium");
        const bool isPremium = s["type"] == "Premium";
        premium += isPremium;
        // The last three ids, 78 to 80, are the Christmas cats, and they must be premium as well.
        EXPECT_EQ(s["christmas"], id >= 78);
        if (id >= 78) {
            EXPECT_TRUE(isPremium);
        }
        EXPECT_TRUE(isColour(s["baseColor"]));
        EXPECT_TRUE(isColour(s["eyeColor"]));
        EXPECT_EQ(patterns.count(s["pattern"]), 1u);
        for (const auto& c : s["patternColors"])
            EXPECT_TRUE(isColour(c));
        // Holds in both directions: a solid coat lists no pattern colours, and any other pattern
        // lists at least one.
        EXPECT_EQ(s["pattern"] == "solid", s["patternColors"].empty());
        // Premium cats wear something; normal ones are just cats.
        EXPECT_EQ(accessories.count(s["accessory"]), 1u);
        EXPECT_EQ(s["accessory"] != "none", isPremium);
        for (const auto& c : s["accessoryColors"])
            EXPECT_TRUE(isColour(c));
    }
    // The three Christmas cats are premium already, so more than 3 asks for at least one other
    // premium cat, and fewer than 81 for at least one normal cat.
    EXPECT_GT(premium, 3);
    EXPECT_LT(premium, 81);

    auto faces = nlohmann::json::parse(ReadRepoFile("faces.json"), nullptr, false);
    ASSERT_TRUE(faces.is_object());
    ASSERT_EQ(faces["faces"].size(), 43u);
    std::set<std::string> looks;
    for (int id = 0; id < 43; ++id) {
        SCOPED_TRACE(id);
        auto& f = faces["faces"][id];
        EXPECT_EQ(f["id"], id);
        EXPECT_EQ(eyes.count(f["eyes"]), 1u);
        EXPECT_EQ(mouths.count(f["mouth"]), 1u);
        EXPECT_TRUE(f["blush"].is_boolean());
        EXPECT_EQ(extras.count(f["extra"]), 1u);
        // Joins the four features into one string, for example "round" + "open" + "true" + "none".
        // dump() turns the boolean into text. Two faces with the same features would fall together
        // in the set and bring its size below 43.
        looks.insert(f["eyes"].get<std::string>() + f["mouth"].get<std::string>() + f["blush"].dump() +
                     f["extra"].get<std::string>());
    }
    EXPECT_EQ(looks.size(), 43u); // every face can be told apart
}
