#include "game/album/GalleryCatButton.h"

#include "platform/core/SceneObject.h"
#include "platform/tween/Tween.h"

void GalleryCatButton::GUI_CatButtonTapped() {
    if (!m_transform) m_transform = &transform();
    // A new punch starts from the resting scale, never from the middle of the last one.
    if (m_punch.IsActive()) m_punch.Kill(true);
    m_punch = mew::DOPunchScale(*m_transform, buttonScale, buttonScaleDuration, buttonScaleVibrato,
                                buttonScaleElasticity)
                  .SetLink(this);
}
