#pragma once
// Base of every behaviour attached to a scene object. The engine calls the hooks in this order:
// Awake when created (or when its object first becomes active), OnEnable, Start once before its first
// Update, then every frame FixedUpdate (per physics step), Update and LateUpdate; OnDisable when hidden
// or disabled; OnDestroy at the end of the frame it was destroyed in.
#include "platform/core/Math.h"
#include "platform/routine/Routine.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mew {

class SceneObject;
class Transform;
class Collider2D;
struct PointerEventData;

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& gameObject() const { return *m_object; }
    Transform& transform() const;
    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Checks the fields the scene's builder wires (mew::CheckRefs on the component's Refs). The engine
    // calls it once the builder is done: when the scene activates, for every component of it, shown or
    // hidden; for a component attached later, just before its first Start.
    virtual void CheckWiring() const {}

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions do nothing and note that, so the engine's per-frame walks skip components
    // that never override them (most of a scene's) without looking up their hierarchy each frame.
    virtual void FixedUpdate() { m_idleHooks |= kIdleFixed; }
    virtual void Update() { m_idleHooks |= kIdleUpdate; }
    virtual void LateUpdate() { m_idleHooks |= kIdleLate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Pointer hooks; called only on components that return true from ReceivesPointer().
    virtual bool ReceivesPointer() const { return false; }
    // Seconds before a press on this would count (a control that just appeared under a finger).
    virtual double SecondsUntilTappable() const { return 0; }
    // Components that take drags (scroll views, draggable toys); a started drag cancels the tap.
    virtual bool WantsDrag() const { return false; }
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerUpAsButton(const PointerEventData&) {} // a tap: released over what was pressed
    // A finger went down on something that takes drags: a drag may follow (a rolling list stops).
    virtual void OnInitializePotentialDrag(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}

    // Start of a trigger contact with another collider.
    virtual void OnTriggerEnter2D(Collider2D* other) {}

    // Routines owned by this component; they end when its object is hidden or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;

    // Delayed calls of this component's methods by name. A method becomes callable by name once the
    // component registers it (usually in its constructor). Pending calls die with the object.
    void RegisterInvokable(std::string name, std::function<void()> method);
    void Invoke(std::string_view method, float delaySeconds);
    void CancelInvoke(std::string_view method);
    bool IsInvoking(std::string_view method) const;
    // Calls a registered method now (animation events); false when there is none of that name.
    bool SendMessage(std::string_view method);

    // Stable creation index (scene-wide order in which components were created).
    uint64_t creationIndex() const { return m_creationIndex; }

private:
    friend class SceneObject;
    friend class Engine;
    friend class ComponentRegistry;
    friend class SceneManager;
    SceneObject* m_object = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_wiringChecked = false;
    bool m_enabledCalled = false; // OnEnable delivered and OnDisable not yet
    bool m_destroyed = false;
    enum : uint8_t { kIdleFixed = 1, kIdleUpdate = 2, kIdleLate = 4 };
    uint8_t m_idleHooks = 0; // hooks known to be the base's empty ones
    uint64_t m_creationIndex = 0;
    std::vector<std::pair<std::string, std::function<void()>>> m_invokables;
};

} // namespace mew
