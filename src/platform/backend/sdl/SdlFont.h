#pragma once
// The UI font over SDL_ttf: Quicksand (Medium for text, Bold for bold) with DejaVu Sans for any
// character Quicksand lacks, found through fontconfig unless paths are given. Metrics come from a
// 64-pixel reference face and scale with the size; glyphs are rasterised per (character, size,
// weight) into shared 1024×1024 texture pages and cached. Sizes are rounded to a few steps so text
// whose size animates does not fill the cache.
#include "platform/ui/Font.h"

#include <memory>
#include <string>
#include <vector>

namespace mew {

struct UiFontDesc {
    std::string regularPath;      // empty: fontconfig "Quicksand:medium", then DejaVu Sans
    std::string boldPath;         // empty: fontconfig "Quicksand:bold", then DejaVu Sans Bold
    std::string fallbackPath;     // empty: fontconfig "DejaVu Sans"
    std::string fallbackBoldPath; // empty: fontconfig "DejaVu Sans:bold"
};

// Loads the font; null with a reason when no usable font file exists.
std::unique_ptr<Font> LoadUiFont(const UiFontDesc& desc, std::string* error = nullptr);

// The file fontconfig picks for a pattern such as "Quicksand:bold", or "" when it offers nothing
// of that family.
std::string FindFontFile(const std::string& pattern);
// The same for several patterns at once (one configuration loaded for all of them).
std::vector<std::string> FindFontFiles(const std::vector<std::string>& patterns);

} // namespace mew
