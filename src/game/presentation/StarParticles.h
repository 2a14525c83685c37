#pragma once
// Keeps the star backdrop at the camera's height once the camera has climbed above the sky's edge,
// so the tower rises into a night full of stars.
#include "platform/core/Component.h"

class StarParticles : public mew::Component {
public:
    static constexpr float kMinY = 45.37f;
    mew::Transform* _transform = nullptr;
    mew::Transform* _mainCamera = nullptr;
    mew::Vector3 _initialPosition{};
    mew::Vector3 _auxVector{};

    void Awake() override;
    void Update() override;
    void ResetPosition();
};
