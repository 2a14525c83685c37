#pragma once
// The data tables share one file shape, {"items": [{...}, ...]}; this reads the frame of it so each
// table maps only its own members.
#include <cstddef>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace mew {

// Called once per record, in order, with the record (always an object) and its index; returns false
// with a reason in `error` to refuse the record.
using JsonItemReader = std::function<bool(const nlohmann::json& item, size_t index, std::string& error)>;

// Parses `text` and hands each record to `readItem`. False with a reason in `error` when the text is
// not JSON, has no "items" array, holds a record that is not an object, or `readItem` refuses one.
bool ReadJsonItems(std::string_view text, std::string& error, const JsonItemReader& readItem);

} // namespace mew
