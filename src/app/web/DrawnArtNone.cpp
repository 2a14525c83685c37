// The page draws no art (there is no Cairo in it): it shows the baked atlases only, so it keeps no
// drawn art either, and GameArt gets no drawer.
#include "app/DrawnArt.h"
#include "game/art/ArtDrawer.h"

void DrawnArt::UseCacheFolder(const std::filesystem::path&) {}

std::filesystem::path DrawnArt::DefaultCacheFolder() {
    return {};
}

std::unique_ptr<ArtDrawer> ArtDrawer::Make(const std::string&, const std::filesystem::path&, bool) {
    return nullptr;
}
