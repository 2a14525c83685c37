#pragma once
// Press feedback of one album slot: a short punch of its scale.
#include "platform/core/Component.h"
#include "platform/tween/Tween.h"

class GalleryCatButton : public mew::Component {
public:
    mew::Vector3 buttonScale{0.12f, 0.12f, 0};
    float buttonScaleDuration = 0.25f;
    int buttonScaleVibrato = 1;
    float buttonScaleElasticity = 0.5f;
    mew::Transform* m_transform = nullptr;

    void Start() override { m_transform = &transform(); }
    void GUI_CatButtonTapped();

private:
    mew::TweenHandle m_punch;
};
