/*
 * Checks and hands over records in a single pass, so a failure at index 2 comes after `readItem`
 * has already taken 0 and 1.
 */
#include "platform/storage/JsonItems.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace mew {

bool ReadJsonItems(std::string_view text, std::string& error, const JsonItemReader& readItem) {
    const auto root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    // contains() has to come before the lookup: operator[] on a const object is undefined for a
    // missing key.
    if (!root.is_object() || !root.contains("items") || !root["items"].is_array()) {
        error = "no \"items\" array";
        return false;
    }
    const auto& items = root["items"];
    for (size_t i = 0; i < items.size(); ++i) {
        const auto& item = items[i];
        if (!item.is_object()) {
            error = fmt::format("item {} is not an object", i);
            return false;
        }
        if (!readItem(item, i, error)) {
            return false;
        }
    }
    return true;
}

} // namespace mew
