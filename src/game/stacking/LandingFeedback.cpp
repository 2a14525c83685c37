/*
 * Plays the squash and the "+1" of a landing from two fixed pools. Landed claims a slot in each
 * and draws its first look at once; Update then ages the busy slots and redraws them from SquashAt
 * and PopAt, which depend on the age alone. Each look is computed from a stored rest pose, not
 * from the last frame, so no error builds up. Finish and EndPop restore that pose and free the
 * slot.
 */
#include "game/stacking/LandingFeedback.h"

#include "game/stacking/Cat.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

using namespace mew;

Vector2 LandingFeedback::SquashAt(float t) {
    if (t < 0 || t >= kSquashSeconds) return {1, 1};
    // Flattened at touch-down, back through a small stretch, settled: a damped quarter-and-a-half wave.
    float u = t / kSquashSeconds;
    // At t = 0 the height is 0.82 and the width 1.144; at 0.1 s both are 1; at 0.2 s the cat is
    // stretched to 1.06 by 0.952. The (1 - u) factor brings both to 1 at the end, so Finish causes
    // no jump.
    float height = 1.0f - 0.18f * std::cos(1.5f * kPi * u) * (1.0f - u);
    return {1.0f + (1.0f - height) * 0.8f, height};
}

LandingFeedback::PopLook LandingFeedback::PopAt(float t) {
    float u = std::clamp(t / kPopSeconds, 0.0f, 1.0f);
    float rise = 1.0f - (1.0f - u) * (1.0f - u);
    float alpha = u < 1.0f ? 1.0f : 0.0f;
    float shrink = u < 0.7f ? 0.0f : (u - 0.7f) / 0.3f;
    // Grows from 0.6 to 1.2 by 0.12 s, settles to 1 by 0.24 s, holds until 0.56 s, then shrinks to
    // 0 at 0.8 s. The squared shrink starts gently: at u = 0.85 the scale is still 0.75.
    float scale = u < 0.15f  ? 0.6f + 0.6f * (u / 0.15f)
                  : u < 0.3f ? 1.2f - 0.2f * ((u - 0.15f) / 0.15f)
                             : 1.0f - shrink * shrink;
    return {rise, alpha, scale};
}

void LandingFeedback::Landed(Cat& cat) {
    // The cat's slot if it is still squashing, else a free one, else the oldest.
    Squash* slot = nullptr;
    for (Squash& s : m_squashes)
        if (s.cat == &cat) slot = &s;
    for (Squash& s : m_squashes)
        if (!slot && !s.cat) slot = &s;
    if (!slot)
        for (Squash& s : m_squashes)
            if (!slot || s.age > slot->age) slot = &s;
    // Restores the parts before their pose is recorded below. A cat that lands again in mid-squash
    // would otherwise have its squashed pose saved as its rest pose, and a cat that loses its slot
    // would stay squashed.
    if (slot->cat) Finish(*slot);
    slot->cat = &cat;
    slot->age = 0;
    slot->count = 0;
    for (Transform* child : cat.transform().children()) {
        if (slot->count == kParts) break;
        if (!child->gameObject().GetComponent<SpriteRenderer>()) continue;
        size_t i = static_cast<size_t>(slot->count++);
        slot->parts[i] = child;
        slot->basePosition[i] = child->localPosition();
        slot->baseScale[i] = child->localScale();
    }
    Apply(*slot, SquashAt(0));

    Pop& pop = m_pops[static_cast<size_t>(m_nextPop)];
    Label& label = *pops[static_cast<size_t>(m_nextPop)];
    m_nextPop = (m_nextPop + 1) % kPops;
    // Read only from an idle label, which sits at its start. A pop reused in flight keeps its old
    // start, or each reuse would push the label further along the drift.
    if (pop.age < 0) pop.start = label.gameObject().GetComponent<RectTransform>()->anchoredPosition;
    pop.age = 0;
    ShowPop(pop, label, PopAt(0));
}

void LandingFeedback::Apply(Squash& s, Vector2 f) {
    // About the cat's bottom edge, so it stays on the cat below while it squashes.
    const float half = Cat::catHeight * 0.5f;
    for (int i = 0; i < s.count; ++i) {
        size_t k = static_cast<size_t>(i);
        Vector3 b = s.basePosition[k];
        // Scales the height above the bottom edge, so a point at -half stays put. At touch-down
        // (f.y = 0.82) a part centred at y = 0 drops by 0.09 of the cat's height.
        s.parts[k]->SetLocalPosition({b.x * f.x, -half + (b.y + half) * f.y, b.z});
        s.parts[k]->SetLocalScale(Vector3::Scale(s.baseScale[k], {f.x, f.y, 1}));
    }
}

void LandingFeedback::Finish(Squash& s) {
    for (int i = 0; i < s.count; ++i) {
        size_t k = static_cast<size_t>(i);
        s.parts[k]->SetLocalPosition(s.basePosition[k]);
        s.parts[k]->SetLocalScale(s.baseScale[k]);
    }
    s = {};
}

void LandingFeedback::ShowPop(Pop& pop, Label& label, PopLook look) {
    auto* rect = label.gameObject().GetComponent<RectTransform>();
    rect->anchoredPosition = {pop.start.x + look.rise * kPopDriftX, pop.start.y + look.rise * kPopDriftY};
    label.transform().SetLocalScale({look.scale, look.scale, 1});
    label.color = popColor.WithAlpha(popColor.a * look.alpha);
    label.outlineColor = popOutline.WithAlpha(popOutline.a * look.alpha);
}

void LandingFeedback::Update() {
    float dt = Time::deltaTime();
    for (Squash& s : m_squashes) {
        if (!s.cat) continue;
        s.age += dt;
        if (s.age >= kSquashSeconds)
            Finish(s);
        else
            Apply(s, SquashAt(s.age));
    }
    for (size_t i = 0; i < m_pops.size(); ++i) {
        Pop& pop = m_pops[i];
        if (pop.age < 0) continue;
        pop.age += dt;
        if (pop.age >= kPopSeconds)
            EndPop(pop, *pops[i]);
        else
            ShowPop(pop, *pops[i], PopAt(pop.age));
    }
}

void LandingFeedback::EndPop(Pop& pop, Label& label) {
    // Zero rise puts the label back at its start, which Landed relies on when it next reads the
    // position of an idle pop.
    ShowPop(pop, label, {0, 0, 1});
    pop.age = -1;
}
