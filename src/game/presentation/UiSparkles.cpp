#include "game/presentation/UiSparkles.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

using namespace mew;

void UiSparkles::Play() {
    if (!m_playing) m_time = 0;
    m_playing = true;
}

void UiSparkles::Stop() {
    m_playing = false;
}

void UiSparkles::Update() {
    if (m_playing) m_time += Time::deltaTime();
}

void UiSparkles::AppendQuads(std::vector<DrawQuad>& out) const {
    if (!m_playing || !sprite || count <= 0) return;
    const RectTransform* rt = gameObject().GetComponent<RectTransform>();
    if (!rt) return;
    const Rect r = rt->CanvasRect();
    const Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
    for (int i = 0; i < count; ++i) {
        const float share = static_cast<float>(i) / static_cast<float>(count);
        // Odd sparkles sit a little further out, so the ring does not look stamped.
        const float reach = radius * (i % 2 ? 1.12f : 0.92f);
        const float angle = (share * 360.0f + m_time * turnSpeed) * kDeg2Rad;
        // Each twinkle rises and falls once per period, the sparkles a fraction of a period apart.
        const float phase = std::fmod(m_time / period + share * 2.3f, 1.0f);
        const float swell = std::sin(phase * kPi);
        if (swell <= 0.02f) continue;
        Color c = color;
        c.a *= swell;
        const float side = size * (0.45f + 0.55f * swell);
        out.push_back(SpriteQuad(*sprite, {centre.x + std::cos(angle) * reach, centre.y + std::sin(angle) * reach},
                                 {side, side}, m_time * 90.0f + share * 360.0f, c));
    }
}
