#pragma once
// The generated atlases kept on disk between launches, so a warm start reads pages instead of drawing
// them. One file per set of inputs: its name and header carry a key hashed from the code that draws
// the art, the catalogues it reads and Cairo's version, so a change to any of them misses the old file.
// Pages are read on first need only (a page no screen draws never takes memory) and checked against
// their checksum then; the table of sprites is checked (file size and checksum) when the file opens.
// A damaged, truncated or stale file is removed and reported; the caller builds the art again.
#include "platform/render/Atlas.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class ArtCache {
public:
    // The folder the game scene's art uses; empty (the default, and in tests) means no cache.
    static void SetFolder(const std::filesystem::path& folder);
    static const std::filesystem::path& Folder();
    // $XDG_CACHE_HOME/mewstack, else ~/.cache/mewstack; empty when neither is known.
    static std::filesystem::path DefaultFolder();

    // The key of art built from the catalogues in `dataDir` (empty: the built-in ones) at that page size.
    static std::string KeyFor(const std::string& dataDir, int maxPageSize);

    ArtCache(std::filesystem::path folder, std::string key);
    const std::filesystem::path& File() const { return m_file; }

    // The cached sprites, their pages still unread; nothing when there is no valid file for the key.
    // A page found damaged when it is first read gets its pixels from `rebuildPage(pageName, texture)`.
    std::optional<mew::SpriteLibrary> Load(const std::function<void(mew::Texture&)>& rebuildPage) const;
    // Writes the library (every page must hold its pixels) under the key, replacing older cache files.
    bool Store(const mew::SpriteLibrary& library) const;

    // The checksum kept for each page (exposed for tests that damage a file on purpose).
    static uint64_t Checksum(const uint8_t* data, size_t size);

private:
    std::filesystem::path m_folder;
    std::string m_key;
    std::filesystem::path m_file;
};
