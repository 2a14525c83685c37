/*
 * Holds the one current font and falls back to fixed approximate metrics for layout while none is
 * set.
 */
#include "platform/ui/Font.h"

namespace mew {
namespace {
Font*& CurrentFont() {
    static Font* font = nullptr;
    return font;
}
} // namespace

Font* Font::Current() {
    return CurrentFont();
}
void Font::SetCurrent(Font* font) {
    CurrentFont() = font;
}

const FontMetrics& CurrentFontMetrics() {
    static const ApproximateFontMetrics approximate;
    if (Font* f = Font::Current()) return *f;
    return approximate;
}

} // namespace mew
