#pragma once
// One rescue toy (the normal wand or the premium one). Pressed, it follows the finger that pressed it
// and tells its listeners; let go, it bobs up and down where it was dropped. The rescue controller
// and the stray's eyes listen to both toys.
//
// Only the finger that pressed the toy holds it: a second finger on the toy is ignored, so two
// fingers never count as two holds. Hiding a held toy (the rescue completing, the scene closing)
// ends the hold as a release would, since the platform reports no release for a hidden object.
#include "platform/core/Component.h"
#include "platform/core/Refs.h"
#include "platform/tween/Tween.h"

#include <functional>
#include <vector>

namespace mew {
class Camera;
}

struct CatToyRefs {
    // Turns the finger's screen position into the world.
    mew::Camera* mainCamera = nullptr;
    MEW_REFS("GameSceneRescue::Build", mainCamera)
};

class CatToy : public mew::Component, public CatToyRefs {
public:
    // A tiny event with add and remove: listeners run synchronously in the order they were added.
    class Event {
    public:
        using Handler = std::function<void()>;
        using Subscription = int;
        Subscription Add(Handler handler);
        void Remove(Subscription subscription);
        void Raise() const;

    private:
        std::vector<std::pair<Subscription, Handler>> m_handlers;
        Subscription m_next = 1;
    };

    bool isPressed = false;
    bool isFloating = false;
    float floatDistance = 1.0f;
    float floatDuration = 1.0f;
    mew::Transform* m_transform = nullptr;
    mew::RoutineHandle doFloatingRoutine;
    mew::TweenHandle floatSequence;
    Event onPlayerGrabbedToy;
    Event onPlayerDroppedToy;

    void CheckWiring() const override { mew::CheckRefs(*this, "CatToy"); }
    void Start() override;
    void Update() override;
    void OnDisable() override;
    bool ReceivesPointer() const override { return true; }
    void OnPointerDown(const mew::PointerEventData& e) override;
    void OnPointerUp(const mew::PointerEventData& e) override;

    // The finger holding the toy, or -1.
    int pressingFinger() const { return m_finger; }

private:
    mew::Routine DoFloatingRoutine();
    void Release();
    int m_finger = -1;
};
