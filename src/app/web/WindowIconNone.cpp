// The page's icons are the manifest's (web/manifest.webmanifest); the canvas has none of its own.
#include "app/WindowIcon.h"

std::vector<uint8_t> WindowIcon::Rgba(int) {
    return {};
}
