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
    auto* r = panel->GetComponent<mew::RectTransform>();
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
    label->SetText(text);
    panel->SetActive(true);
}

bool NoticeToast::showing() const {
    return panel->activeSelf();
}

void NoticeToast::Update() {
    if (m_left <= 0) return;
    m_left -= mew::Time::deltaTime();
    if (m_left <= 0) panel->SetActive(false);
}

void NoticeToast::ShowBelow(const std::string& text, const mew::RectTransform& above, float seconds) {
    Show(text);
    m_left = seconds;
    auto* r = panel->GetComponent<mew::RectTransform>();
    auto* holder = r->parentRect();
    // The panel hangs from the foot of its holder (the whole canvas): its bottom is its top less its
    // height, measured from there.
    const float top = above.CanvasRect().y - kGap - holder->CanvasRect().y;
    Place(std::max(kMargin, top - r->size().y));
}
