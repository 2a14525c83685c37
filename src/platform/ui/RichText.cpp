/*
 * Parses marked-up text into a flat list of items, breaks that list into lines and places glyphs
 * and icons in a box, with y growing downward from the box's top. Layout drives it: Parse runs
 * once, then Place, which calls BreakLines, runs for each candidate font size and a last time to
 * fill the output. Item sizes are kept relative to the base size, so a new size needs no new
 * parse. Icon widths come from sprites looked up by index in a shared registry, so icons have to
 * be registered before a layout that uses them. PlainText reuses the same parser and turns the
 * items back into UTF-8.
 */
#include "platform/ui/RichText.h"

#include <algorithm>
#include <charconv>
#include <map>

namespace mew {
namespace {

// Building the map on first use lets Register run at any time, even from another file's static
// initialiser.
std::map<int, SpritePtr>& IconRegistry() {
    static std::map<int, SpritePtr> icons;
    return icons;
}

// Icons sit on the text: one em tall, centred a little above the baseline like capitals.
constexpr float kIconHeightEm = 1.0f;
constexpr float kIconBottomEm = 0.16f; // below the baseline
constexpr float kIconGapEm = 0.06f;    // on each side

// Space is separate from Glyph because lines may break there and trailing ones are ignored in
// widths. A no-break space (U+00A0) parses as a Glyph, so it holds its neighbours together.
enum class ItemKind { Glyph, Space, Icon, Break };

// One laid-out character. Its index in the item list is the character number reported with glyphs
// and icons, so spaces, breaks and icons each count as one while other tags count as nothing.
struct Item {
    ItemKind kind = ItemKind::Glyph;
    char32_t c = 0;
    int icon = 0;
    float sizeScale = 1; // relative to the base font size
    bool bold = false;
    // True when the colour came from a tag, false when it is the settings' colour.
    bool tagged = false;
    Color color;
    float advance = 0; // filled per layout pass
};

Item MakeItem(ItemKind kind) {
    Item it;
    it.kind = kind;
    return it;
}

// Open tags while parsing: the back of each stack is in force and an empty stack means the
// settings' own value. Bold needs only a nesting depth.
struct Style {
    std::vector<Color> colors;
    std::vector<float> sizes;
    int bold = 0;
};

// Takes the digits without '#', as RGB, RGBA, RRGGBB or RRGGBBAA. `out` is written only on
// success.
bool ParseHexColor(std::string_view hex, Color& out) {
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    // This must come before the digits are read, as it keeps them within the eight slots of `v`.
    if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return false;
    int v[8];
    for (size_t i = 0; i < hex.size(); ++i)
        if ((v[i] = nibble(hex[i])) < 0) return false;
    // A short digit is doubled by multiplying by 17: "f80" gives 255, 136, 0, the same as
    // "ff8800".
    auto byte = [&](size_t i) { return hex.size() <= 4 ? v[i] * 17 : v[2 * i] * 16 + v[2 * i + 1]; };
    bool alpha = hex.size() == 4 || hex.size() == 8;
    out = Color::FromRGBA8(static_cast<uint8_t>(byte(0)), static_cast<uint8_t>(byte(1)),
                           static_cast<uint8_t>(byte(2)), static_cast<uint8_t>(alpha ? byte(3) : 255));
    return true;
}

// Accepts a matching pair of quotes around the value, then either '#' with hex digits or one of
// the lower-case names below. Anything else fails, and the tag then shows as typed.
bool ParseColor(std::string_view v, Color& out) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    if (!v.empty() && v[0] == '#') return ParseHexColor(v.substr(1), out);
    struct Named {
        const char* name;
        uint32_t rgb;
    };
    static const Named names[] = {{"white", 0xffffff},  {"black", 0x000000},  {"red", 0xff0000},
                                  {"green", 0x00ff00},  {"blue", 0x0000ff},   {"yellow", 0xffff00},
                                  {"orange", 0xff8000}, {"purple", 0xa020f0}, {"grey", 0x808080}};
    for (auto& n : names)
        if (v == n.name) {
            out = Color::FromHex(n.rgb);
            return true;
        }
    return false;
}

bool ParseNumber(std::string_view v, float& out) {
    if (v.empty()) return false;
    const char* end = v.data() + v.size();
    auto r = std::from_chars(v.data(), end, out);
    // The whole value must be consumed, so "12px" is refused rather than read as 12.
    return r.ec == std::errc() && r.ptr == end;
}

// Tries the tag that starts at text[i] == '<'. On success applies it, appends what it makes and moves
// i past the '>'.
bool ApplyTag(std::string_view text, size_t& i, Style& style, float baseSize, std::vector<Item>& items) {
    // Without a closing '>' the '<' is ordinary text. Each failing path leaves `i` and the style
    // untouched, so Parse then emits the '<' as a glyph and the rest of the tag follows as typed.
    size_t close = text.find('>', i);
    if (close == std::string_view::npos) return false;
    std::string_view tag = text.substr(i + 1, close - i - 1);
    std::string_view name = tag, value;
    if (size_t eq = tag.find('='); eq != std::string_view::npos) {
        name = tag.substr(0, eq);
        value = tag.substr(eq + 1);
    }
    bool ok = true;
    if (name == "sprite" || name == "sprite index") {
        float n;
        // Sheets hold a few dozen icons; anything past that is not a tag (and would not fit an int).
        if (!ParseNumber(value, n) || !(n >= 0 && n <= 100000)) return false;
        Item it = MakeItem(ItemKind::Icon);
        it.icon = static_cast<int>(n);
        it.sizeScale = style.sizes.empty() ? 1 : style.sizes.back();
        items.push_back(it);
    } else if (name == "color" && !value.empty()) {
        Color c;
        if (!(ok = ParseColor(value, c))) return false;
        style.colors.push_back(c);
    } else if (tag == "/color") {
        // A closing tag with no opener is still swallowed, but changes nothing.
        if (!style.colors.empty()) style.colors.pop_back();
    } else if (name == "size" && !value.empty()) {
        float n;
        float current = style.sizes.empty() ? 1 : style.sizes.back();
        if (value.back() == '%') {
            if (!ParseNumber(value.substr(0, value.size() - 1), n) || n <= 0) return false;
            // Percentages compound with the enclosing size: 50% inside 50% gives a scale of 0.25.
            style.sizes.push_back(current * n / 100.0f);
        } else {
            if (!ParseNumber(value, n) || n <= 0 || baseSize <= 0) return false;
            // Absolute sizes are kept relative to the label's size so shrink-to-fit shrinks them too.
            style.sizes.push_back(n / baseSize);
        }
    } else if (tag == "/size") {
        if (!style.sizes.empty()) style.sizes.pop_back();
    } else if (tag == "b") {
        ++style.bold;
    } else if (tag == "/b") {
        if (style.bold > 0) --style.bold;
    } else if (tag == "br" || tag == "br/" || tag == "br /") {
        items.push_back(MakeItem(ItemKind::Break));
    } else {
        return false;
    }
    i = close + 1;
    return ok;
}

// Turns text into items that carry their final style, so later passes need no tag state. Carriage
// returns vanish, which makes "\r\n" a single break, and tabs become plain spaces.
void Parse(std::string_view text, const RichTextSettings& s, std::vector<Item>& items) {
    items.clear();
    Style style;
    size_t i = 0;
    while (i < text.size()) {
        // On success ApplyTag has already moved `i` past the tag. Otherwise the character is
        // decoded normally, which moves `i` by at least one byte, so the loop ends on any input.
        if (text[i] == '<' && s.richText && ApplyTag(text, i, style, s.fontSize, items)) continue;
        char32_t c = RichText::DecodeUtf8(text, i);
        if (c == '\r') continue;
        Item it = MakeItem(c == '\n'                 ? ItemKind::Break
                           : (c == ' ' || c == '\t') ? ItemKind::Space
                                                     : ItemKind::Glyph);
        it.c = c == '\t' ? U' ' : c;
        it.sizeScale = style.sizes.empty() ? 1 : style.sizes.back();
        it.bold = s.bold || style.bold > 0;
        it.tagged = !style.colors.empty();
        it.color = it.tagged ? style.colors.back() : s.color;
        items.push_back(it);
    }
}

// Break items and the spaces dropped at a wrap belong to no range. Spaces before an explicit break
// or at the end of the text stay in theirs.
struct LineRange {
    size_t begin, end; // items [begin, end)
};

// Scales the sprite to the icon height and keeps its aspect: a 64 by 32 sprite at size 50 is 100
// wide. An unregistered icon or one with zero height takes a square.
float IconWidth(const Item& it, float size) {
    SpritePtr sp = RichTextSprites::Get(it.icon);
    float h = size * kIconHeightEm;
    float aspect = sp && sp->rect.height > 0 ? static_cast<float>(sp->rect.width) / sp->rect.height : 1.0f;
    return h * aspect;
}

// Advances for a base size, then greedy line breaking at spaces only.
void BreakLines(std::vector<Item>& items, float base, const RichTextSettings& s, const FontMetrics& f,
                std::vector<LineRange>& lines) {
    lines.clear();
    const Item* prev = nullptr;
    for (Item& it : items) {
        float size = base * it.sizeScale;
        switch (it.kind) {
        case ItemKind::Glyph:
            it.advance = f.Advance(it.c, it.bold) * size;
            // Kerning applies only between adjacent glyphs of the same weight; a space, icon or
            // break between them ends the pair.
            if (prev && prev->kind == ItemKind::Glyph && prev->bold == it.bold)
                it.advance += f.Kerning(prev->c, it.c, it.bold) * size;
            break;
        case ItemKind::Space:
            it.advance = f.Advance(U' ', it.bold) * size;
            break;
        case ItemKind::Icon:
            it.advance = IconWidth(it, size) + 2 * kIconGapEm * size;
            break;
        case ItemKind::Break:
            it.advance = 0;
            break;
        }
        prev = &it;
    }
    bool wrap = s.wordWrap && s.box.x > 0;
    size_t start = 0;
    float x = 0;
    size_t lastSpace = SIZE_MAX;
    for (size_t i = 0; i < items.size(); ++i) {
        Item& it = items[i];
        if (it.kind == ItemKind::Break) {
            lines.push_back({start, i});
            start = i + 1;
            x = 0;
            lastSpace = SIZE_MAX;
            continue;
        }
        // Spaces never cause a wrap and may hang past the edge, and a line's first item is always
        // accepted. With glyphs 27.5 wide, spaces 14 and a box of 100, "ab cd" reaches 124 at 'd',
        // so the line ends after "ab" and 'c' starts the next one at 0.
        if (wrap && it.kind != ItemKind::Space && i > start && x + it.advance > s.box.x + 1e-3f) {
            if (lastSpace != SIZE_MAX && lastSpace >= start) {
                // Break at the last space: the spaces there are dropped.
                size_t end = lastSpace;
                while (end > start && items[end - 1].kind == ItemKind::Space)
                    --end;
                lines.push_back({start, end});
                start = lastSpace + 1;
            } else {
                // A word is never split ("Acepta / r"): one longer than the box runs past it, and
                // shrink-to-fit (or the label's `fits`) deals with that.
                x += it.advance;
                continue;
            }
            // The part of the word already passed moves to the new line, so its width is summed
            // again before the current item is added.
            x = 0;
            for (size_t k = start; k < i; ++k)
                x += items[k].advance;
            lastSpace = SIZE_MAX;
        }
        if (it.kind == ItemKind::Space) lastSpace = i;
        x += it.advance;
    }
    // The last line is pushed even when empty, so empty text has one line and a trailing newline
    // adds a blank one.
    lines.push_back({start, items.size()});
}

struct Measured {
    float width = 0, height = 0;
};

// Places the items of a base size into `out` (when given) and returns the extent.
Measured Place(std::vector<Item>& items, float base, const RichTextSettings& s, const FontMetrics& f,
               std::vector<LineRange>& ranges, RichTextLayout* out) {
    BreakLines(items, base, s, f, ranges);
    Measured m;
    float y = 0;
    if (out) out->lines.reserve(ranges.size());
    for (const LineRange& r : ranges) {
        float asc = 0, desc = 0, lineH = 0, width = 0;
        // Trailing spaces do not count towards the width, so they cannot shift centred or
        // right-aligned text. They still count for the line's height.
        size_t visibleEnd = r.end;
        while (visibleEnd > r.begin && items[visibleEnd - 1].kind == ItemKind::Space)
            --visibleEnd;
        for (size_t k = r.begin; k < r.end; ++k) {
            const Item& it = items[k];
            float size = base * it.sizeScale;
            if (it.kind == ItemKind::Icon) {
                asc = std::max(asc, size * (kIconHeightEm - kIconBottomEm));
                desc = std::max(desc, size * kIconBottomEm);
                lineH = std::max(lineH, size * f.LineHeight(false));
            } else {
                asc = std::max(asc, size * f.Ascent(it.bold));
                desc = std::max(desc, size * f.Descent(it.bold));
                lineH = std::max(lineH, size * f.LineHeight(it.bold));
            }
            if (k < visibleEnd) width += it.advance;
        }
        if (lineH == 0) { // an empty line keeps the base size's height
            asc = base * f.Ascent(s.bold);
            desc = base * f.Descent(s.bold);
            lineH = base * f.LineHeight(s.bold);
        }
        // The tallest ascent and deepest descent may come from different items, so together they
        // can exceed every item's own line height.
        lineH = std::max(lineH, asc + desc);
        // Spare height is split evenly above and below. With ascent 80, descent 20 and line height
        // 125, the baseline lies 12.5 + 80 = 92.5 below the line's top.
        float baseline = y + (lineH - (asc + desc)) * 0.5f + asc;
        if (out) out->lines.push_back({0, y, width, lineH, baseline});
        m.width = std::max(m.width, width);
        y += lineH;
    }
    m.height = y;
    return m;
}

// Wrapped text fits when no word runs past the box's width either.
bool Fits(const Measured& m, const RichTextSettings& s) {
    // The small tolerance absorbs float rounding. Width is ignored only when wrapping is on but
    // the box has no width to wrap to.
    return m.height <= s.box.y + 1e-3f && ((s.wordWrap && s.box.x <= 0) || m.width <= s.box.x + 1e-3f);
}

} // namespace

