#pragma once
// The sky behind the tower: the camera's clear colour goes from the afternoon blue of the ground
// through dusk to a starry night as the camera climbs.
#include "platform/core/Component.h"
#include "platform/render/Color.h"

namespace mew {
class Camera;
}

class SkyBackdrop : public mew::Component {
public:
    mew::Camera* cameraMain = nullptr;
    mew::Color day = mew::Color::FromHex(0x9ED8F0);
    mew::Color dusk = mew::Color::FromHex(0xF2A6A0);
    mew::Color night = mew::Color::FromHex(0x1B1840);
    float duskHeight = 22.0f;
    float nightHeight = 42.0f;

    void LateUpdate() override;
    static mew::Color SkyAt(float y, mew::Color day, mew::Color dusk, mew::Color night, float duskY,
                            float nightY);
};
