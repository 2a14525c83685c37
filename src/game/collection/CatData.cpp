/*
 * Turns the text of a cat-texts file into typed records, checking the fields of each item before
 * it is appended to the output.
 */
#include "game/collection/CatData.h"

#include "platform/storage/JsonItems.h"

#include <fmt/format.h>
#include <limits>
#include <nlohmann/json.hpp>

// `out` is emptied first and may hold the items before a bad one after a failure, so use it only
// when the result is true.
bool CatData::FromJson(std::string_view text, CatData& out, std::string& error) {
    out.items.clear();
    return mew::ReadJsonItems(text, error, [&](const nlohmann::json& item, size_t i, std::string& err) {
        const auto id = item.find("ID");
        const auto name = item.find("Name");
        const auto desc = item.find("Desc");
        // The range is tested in 64 bits: an ID of 3000000000 fails here instead of being mangled
        // by the cast to int.
        const bool idOk = id != item.end() && id->is_number_integer() &&
                          id->get<int64_t>() >= std::numeric_limits<int>::min() &&
                          id->get<int64_t>() <= std::numeric_limits<int>::max();
        if (!idOk || name == item.end() || !name->is_string() || desc == item.end() || !desc->is_string()) {
            err = fmt::format("item {} lacks an integer \"ID\" or a string \"Name\" or \"Desc\"", i);
            return false;
        }
        out.items.push_back(
            {static_cast<int>(id->get<int64_t>()), name->get<std::string>(), desc->get<std::string>()});
        return true;
    });
}
