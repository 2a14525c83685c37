#pragma once
// The celebration of a completed level: a burst of confetti pieces (sprite renderers the scene gives)
// thrown up from the object's position, falling and fading out.
#include "platform/core/Component.h"

#include <vector>

namespace mew {
class SpriteRenderer;
}

class ConfettiBurst : public mew::Component {
public:
    std::vector<mew::SpriteRenderer*> pieces;
    float lifetime = 2.2f;
    float gravity = -6.0f;

    void Play();
    bool playing() const { return m_time < lifetime; }
    void Update() override;

private:
    struct Piece {
        mew::Vector3 velocity;
        float spin;
    };
    std::vector<Piece> m_state;
    float m_time = 1e9f;
};
