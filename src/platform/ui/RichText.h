#pragma once
// Rich-text layout for labels. Understands <sprite=N> inline icons (from RichTextSprites),
// <color=#RRGGBB[AA]>…</color> (and a few colour names), <size=N%> / <size=N>…</size>, <b>…</b>,
// line breaks (\n and <br>), word wrap inside a box, nine alignments and shrink-to-fit. Unknown tags
// stay as written, so "<3" still reads as a heart. No drawing here: the result is positions, which
// the draw list turns into glyph and icon quads.
#include "platform/render/Color.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Font.h"

#include <string>
#include <string_view>
#include <vector>

namespace mew {

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// Inline icons keep their own colours; only the text's alpha applies to them.
// Inline icons of rich text by index (the art registers its sheet; the coin is 15).
class RichTextSprites {
public:
    static void Register(int index, SpritePtr sprite);
    static SpritePtr Get(int index);
    static void Clear();
};

struct RichTextSettings {
    float fontSize = 48.0f; // canvas units
    bool bold = false;
    TextAlign alignment = TextAlign::Center;
    bool wordWrap = true;
    bool autoSize = false; // shrink (not below fontSizeMin) until the text fits the box
    float fontSizeMin = 18.0f;
    Vector2 box{0, 0};    // width and height the text is laid out in
    bool richText = true; // false: tags are ordinary characters (typed text)
    Color color = Color::White();

    bool operator==(const RichTextSettings&) const = default;
};

// Positions are in the box's frame: x from its left edge, y downwards from its top edge.
struct RichGlyph {
    char32_t c = 0;
    float x = 0, baseline = 0;
    float size = 0;
    bool bold = false;
    bool tagged = false; // inside a <color> span; otherwise it takes the text's colour
    Color color;
    int character = 0; // its place among the text's characters (see RichTextLayout::characters)
};

// The colour a glyph is drawn in, given the text's colour now (tweens change it without a new layout).
inline Color GlyphColor(const RichGlyph& g, Color textColor) {
    return g.tagged ? g.color.WithAlpha(g.color.a * textColor.a) : textColor;
}

struct RichIcon {
    int index = 0;
    SpritePtr sprite; // null when nothing is registered under the index (the space stays)
    Rect rect;        // x, y = top-left corner
    int character = 0;
};

struct RichTextLine {
    float x = 0, top = 0, width = 0, height = 0, baseline = 0;
};

struct RichTextLayout {
    std::vector<RichGlyph> glyphs; // visible glyphs only (no spaces)
    std::vector<RichIcon> icons;
    std::vector<RichTextLine> lines;
    float fontSize = 0; // the size used (smaller than asked when shrunk to fit)
    Vector2 size{0, 0}; // extent of the text: widest line × total height
    // Characters of the text: glyphs, spaces, line breaks and icons, one each (tags are none).
    int characters = 0;
    void Clear() {
        glyphs.clear();
        icons.clear();
        lines.clear();
        fontSize = 0;
        size = {0, 0};
        characters = 0;
    }
};

class RichText {
public:
    static void Layout(std::string_view text, const RichTextSettings& settings, const FontMetrics& font,
                       RichTextLayout& out);
    // The text without its tags (<br> becomes a line break, icons vanish).
    static std::string PlainText(std::string_view text);
    // Decodes one UTF-8 character at `i` (advancing it); malformed bytes give U+FFFD.
    static char32_t DecodeUtf8(std::string_view s, size_t& i);
};

} // namespace mew
