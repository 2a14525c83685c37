#pragma once
// What a landing shows besides its puff: the landed cat squashes as it touches down and springs back
// (only its drawn sprites: the body and its collider keep their size), and a "+1" pops out under the
// score, floats up towards it and shrinks away. Both come from fixed pools filled by the scene builder, so a
// landing allocates nothing; a new landing takes the oldest pop when all are in flight. Purely a look: no
// timing of the run waits for any of it. It lives on a world object of its own that is never hidden,
// so whatever it started it also finishes (leaving the run included).
#include "platform/core/Component.h"
#include "platform/core/Refs.h"
#include "platform/render/Color.h"

#include <array>

namespace mew {
class Label;
class Transform;
} // namespace mew

class Cat;

// The "+1" labels, invisible (alpha 0) until a landing uses one; they rise from where the builder put
// them.
struct LandingFeedbackRefs {
    static constexpr int kPops = 3;
    std::array<mew::Label*, kPops> pops{};
    MEW_REFS("GameScene::BuildLandingFeedback", pops)
};

class LandingFeedback : public mew::Component, public LandingFeedbackRefs {
public:
    static constexpr int kSquashes = 4;
    static constexpr float kSquashSeconds = 0.3f;
    static constexpr float kPopSeconds = 0.8f;
    // How far a pop drifts (canvas units): straight up, short of the level line above it.
    static constexpr float kPopDriftX = 0.0f, kPopDriftY = 30.0f;

    // The pops' colours.
    mew::Color popColor = mew::Color::White();
    mew::Color popOutline = mew::Color::Clear();

    void CheckWiring() const override { mew::CheckRefs(*this, "LandingFeedback"); }
    // A landing that scores: squash `cat`, pop a "+1".
    void Landed(Cat& cat);
    // How the landed cat is drawn `t` seconds after touch-down, as (width, height) factors; (1, 1)
    // from kSquashSeconds on.
    static mew::Vector2 SquashAt(float t);
    // A pop `t` seconds after it started: its rise (0…1 of the drift), alpha and scale. It stays
    // opaque and shrinks away at the end: a half-transparent outlined "+1" reads as a grey blur.
    struct PopLook {
        float rise, alpha, scale;
    };
    static PopLook PopAt(float t);

    void Update() override;

private:
    static constexpr int kParts = 4;
    struct Squash {
        Cat* cat = nullptr; // null: idle
        // The cat's drawn parts (its children with sprites: skin, face…) and their resting places.
        std::array<mew::Transform*, kParts> parts{};
        std::array<mew::Vector3, kParts> basePosition{};
        std::array<mew::Vector3, kParts> baseScale{};
        int count = 0;
        float age = 0;
    };
    struct Pop {
        float age = -1; // < 0: idle
        mew::Vector2 start{};
    };
    void Apply(Squash& s, mew::Vector2 factors);
    void Finish(Squash& s);
    void ShowPop(Pop& pop, mew::Label& label, PopLook look);
    // Back at its start, invisible.
    void EndPop(Pop& pop, mew::Label& label);
    std::array<Squash, kSquashes> m_squashes{};
    std::array<Pop, kPops> m_pops{};
    int m_nextPop = 0;
};
