/*
 * Reads localization records in file order, keeping duplicate keys as separate items. The old
 * contents of `out` are dropped first, and after a failure it may hold the items accepted before
 * the bad one, so use it only on true.
 */
#include "game/presentation/LocalizationData.h"

#include "platform/storage/JsonItems.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

bool LocalizationData::FromJson(std::string_view text, LocalizationData& out, std::string& error) {
    out.items.clear();
    return mew::ReadJsonItems(text, error, [&](const nlohmann::json& item, size_t i, std::string& err) {
        const auto key = item.find("key");
        const auto value = item.find("value");
        if (key == item.end() || !key->is_string() || value == item.end() || !value->is_string()) {
            err = fmt::format("item {} lacks a string \"key\" or \"value\"", i);
            return false;
        }
        out.items.push_back({key->get<std::string>(), value->get<std::string>()});
        return true;
    });
}
