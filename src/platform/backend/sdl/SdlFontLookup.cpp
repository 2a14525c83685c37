// The font files by fontconfig pattern, apart from the font itself: the page has no fontconfig and names
// its font files (src/platform/backend/web/WebFontFiles.cpp).
#include "platform/backend/sdl/SdlFont.h"

#include <fontconfig/fontconfig.h>

#include <cctype>

namespace mew {
namespace {
std::string Lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
} // namespace

// The files of several patterns from one fontconfig configuration: loading one costs a few
// milliseconds, on the road to the first frame.
std::vector<std::string> FindFontFiles(const std::vector<std::string>& patterns) {
    std::vector<std::string> files(patterns.size());
    // A configuration of our own, freed after the lookups (the global one lives until exit).
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return files;
    for (size_t i = 0; i < patterns.size(); ++i) {
        const std::string& pattern = patterns[i];
        FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
        if (!pat) continue;
        FcConfigSubstitute(config, pat, FcMatchPattern);
        FcDefaultSubstitute(pat);
        FcResult result;
        FcPattern* match = FcFontMatch(config, pat, &result);
        if (match) {
            FcChar8* family = nullptr;
            FcChar8* path = nullptr;
            // fontconfig always answers with something; only take it when it is the family asked for.
            std::string wanted = Lower(pattern.substr(0, pattern.find(':')));
            if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
                Lower(reinterpret_cast<const char*>(family)) == wanted &&
                FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
                files[i] = reinterpret_cast<const char*>(path);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pat);
    }
    FcConfigDestroy(config);
    return files;
}

std::string FindFontFile(const std::string& pattern) {
    return FindFontFiles({pattern}).front();
}

} // namespace mew
