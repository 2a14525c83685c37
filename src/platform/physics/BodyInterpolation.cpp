/*
 * Records each body's pose on both sides of a fixed step, then blends the two for drawing.
 * BeforeStep and AfterStep fill the body's m_step, DrawnPose mixes it by alpha, and BeginDraw
 * writes the result into the transforms until EndDraw restores them. DrawnPose compares the
 * transform with the recorded end pose, so AfterStep has to run before game code moves bodies
 * again.
 */
#include "platform/physics/BodyInterpolation.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Rigidbody2D.h"

#include <cmath>

namespace mew {

namespace {
float Radians(const Quaternion& q) {
    // z and w hold the sine and cosine of half the angle; this holds only for turns about the z
    // axis.
    return 2.0f * std::atan2(q.z, q.w);
}
// The shorter way from a to b, in radians.
float TurnBetween(const Quaternion& a, const Quaternion& b) {
    // From 170° to -170° the plain difference is -340°; the remainder makes it 20°, so the body
    // does not spin the long way round.
    return std::remainder(Radians(b) - Radians(a), 2.0f * kPi);
}
} // namespace

void BodyInterpolation::BeforeStep(const std::vector<Rigidbody2D*>& bodies) {
    for (Rigidbody2D* rb : bodies) {
        const Transform& t = rb->transform();
        rb->m_step.fromPosition = t.position();
        rb->m_step.fromRotation = t.rotation();
        rb->m_step.hasFrom = true;
    }
}

void BodyInterpolation::AfterStep(const std::vector<Rigidbody2D*>& bodies) {
    for (Rigidbody2D* rb : bodies) {
        Rigidbody2D::StepPose& s = rb->m_step;
        const Transform& t = rb->transform();
        s.toPosition = t.position();
        s.toRotation = t.rotation();
        s.hasTo = true;
        // Enabled during the step, or placed far away by it: nothing to glide from.
        if (!s.hasFrom || Vector3::Distance(s.fromPosition, s.toPosition) > kJumpDistance ||
            std::fabs(TurnBetween(s.fromRotation, s.toRotation)) > kJumpRadians) {
            // With both ends equal, DrawnPose gives the real pose whatever alpha is.
            s.fromPosition = s.toPosition;
            s.fromRotation = s.toRotation;
            s.hasFrom = true;
        }
    }
}

void BodyInterpolation::SetAlpha(float alpha) {
    m_alpha = std::clamp(alpha, 0.0f, 1.0f);
}

void BodyInterpolation::DrawnPose(const Rigidbody2D& body, float alpha, Vector3& position,
                                  Quaternion& rotation) {
    const Transform& t = body.transform();
    position = t.position();
    rotation = t.rotation();
    const Rigidbody2D::StepPose& s = body.m_step;
    if (!body.interpolate || !s.hasFrom || !s.hasTo) return;
    // Moved since the step by game code: that placement is meant to show at once.
    if (!(position == s.toPosition) || !(rotation == s.toRotation)) return;
    // A resting body skips the blend, whose trip through an angle could round the rotation and
    // make BeginDraw move it for nothing.
    if (s.fromPosition == s.toPosition && s.fromRotation == s.toRotation) return;
    position = Vector3::Lerp(s.fromPosition, s.toPosition, alpha);
    float turn = TurnBetween(s.fromRotation, s.toRotation);
    // From 10° to 30° at alpha 0.25 this gives 15°.
    rotation = Quaternion::EulerZ((Radians(s.fromRotation) + turn * alpha) * kRad2Deg);
}

void BodyInterpolation::BeginDraw(const std::vector<Rigidbody2D*>& bodies) {
    if (m_drawing) return;
    m_drawing = true;
    m_saved.clear();
    for (Rigidbody2D* rb : bodies) {
        if (!rb->interpolate) continue;
        Vector3 p;
        Quaternion q;
        DrawnPose(*rb, m_alpha, p, q);
        Transform& t = rb->transform();
        if (p == t.position() && q == t.rotation()) continue;
        // Holds a bare Transform pointer, so the object must live until EndDraw.
        m_saved.push_back({&t, t.localPosition(), t.localRotation()});
        t.SetPosition(p);
        t.SetRotation(q);
    }
}

void BodyInterpolation::EndDraw() {
    if (!m_drawing) return;
    m_drawing = false;
    // Local values come back bit for bit, so nothing drifts from being drawn.
    for (const Saved& s : m_saved) {
        s.transform->SetLocalPosition(s.localPosition);
        s.transform->SetLocalRotation(s.localRotation);
    }
    m_saved.clear();
}

} // namespace mew
