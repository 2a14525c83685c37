#pragma once
// A short message shown over the screen for a few seconds (a link this machine cannot open, a share
// that went to the clipboard). A new message replaces the one showing and restarts its time. A message
// about something on screen (the photo card) can be shown just below it instead of at its usual place.
#include "platform/core/Component.h"
#include "platform/core/Refs.h"

#include <string>

namespace mew {
class Label;
class RectTransform;
} // namespace mew

// shell::BuildNotice makes the panel and its text.
struct NoticeToastRefs {
    mew::SceneObject* panel = nullptr; // shown while a message is up
    mew::Label* label = nullptr;
    MEW_REFS("shell::BuildNotice", panel, label)
};

class NoticeToast : public mew::Component, public NoticeToastRefs {
public:
    void CheckWiring() const override { mew::CheckRefs(*this, "NoticeToast"); }
    float duration = 2.5f; // seconds

    void Show(const std::string& text);
    // Shows `text` for `seconds` with the panel's top a little below `above` (canvas units), kept on
    // the screen.
    void ShowBelow(const std::string& text, const mew::RectTransform& above, float seconds);
    bool showing() const;
    const std::string& text() const { return m_text; }

    void Update() override;

private:
    void Place(float bottom);
    std::string m_text;
    float m_left = 0;
    float m_usualBottom = 0;
    bool m_placed = false; // m_usualBottom taken
};
