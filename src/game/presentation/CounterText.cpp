/*
 * Formats counters and picks the longest form that fits. Show tries all the digits first, measures
 * the laid-out text against the label's rectangle, and falls back to Abbreviate when it is too
 * wide or wraps.
 */
#include "game/presentation/CounterText.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

#include <cstdlib>

std::string CounterText::Abbreviate(int64_t value) {
    const bool negative = value < 0;
    // Adding 1 before negating keeps the smallest int64_t from overflowing.
    const uint64_t v = negative ? static_cast<uint64_t>(-(value + 1)) + 1 : static_cast<uint64_t>(value);
    static constexpr struct {
        uint64_t unit;
        const char* suffix;
    } kUnits[] = {{1000000000000ull, "T"}, {1000000000ull, "B"}, {1000000ull, "M"}, {1000ull, "K"}};
    std::string out = std::to_string(v);
    for (const auto& u : kUnits) {
        if (v < u.unit) continue;
        const uint64_t whole = v / u.unit;
        out = std::to_string(whole);
        if (whole < 100) {
            // The division cuts the rest: 12345 gives whole 12 and 345 / 100 = 3, so "12.3K",
            // while 12040 gives tenth 0 and reads "12K".
            const uint64_t tenth = (v % u.unit) / (u.unit / 10);
            if (tenth) out += "." + std::to_string(tenth);
        }
        out += u.suffix;
        break;
    }
    return negative ? "-" + out : out;
}

void CounterText::Setup(mew::Label* label) {
    if (!label) return;
    label->autoSize = true;
    label->wordWrap = false;
    label->fontSizeMin = label->fontSize * 0.5f;
}

void CounterText::Show(mew::Label* label, int64_t value) {
    if (!label) return;
    label->SetText(std::to_string(value));
    const auto* rect = label->gameObject().GetComponent<mew::RectTransform>();
    if (!rect) return;
    const mew::Vector2 box = rect->size();
    const mew::RichTextLayout& layout = label->Layout();
    // The half unit of slack absorbs rounding in the measured width.
    if (layout.lines.size() <= 1 && layout.size.x <= box.x + 0.5f) return;
    label->SetText(Abbreviate(value));
}
