/*
 * Sets the camera's background colour from its height, blending day to dusk and then dusk to
 * night.
 */
#include "game/presentation/SkyBackdrop.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"

#include <algorithm>

using mew::Color;

Color SkyBackdrop::SkyAt(float y, Color day, Color dusk, Color night, float duskY, float nightY) {
    if (y <= 0) return day;
    if (y < duskY) return Color::Lerp(day, dusk, y / duskY);
    // With dusk at 22 and night at 42, a height of 32 gives 0.5, and the clamp holds full night
    // above 42.
    return Color::Lerp(dusk, night, std::clamp((y - duskY) / (nightY - duskY), 0.0f, 1.0f));
}

void SkyBackdrop::LateUpdate() {
    if (!cameraMain) return;
    cameraMain->backgroundColor =
        SkyAt(cameraMain->transform().position().y, day, dusk, night, duskHeight, nightHeight);
}
