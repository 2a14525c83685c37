/*
 * Forwards to ArtCache, so callers can set the folder without including its header.
 */
#include "app/DrawnArt.h"

#include "game/art/ArtCache.h"

void DrawnArt::UseCacheFolder(const std::filesystem::path& folder) {
    ArtCache::SetFolder(folder);
}

std::filesystem::path DrawnArt::DefaultCacheFolder() {
    return ArtCache::DefaultFolder();
}
