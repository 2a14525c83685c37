#include "game/presentation/NoticeToast.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace {
constexpr float kGap = 24, kMargin = 16; // canvas units under the thing shown, and above the screen's foot
} // namespace

void NoticeToast::Place(float bottom) {
    auto* r = panel ? panel->GetComponent<mew::RectTransform>() : nullptr;
    if (!r) return;
    if (!m_placed) {
        m_usualBottom = r->anchoredPosition.y;
        m_placed = true;
    }
    r->anchoredPosition.y = bottom;
}

void NoticeToast::Show(const std::string& text) {
    if (m_placed) Place(m_usualBottom);
    m_text = text;
    m_left = duration;
    if (label) label->SetText(text);
    if (panel) panel->SetActive(true);
}

bool NoticeToast::showing() const {
    return panel && panel->activeSelf();
}

void NoticeToast::Update() {
    if (m_left <= 0) return;
    m_left -= mew::Time::deltaTime();
    if (m_left <= 0 && panel) panel->SetActive(false);
}

void NoticeToast::ShowBelow(const std::string& text, const mew::RectTransform& above, float seconds) {
    Show(text);
    m_left = seconds;
    auto* r = panel ? panel->GetComponent<mew::RectTransform>() : nullptr;
    auto* holder = r ? r->parentRect() : nullptr;
    if (!r || !holder) return;
    // The panel hangs from the foot of its holder (the whole canvas): its bottom is its top less its
    // height, measured from there.
    const float top = above.CanvasRect().y - kGap - holder->CanvasRect().y;
    Place(std::max(kMargin, top - r->size().y));
}
