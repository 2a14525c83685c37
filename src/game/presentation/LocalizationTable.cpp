/*
 * Turns the JSON text of a localization file into a hash map and answers lookups from it. LoadFile
 * reads the text and hands it to LoadText, which parses it into a list of items and moves them one
 * by one into the map. Both empty the map first, so a failed load doesn't leave the previous
 * language's texts behind. Lookups go through Find, and getText turns a miss into a visible
 * placeholder.
 */
#include "game/presentation/LocalizationTable.h"

#include "game/presentation/LocalizationData.h"
#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"

#include <algorithm>
#include <fmt/format.h>

LocalizationTable::LoadResult LocalizationTable::LoadFile(std::string_view fileName) {
    Clear();
    const auto text = mew::DataFolder::ReadText(fileName);
    if (!text) {
        mew::Log::Error(
            fmt::format("Localization file {} could not be read; every text shows as missing", fileName));
        return LoadResult::Unreadable;
    }
    return LoadText(*text, fileName);
}

LocalizationTable::LoadResult LocalizationTable::LoadText(std::string_view text,
                                                          std::string_view sourceName) {
    Clear();
    LocalizationData data;
    std::string error;
    if (!LocalizationData::FromJson(text, data, error)) {
        mew::Log::Error(
            fmt::format("Localization file {} is malformed ({}); no texts were loaded", sourceName, error));
        return LoadResult::Malformed;
    }
    m_texts.reserve(data.items.size());
    for (size_t i = 0; i < data.items.size(); ++i) {
        auto& item = data.items[i];
        // Checked before the moves below, while item.key is still intact for the message. With the
        // keys A, B, A the load stops at i = 2 and keeps A and B with their first values.
        if (m_texts.count(item.key) != 0) {
            mew::Log::Error(fmt::format("Localization file {} holds the key \"{}\" twice (item {}); the "
                                        "items from there on were not loaded",
                                        sourceName, item.key, i));
            return LoadResult::DuplicateKey;
        }
        m_texts.emplace(std::move(item.key), std::move(item.value));
    }
    return LoadResult::Loaded;
}

const std::string* LocalizationTable::Find(std::string_view key) const {
    const auto it = m_texts.find(key);
    // The pointer refers into the map, so it is good only until the next Clear or load.
    return it == m_texts.end() ? nullptr : &it->second;
}

std::string LocalizationTable::getText(std::string_view key) const {
    if (const std::string* text = Find(key)) return *text;
    std::string missing(MissingPrefix);
    missing += key;
    return missing;
}

std::vector<std::string> LocalizationTable::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(m_texts.size());
    for (const auto& entry : m_texts)
        keys.push_back(entry.first);
    // The hash map has no defined order; sorting makes the result repeatable.
    std::sort(keys.begin(), keys.end());
    return keys;
}
