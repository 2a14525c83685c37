#pragma once
// Where art drawn at run time is kept between launches (the art cache). Only a build that can draw
// has one: in the page the art is always the baked one (src/app/web/DrawnArtNone.cpp).
#include <filesystem>

class DrawnArt {
public:
    // The folder for drawn art; empty keeps none.
    static void UseCacheFolder(const std::filesystem::path& folder);
    // The player's cache folder ($XDG_CACHE_HOME/mewstack…); empty when none is known.
    static std::filesystem::path DefaultCacheFolder();
};
