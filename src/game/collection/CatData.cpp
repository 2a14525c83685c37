#include "game/collection/CatData.h"

#include <fmt/format.h>
#include <limits>
#include <nlohmann/json.hpp>

bool CatData::FromJson(std::string_view text, CatData& out, std::string& error) {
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
        const auto id = item.find("ID");
        const auto name = item.find("Name");
        const auto desc = item.find("Desc");
        const bool idOk = id != item.end() && id->is_number_integer() &&
                          id->get<int64_t>() >= std::numeric_limits<int>::min() &&
                          id->get<int64_t>() <= std::numeric_limits<int>::max();
        if (!idOk || name == item.end() || !name->is_string() || desc == item.end() || !desc->is_string()) {
            error = fmt::format("item {} lacks an integer \"ID\" or a string \"Name\" or \"Desc\"", i);
            return false;
        }
        out.items.push_back(
            {static_cast<int>(id->get<int64_t>()), name->get<std::string>(), desc->get<std::string>()});
    }
    return true;
}
