#pragma once
// A short message shown over the screen for a few seconds (a link this machine cannot open, a share
// that went to the clipboard). A new message replaces the one showing and restarts its time.
#include "platform/core/Component.h"

#include <string>

namespace mew {
class Label;
}

class NoticeToast : public mew::Component {
public:
    mew::SceneObject* panel = nullptr; // shown while a message is up
    mew::Label* label = nullptr;
    float duration = 2.5f; // seconds

    void Show(const std::string& text);
    bool showing() const;
    const std::string& text() const { return m_text; }

    void Update() override;

private:
    std::string m_text;
    float m_left = 0;
};