// A second sprite for the same index replaces the first.
void RichTextSprites::Register(int index, SpritePtr sprite) {
    IconRegistry()[index] = std::move(sprite);
}
SpritePtr RichTextSprites::Get(int index) {
    auto& r = IconRegistry();
    auto it = r.find(index);
    return it == r.end() ? nullptr : it->second;
}
void RichTextSprites::Clear() {
    IconRegistry().clear();
}

// Decodes the character at `i`, which must be inside `s`, and moves `i` past it. Bytes C3 A9 give
// 0x03 shifted left by six, plus 0x29, which is U+00E9.
char32_t RichText::DecodeUtf8(std::string_view s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b0 = byte(i);
    int len = b0 < 0x80 ? 1 : (b0 >> 5) == 6 ? 2 : (b0 >> 4) == 14 ? 3 : (b0 >> 3) == 30 ? 4 : 0;
    // A stray continuation byte, an invalid lead byte or a sequence cut off by the end yields
    // U+FFFD and skips one byte, so decoding picks up again at the next one.
    if (len == 0 || i + len > s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t c = len == 1 ? b0 : len == 2 ? (b0 & 0x1f) : len == 3 ? (b0 & 0x0f) : (b0 & 0x07);
    for (int k = 1; k < len; ++k) {
        unsigned char b = byte(i + k);
        if ((b >> 6) != 2) {
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (b & 0x3f);
    }
    i += len;
    return c;
}

void RichText::Layout(std::string_view text, const RichTextSettings& s, const FontMetrics& f,
                      RichTextLayout& out) {
    out.Clear();
    // Scratch buffers keep their capacity between calls, and each thread has its own, so repeated
    // layouts rarely allocate.
    static thread_local std::vector<Item> items;
    static thread_local std::vector<LineRange> ranges;
    Parse(text, s, items);

    float base = s.fontSize;
    if (s.autoSize && s.box.y > 0 && !Fits(Place(items, base, s, f, ranges, nullptr), s)) {
        // Largest size that fits, to a tenth of a unit.
        float lo = std::min(s.fontSizeMin, s.fontSize), hi = s.fontSize;
        // Bisection keeps `hi` at a size that did not fit. `lo` starts at the minimum without
        // being tested, so text too big even there is laid out at the minimum and overflows. From
        // 18 to 48 it takes nine halvings.
        for (int k = 0; k < 12 && hi - lo > 0.1f; ++k) {
            float mid = (lo + hi) * 0.5f;
            if (Fits(Place(items, mid, s, f, ranges, nullptr), s))
                lo = mid;
            else
                hi = mid;
        }
        base = lo;
    }
    out.fontSize = base;
    out.characters = static_cast<int>(items.size());
    // This pass is needed even after the search: the advances and ranges still belong to the last
    // size tried, which may have been rejected.
    Measured m = Place(items, base, s, f, ranges, &out);
    out.size = {m.width, m.height};

    // Relies on the alignment values running left, centre, right within top, middle, bottom: value
    // 5 is row 1, column 2, so middle right. Text larger than the box gives negative offsets and
    // spills over the opposite edge, or both edges when centred.
    int col = static_cast<int>(s.alignment) % 3, row = static_cast<int>(s.alignment) / 3;
    float dy = (s.box.y - m.height) * (row == 0 ? 0.0f : row == 1 ? 0.5f : 1.0f);
    for (size_t li = 0; li < ranges.size(); ++li) {
        RichTextLine& line = out.lines[li];
        line.x = (s.box.x - line.width) * (col == 0 ? 0.0f : col == 1 ? 0.5f : 1.0f);
        line.top += dy;
        line.baseline += dy;
        float x = line.x;
        for (size_t k = ranges[li].begin; k < ranges[li].end; ++k) {
            const Item& it = items[k];
            float size = base * it.sizeScale;
            if (it.kind == ItemKind::Glyph) {
                out.glyphs.push_back(
                    {it.c, x, line.baseline, size, it.bold, it.tagged, it.color, static_cast<int>(k)});
            } else if (it.kind == ItemKind::Icon) {
                float w = IconWidth(it, size), h = size * kIconHeightEm;
                RichIcon icon;
                icon.index = it.icon;
                icon.sprite = RichTextSprites::Get(it.icon);
                // The top edge is measured up from the icon's bottom. At size 100 with the
                // baseline at 92.5 the icon spans 8.5 to 108.5.
                icon.rect = {x + kIconGapEm * size, line.baseline + size * kIconBottomEm - h, w, h};
                icon.character = static_cast<int>(k);
                out.icons.push_back(std::move(icon));
            }
            x += it.advance;
        }
    }
}

// Drops icons and writes each break as a newline. Bytes that failed to decode come back as the
// three-byte form of U+FFFD, so the result is not always a byte-for-byte copy of untagged input.
std::string RichText::PlainText(std::string_view text) {
    static thread_local std::vector<Item> items;
    Parse(text, RichTextSettings{}, items);
    std::string out;
    for (const Item& it : items) {
        // A break made by a tag has no character of its own, so the newline is supplied here.
        char32_t c = it.kind == ItemKind::Break ? U'\n' : it.c;
        if (it.kind == ItemKind::Icon) continue;
        if (c < 0x80)
            out += static_cast<char>(c);
        else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3f));
        } else if (c < 0x10000) {
            // Three-byte form: U+20AC becomes E2 82 AC.
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (c & 0x3f));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (c & 0x3f));
        }
    }
    return out;
}

} // namespace mew
