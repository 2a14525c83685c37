#pragma once
// Keeps its rectangle as tall as the text of the Label on the same object needs (plus `padding`),
// so a scroll view's content grows and shrinks with its text, a language change included.
#include "platform/core/Component.h"

namespace mew {

class ContentSizeFitter : public Component {
public:
    float padding = 0; // canvas units added to the text's height

    void Fit();
    void Start() override { Fit(); }
    void LateUpdate() override { Fit(); }
};

} // namespace mew
