/*
 * Assembles the skeleton of the landing puff in code: bone, slot and four attachments first, then
 * the two animations that refer to them by name. Each step runs only while the earlier ones
 * succeeded.
 */
#include "game/stacking/LandingPuff.h"

#include "platform/core/Log.h"

using namespace mew;

SkeletonDataPtr LandingPuff::Build(const std::array<SpritePtr, 4>& frames) {
    auto data = std::make_shared<SkeletonData>();
    data->name = "landing_puff";
    bool ok = data->AddBone({.name = "root"}) && data->AddSlot({.name = "cloud", .bone = "root"});
    for (size_t i = 0; i < frames.size() && ok; ++i)
        ok = data->AddAttachment("default", "cloud",
                                 {.name = "puff_" + std::to_string(i), .sprite = frames[i]});

    // With 0.48 s in all, a step is 0.12 s: the drawings change at 0, 0.12, 0.24 and 0.36, and the
    // empty key at 0.48 clears the slot.
    const float step = kDuration / 4;
    SkeletonAnimation cloud;
    cloud.name = "cloud";
    cloud.duration = kDuration;
    cloud.Attachments(
        "cloud",
        {{0, "puff_0"}, {step, "puff_1"}, {2 * step, "puff_2"}, {3 * step, "puff_3"}, {kDuration, ""}});
    cloud.Scale("root",
                {{0, {1.0f, 0.9f}, KeyCurve::Bezier(0.2f, 0.8f, 0.4f, 1)}, {kDuration, {1.4f, 1.2f}}});
    cloud.Colors(
        "cloud",
        {{0, Color::White()}, {2 * step, Color::White()}, {kDuration, Color::White().WithAlpha(0.2f)}});
    SkeletonAnimation idle;
    idle.name = "idle";
    idle.Attachments("cloud", {{0, ""}});
    ok = ok && data->AddAnimation(std::move(cloud)) && data->AddAnimation(std::move(idle));
    // A failure is only logged: the caller still receives a non-null skeleton, holding what was
    // added before the failing step.
    if (!ok) Log::Error("Landing puff skeleton: " + data->lastError());
    return data;
}
