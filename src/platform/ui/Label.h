#pragma once
// Text in a UI rectangle, with rich-text tags (<sprite=N>, <color=#RRGGBB[AA]>, <size=N%>/<size=N>),
// line breaks, word wrap and alignment. Labels do not catch the pointer unless asked to.
#include "platform/ui/Graphic.h"
#include "platform/ui/RichText.h"

#include <string>

namespace mew {

class Label : public Graphic {
public:
    Label() { raycastTarget = false; }

    const std::string& text() const { return m_text; }
    void SetText(std::string text) {
        if (text != m_text) {
            m_text = std::move(text);
            ++m_version;
        }
    }
    float fontSize = 48.0f; // canvas units
    bool bold = false;
    TextAlign alignment = TextAlign::Center;
    bool wordWrap = true;
    bool richText = true; // false shows tags as typed (input fields)
    // Shrinks the font (not below fontSizeMin) until the text fits its rectangle.
    bool autoSize = false;
    float fontSizeMin = 18.0f;
    // Draws only the first N characters of the laid-out text (a typewriter), -1 all of it. The layout
    // is the whole text's, so a word being typed does not jump to the next line when it grows.
    int maxVisibleCharacters = -1;
    Color outlineColor = Color::Clear();
    float outlineWidth = 0;

    // Bumped on every text change; layouts cache against it.
    uint64_t version() const { return m_version; }

    // The text laid out in its rectangle with the current font (cached until something changes).
    const RichTextLayout& Layout() const;
    // Width and height the text needs at its font size (no wrapping beyond the rectangle's width).
    Vector2 PreferredSize() const;

private:
    std::string m_text;
    uint64_t m_version = 1;
    // What the cached layout was made from: the text's version, the font and the settings.
    struct CacheKey {
        uint64_t version = 0;
        const FontMetrics* font = nullptr;
        RichTextSettings settings;
        bool operator==(const CacheKey&) const = default;
    };
    mutable CacheKey m_cacheKey;
    mutable RichTextLayout m_layout;
};

} // namespace mew
