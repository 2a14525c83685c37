/*
 * Moves the object to the camera's height each frame, never below kMinY, and leaves its x and z
 * alone.
 */
#include "game/presentation/StarParticles.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"

#include <algorithm>

void StarParticles::Awake() {
    _transform = &transform();
    _initialPosition = _transform->position();
}

void StarParticles::Update() {
    if (!_mainCamera) {
        // The lookup is repeated each frame until a main camera exists; following starts on the
        // next frame.
        if (mew::Camera* cam = mew::Camera::main()) _mainCamera = &cam->transform();
        return;
    }
    float camY = _mainCamera->position().y;
    _auxVector = _transform->position();
    if (camY != _auxVector.y) {
        // A camera at 30 leaves the stars at 45.37; at 50 they move to 50.
        _auxVector.y = std::max(camY, kMinY);
        _transform->SetPosition(_auxVector);
    }
}

void StarParticles::ResetPosition() {
    _transform->SetPosition(_initialPosition);
}
