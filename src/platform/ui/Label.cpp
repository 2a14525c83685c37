/*
 * Lays out a label's text on demand and keeps the result until the text, the font metrics object
 * or a setting changes.
 */
#include "platform/ui/Label.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace mew {

const RichTextLayout& Label::Layout() const {
    CacheKey key;
    key.version = m_version;
    key.font = &CurrentFontMetrics();
    RichTextSettings& s = key.settings;
    const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
    const float scale = canvas ? canvas->textScale : 1.0f;
    s.fontSize = fontSize * scale;
    s.bold = bold;
    s.alignment = alignment;
    s.wordWrap = wordWrap;
    s.autoSize = autoSize;
    s.richText = richText;
    s.fontSizeMin = fontSizeMin * scale;
    if (auto* r = gameObject().GetComponent<RectTransform>()) s.box = r->size();
    // Public fields such as fontSize change without notice, so the key is rebuilt and compared on
    // each call. Versions start at 1 and the empty key at 0, so the first call lays out.
    if (key == m_cacheKey) return m_layout;
    m_cacheKey = key;
    RichText::Layout(m_text, s, *key.font, m_layout);
    return m_layout;
}

Vector2 Label::PreferredSize() const {
    return Layout().size;
}

} // namespace mew
