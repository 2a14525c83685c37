/*
 * Turns the wheel's prize data into a list of rewards, one per section, in section order. Loading
 * reads the data file's text and hands it to the parser, which accepts the whole list or nothing,
 * so a half-valid file never mixes with the built-in prizes. If reading or parsing fails, the
 * reason is logged and the built-in list takes over. Sprites are looked up last, by name,
 * whichever source the list came from.
 */
#include "game/wheel/DailyWheelReward.h"

#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace {
// A prize of more than this is a typo in the data, not a gift.
constexpr int kMaxQuantity = 100000;
} // namespace

// The match is exact and case-sensitive: "coins" gives nullopt, which the parser reports as a bad
// section.
std::optional<DailyWheelReward::RewardType> DailyWheelReward::TypeFromName(std::string_view name) {
    if (name == "WAND") return RewardType::WAND;
    if (name == "TREAT") return RewardType::TREAT;
    if (name == "COINS") return RewardType::COINS;
    return std::nullopt;
}

std::optional<std::vector<DailyWheelReward>> DailyWheelReward::FromJson(std::string_view text,
                                                                        std::string* error) {
    auto fail = [&](std::string why) -> std::optional<std::vector<DailyWheelReward>> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    // With exceptions turned off, malformed text comes back as a discarded value, so it must be
    // tested before anything else is read from it.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) return fail("not JSON");
    // The contains test has to come first: on a const json object, operator[] with an absent key
    // is undefined behaviour.
    if (!doc.is_object() || !doc.contains("sections") || !doc["sections"].is_array())
        return fail("no \"sections\" list");
    const nlohmann::json& sections = doc["sections"];
    if (sections.size() != kSections)
        return fail(fmt::format("{} sections, the wheel has {}", sections.size(), kSections));
    std::vector<DailyWheelReward> out;
    for (size_t i = 0; i < sections.size(); ++i) {
        const nlohmann::json& e = sections[i];
        // The section number in the message counts from 0, like the index the wheel draws.
        auto bad = [&](const char* why) { return fail(fmt::format("section {}: {}", i, why)); };
        if (!e.is_object()) return bad("not an object");
        DailyWheelReward r;
        const auto type = e.contains("type") && e["type"].is_string()
                              ? TypeFromName(e["type"].get<std::string>())
                              : std::nullopt;
        if (!type) return bad("\"type\" is not WAND, TREAT or COINS");
        r._type = *type;
        if (!e.contains("sprite") || !e["sprite"].is_string()) return bad("no \"sprite\" name");
        r.spriteName = e["sprite"].get<std::string>();
        if (!e.contains("localizationKey") || !e["localizationKey"].is_string() ||
            e["localizationKey"].get<std::string>().empty())
            return bad("no \"localizationKey\"");
        r.localizationKey = e["localizationKey"].get<std::string>();
        // A number written as 50.0 is refused too, since JSON parsing stores it as a float.
        if (!e.contains("quantity") || !e["quantity"].is_number_integer())
            return bad("no whole \"quantity\"");
        // Read wide and range-checked before narrowing, so 5000000000 is rejected instead of being
        // cut down to some other int.
        const auto quantity = e["quantity"].get<long long>();
        if (quantity < 1 || quantity > kMaxQuantity) return bad("\"quantity\" is not between 1 and 100000");
        r.quantity = static_cast<int>(quantity);
        out.push_back(std::move(r));
    }
    return out;
}

std::vector<DailyWheelReward> DailyWheelReward::BuiltIn() {
    auto prize = [](RewardType type, const char* sprite, const char* key, int quantity) {
        DailyWheelReward r;
        r._type = type;
        r.spriteName = sprite;
        r.localizationKey = key;
        r.quantity = quantity;
        return r;
    };
    // Order matters, because the drawn index picks from this list: with the default thresholds a
    // draw of 0.5 has two below it (0.02 and 0.12), giving index 2, the 50 coins.
    return {prize(RewardType::WAND, "toy/normal", "WR_WAND_DESC", 1),
            prize(RewardType::TREAT, "treat/fish_0", "WR_TREAT_DESC", 1),
            prize(RewardType::COINS, "icon/coin", "WR_COIN_DESC", 50),
            prize(RewardType::WAND, "toy/normal", "WR_WAND_DESC", 1),
            prize(RewardType::TREAT, "treat/fish_0", "WR_TREAT_DESC", 1),
            prize(RewardType::COINS, "icon/coin", "WR_COIN_DESC", 100)};
}

std::vector<DailyWheelReward>
DailyWheelReward::Load(const std::function<mew::SpritePtr(const std::string&)>& spriteOf) {
    std::vector<DailyWheelReward> rewards;
    // Stays "missing" when no text could be read; a parse failure overwrites it with its own
    // reason.
    std::string error = "missing";
    if (const auto text = mew::DataFolder::ReadText(kDataFile))
        if (auto read = FromJson(*text, &error)) rewards = std::move(*read);
    if (rewards.empty()) {
        mew::Log::Error(fmt::format("{}: {}; the wheel uses its built-in prizes", kDataFile, error));
        rewards = BuiltIn();
    }
    for (DailyWheelReward& r : rewards)
        if (spriteOf) r.sprite = spriteOf(r.spriteName);
    return rewards;
}
