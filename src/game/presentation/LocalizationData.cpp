#include "game/presentation/LocalizationData.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

bool LocalizationData::FromJson(std::string_view text, LocalizationData& out, std::string& error) {
    out.items.clear();
    const auto root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    if (!root.is_object() || !root.contains("items") || !root["items"].is_array()) {
        error = "no \"items\" array";
        return false;
    }
    const auto& items = root["items"];
    out.items.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        const auto& item = items[i];
        if (!item.is_object()) {
            error = fmt::format("item {} is not an object", i);
            return false;
        }
        const auto key = item.find("key");
        const auto value = item.find("value");
        if (key == item.end() || !key->is_string() || value == item.end() || !value->is_string()) {
            error = fmt::format("item {} lacks a string \"key\" or \"value\"", i);
            return false;
        }
        out.items.push_back({key->get<std::string>(), value->get<std::string>()});
    }
    return true;
}
