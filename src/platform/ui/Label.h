#pragma once
// Text in a UI rectangle, with rich-text tags (<sprite=N>, <color=#RRGGBB[AA]>, <size=N%>/<size=N>),
// line breaks, word wrap and alignment. Labels do not catch the pointer unless asked to.
#include "platform/ui/Graphic.h"

#include <string>

namespace mew {

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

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
    // Shrinks the font (not below fontSizeMin) until the text fits its rectangle.
    bool autoSize = false;
    float fontSizeMin = 18.0f;
    Color outlineColor = Color::Clear();
    float outlineWidth = 0;

    // Bumped on every text change; layouts cache against it.
    uint64_t version() const { return m_version; }

private:
    std::string m_text;
    uint64_t m_version = 1;
};

} // namespace mew
