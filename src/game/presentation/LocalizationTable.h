#pragma once
// One language's texts, key -> text, read from a localization file of the packaged data folder. Plain
// data with no engine ties: LocalizationManager owns one and replaces its contents on each language
// switch. Keys compare exactly (case-sensitive).
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class LocalizationTable {
public:
    enum class LoadResult { Loaded, Unreadable, Malformed, DuplicateKey };

    static constexpr std::string_view MissingPrefix = "Missing string: ";

    // Empties the table, then fills it from the data folder's file `fileName`. An unreadable or
    // malformed file leaves it empty; a key met twice stops the load at that item, keeping the
    // entries before it. Each failure is logged.
    LoadResult LoadFile(std::string_view fileName);
    // The same from a file's text; `sourceName` names it in the log.
    LoadResult LoadText(std::string_view text, std::string_view sourceName);

    // The text of `key`, or nullptr.
    const std::string* Find(std::string_view key) const;
    // The text of `key`, or "Missing string: " followed by the key.
    std::string getText(std::string_view key) const;

    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    size_t size() const { return m_texts.size(); }
    bool empty() const { return m_texts.empty(); }
    void Clear() { m_texts.clear(); }
    // Every key, sorted.
    std::vector<std::string> Keys() const;

private:
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::string, KeyHash, std::equal_to<>> m_texts;
};
