// FindFontFile over fontconfig, apart from the font itself: the page has no fontconfig and names its
// font files (src/platform/backend/web/WebFontFiles.cpp).
#include "platform/backend/sdl/SdlFont.h"

#include <fontconfig/fontconfig.h>

#include <cctype>

namespace mew {
namespace {
std::string LowerCase(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
} // namespace

std::string FindFontFile(const std::string& pattern) {
    // A configuration of our own, freed after the lookup (the global one lives until exit).
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return "";
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (!pat) {
        FcConfigDestroy(config);
        return "";
    }
    FcConfigSubstitute(config, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result;
    FcPattern* match = FcFontMatch(config, pat, &result);
    std::string file;
    if (match) {
        FcChar8* family = nullptr;
        FcChar8* path = nullptr;
        // fontconfig always answers with something; only take it when it is the family asked for.
        std::string wanted = LowerCase(pattern.substr(0, pattern.find(':')));
        if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
            LowerCase(reinterpret_cast<const char*>(family)) == wanted &&
            FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
            file = reinterpret_cast<const char*>(path);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    FcConfigDestroy(config);
    return file;
}

} // namespace mew
