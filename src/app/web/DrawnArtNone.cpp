// The page draws no art (there is no Cairo in it): it shows the baked atlases only, so it keeps no
// drawn art either (GameArt gets no drawer: src/game/art/without-cairo/ArtDrawer.cpp).
#include "app/DrawnArt.h"

void DrawnArt::UseCacheFolder(const std::filesystem::path&) {}

std::filesystem::path DrawnArt::DefaultCacheFolder() {
    return {};
}
