#pragma once
// The prize of one section of the daily wheel: its kind, the picture and description the prize panel
// shows, and an amount (only coins use it as the amount given). The six sections live in
// data/daily_wheel.json, in section order.
#include "platform/render/Sprite.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct DailyWheelReward {
    enum class RewardType { WAND = 0, TREAT = 1, COINS = 2 };

    RewardType _type = RewardType::COINS;
    mew::SpritePtr sprite;
    std::string spriteName; // the art's name of `sprite`, as the data file gives it
    std::string localizationKey;
    int quantity = 1;

    static constexpr const char* kDataFile = "daily_wheel.json";
    static constexpr int kSections = 6;

    // The sections of a data file, or nothing (with the reason in `error`, naming the entry) when the
    // text is not a list of exactly six well-formed prizes.
    static std::optional<std::vector<DailyWheelReward>> FromJson(std::string_view text, std::string* error);
    // The wheel as drawn, for a missing or damaged file: toy, treat, 50 coins, toy, treat, 100 coins.
    static std::vector<DailyWheelReward> BuiltIn();
    // The data folder's file; the built-in wheel (and an error in the log) when it cannot be used.
    // `spriteOf` dresses each prize with its picture.
    static std::vector<DailyWheelReward>
    Load(const std::function<mew::SpritePtr(const std::string&)>& spriteOf);

    static std::optional<RewardType> TypeFromName(std::string_view name);
};
