/*
 * Shows a message on a panel and counts its time down in Update, then hides the panel.
 */
#include "game/presentation/NoticeToast.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Label.h"

void NoticeToast::Show(const std::string& text) {
    m_text = text;
    m_left = duration;
    if (label) label->SetText(text);
    if (panel) panel->SetActive(true);
}

bool NoticeToast::showing() const {
    return panel && panel->activeSelf();
}

void NoticeToast::Update() {
    // Zero or less means no countdown is running, so the panel is not hidden again on every later
    // frame.
    if (m_left <= 0) return;
    m_left -= mew::Time::deltaTime();
    if (m_left <= 0 && panel) panel->SetActive(false);
}
