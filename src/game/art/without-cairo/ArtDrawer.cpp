// ArtDrawer::Make for a build without Cairo (the browser's), compiled instead of ../ArtDrawer.cpp and
// the drawing files beside it: such a build shows only the baked art. CMakeLists.txt leaves this
// folder out of the desktop build.
#include "game/art/ArtDrawer.h"

std::unique_ptr<ArtDrawer> ArtDrawer::Make(const std::string&, const std::filesystem::path&, bool) {
    return nullptr;
}
