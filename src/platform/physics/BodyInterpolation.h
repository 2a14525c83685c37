#pragma once
// Smooth drawing of bodies between fixed steps. Bodies move in 0.02 s steps while frames come at their
// own rate (60 Hz: every sixth frame has no step and would show the same pose twice). The pose each body
// had before and after the last step is kept, and while the world is drawn every body stands where it
// is `alpha` of the way from one to the other, alpha being the share of a step the frame clock is past
// that step. Game logic, contacts and scripts always see the real step poses: the drawn pose is put in
// place only while the draw list is built and taken back at once.
//
// A body that game code moved after the last step (a teleport, a drag, a sway placed every frame) is
// drawn where it is; so is one that jumped farther than a body can travel in a step.
#include "platform/core/Math.h"

#include <vector>

namespace mew {

class Rigidbody2D;
class Transform;

class BodyInterpolation {
public:
    // Farther than this (world units, or radians of turn) within one step is a jump, not a motion.
    static constexpr float kJumpDistance = 0.5f;
    static constexpr float kJumpRadians = 1.0f;

    // Around each fixed step: before its FixedUpdates, and after the physics step wrote its transforms.
    void BeforeStep(const std::vector<Rigidbody2D*>& bodies);
    void AfterStep(const std::vector<Rigidbody2D*>& bodies);
    // The share of a step the clock has run past the last step (0…1), set once per frame.
    void SetAlpha(float alpha);
    float alpha() const { return m_alpha; }

    // Puts every interpolated body at its drawn pose / back at its real pose. Nest-safe: a second
    // Begin before End does nothing.
    void BeginDraw(const std::vector<Rigidbody2D*>& bodies);
    void EndDraw();

    // Where `body` is drawn this frame (its real pose when it is not interpolated).
    static void DrawnPose(const Rigidbody2D& body, float alpha, Vector3& position, Quaternion& rotation);

private:
    struct Saved {
        Transform* transform;
        Vector3 localPosition;
        Quaternion localRotation;
    };
    std::vector<Saved> m_saved;
    float m_alpha = 1.0f;
    bool m_drawing = false;
};

} // namespace mew
