#include "game/room/FurnitureData.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using ITEM = FurnitureHandler::FURNITURE_ITEM;
using COLLECTION = FurnitureHandler::FURNITURE_COLLECTION;

// Accepts names that begin with "furniture", which covers both "furniture/" and "furniture_toy/",
// and returns null for others to provoke the unknown sprite complaint. Each call makes a new
// sprite, so tests compare names and not pointers.
mew::SpritePtr Lookup(const std::string& name) {
    if (name.rfind("furniture", 0) != 0) return nullptr;
    auto s = std::make_shared<mew::Sprite>();
    s->name = name;
    return s;
}

// A complete file, then one broken entry spliced in.
std::string Items(const std::string& collection, const std::string& sofa) {
    // Each of the nine entries ends in a comma, so the sofa text completes the list and must be
    // passed without a trailing comma.
    std::string out;
    for (const char* item : {"POST", "BED", "WINDOW", "PLAYGROUND", "PHONE", "TABLE", "LIGHT", "WALLPAPER", "FOODBOWLS"})
        out += std::string("{\"item\":\"") + item + "\",\"sprite\":\"furniture/" + collection + "/" + item +
               "\",\"price\":40},";
    return out + sofa;
}
std::string File(const std::string& modernSofa) {
    std::string out = "{\"collections\":[";
    const char* names[] = {"SECOND_HAND", "SIMPLE", "MODERN", "NATURAL", "ELEGANT", "XMAS"};
    for (const char* c : names) {
        std::string sofa = std::string(c) == "MODERN"
                               ? modernSofa
                               : std::string("{\"item\":\"SOFA\",\"sprite\":\"furniture/") + c + "/SOFA\",\"price\":90}";
        out += std::string("{\"collection\":\"") + c + "\",\"items\":[" + Items(c, sofa) + "]},";
    }
    // Drops the comma after the last collection, which would make the JSON invalid.
    out.pop_back();
    return out + "]}";
}

bool Mentions(const std::vector<std::string>& errors, const std::string& part) {
    return std::any_of(errors.begin(), errors.end(),
                       [&](const std::string& e) { return e.find(part) != std::string::npos; });
}

TEST(FurnitureData, AGoodFileReadsCompletely) {
    std::vector<std::string> errors;
    auto cols = FurnitureData::ParseCollections(File(R"({"item":"SOFA","sprite":"furniture/MODERN/SOFA","price":500})"),
                                                "furniture.json", Lookup, errors);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    // Six collections from the file plus NONE. MODERN is third in the file, at index 2, and so
    // sits at index 3 here.
    ASSERT_EQ(cols.size(), 7u);
    EXPECT_EQ(cols[0].Sprite(ITEM::SOFA), nullptr) << "NONE has no pictures";
    EXPECT_EQ(cols[3].collection, COLLECTION::MODERN);
    EXPECT_EQ(cols[3].Price(ITEM::SOFA), 500);
    EXPECT_EQ(cols[3].Sprite(ITEM::SOFA)->name, "furniture/MODERN/SOFA");
}

// The cases are a negative, a fractional, a non-numeric and a missing price, then an unknown
// sprite and an unknown item name. In the last case no valid sofa entry is left, so the sofa is
// unavailable there too.
TEST(FurnitureData, ABrokenEntryIsNamedAndOnlyThatItemIsWithdrawn) {
    struct Case {
        const char* sofa;
        const char* complaint;
    };
    const Case cases[] = {
        {R"({"item":"SOFA","sprite":"furniture/MODERN/SOFA","price":-5})", "price"},
        {R"({"item":"SOFA","sprite":"furniture/MODERN/SOFA","price":12.5})", "price"},
        {R"({"item":"SOFA","sprite":"furniture/MODERN/SOFA","price":"cheap"})", "price"},
        {R"({"item":"SOFA","sprite":"furniture/MODERN/SOFA"})", "price"},
        {R"({"item":"SOFA","sprite":"nowhere/SOFA","price":5})", "unknown sprite"},
        {R"({"item":"COUCH","sprite":"furniture/MODERN/SOFA","price":5})", "\"item\" must be"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sofa);
        std::vector<std::string> errors;
        auto cols = FurnitureData::ParseCollections(File(c.sofa), "furniture.json", Lookup, errors);
        // The complaint counts by position in the file, so it says 2 where the result below uses
        // 3.
        EXPECT_TRUE(Mentions(errors, "furniture.json: collections[2] (MODERN)"));
        EXPECT_TRUE(Mentions(errors, c.complaint));
        EXPECT_FALSE(cols[3].IsAvailable(ITEM::SOFA));
        // A withdrawn item also reads as price 0, so IsAvailable, not the price, tells whether it
        // can be sold.
        EXPECT_EQ(cols[3].Price(ITEM::SOFA), 0);
        EXPECT_TRUE(cols[3].IsAvailable(ITEM::BED)) << "the rest of the collection is kept";
        EXPECT_TRUE(cols[2].IsAvailable(ITEM::SOFA));
    }
}

TEST(FurnitureData, AnUnreadableFileLeavesNothingForSale) {
    // The three texts are cut-off JSON, an array where an object belongs, and a "collections"
    // value that is not a list.
    for (const char* text : {"{\"collections\": [", "[1,2,3]", "{\"collections\": 7}"}) {
        std::vector<std::string> errors;
        auto cols = FurnitureData::ParseCollections(text, "furniture.json", Lookup, errors);
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors.front().rfind("furniture.json: ", 0), 0u) << errors.front();
        ASSERT_EQ(cols.size(), 7u);
        for (const auto& c : cols)
            EXPECT_FALSE(c.IsAvailable(ITEM::WINDOW));
    }
}

TEST(FurnitureData, ToysNameTheirBrokenEntry) {
    std::vector<std::string> errors;
    auto toys = FurnitureData::ParseToys(
        R"({"toys":[{"toy":"MOUSE","sprite":"furniture_toy/MOUSE","price":150},{"toy":"FISH","price":9},
                    {"toy":"OLI","sprite":"furniture_toy/OLI","price":500}]})",
        "furniture_toys.json", Lookup, errors);
    // FISH has no sprite, so it is withdrawn under its index and name. OLI comes after it and must
    // still be read.
    EXPECT_TRUE(Mentions(errors, "furniture_toys.json: toys[1] (FISH)"));
    EXPECT_FALSE(toys.IsAvailable(FurnitureHandler::FURNITURE_TOY::FISH));
    EXPECT_EQ(toys.Price(FurnitureHandler::FURNITURE_TOY::OLI), 500);
}

} // namespace
