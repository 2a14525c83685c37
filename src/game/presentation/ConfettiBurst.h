#pragma once
// The celebration of a completed level: plays every particle system on its object and its children
// at once (confetti, stars and hearts thrown up from the object's position).
#include "platform/core/Component.h"

#include <vector>

namespace mew {
class ParticleSystem;
}

class ConfettiBurst : public mew::Component {
public:
    std::vector<mew::ParticleSystem*> systems;

    void Play();
    bool playing() const;
};
