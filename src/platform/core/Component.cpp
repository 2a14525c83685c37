/*
 * Keeps a component's hooks in step with its enabled state and hands timed work to the current
 * engine. Routines and delayed calls are held by the engine under this component, so without a
 * current engine starting or cancelling them does nothing and the queries answer false. A name
 * given to Invoke is looked up in m_invokables only when the call falls due.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/routine/RoutineScheduler.h"

namespace mew {

Transform& Component::transform() const {
    return m_object->transform();
}

bool Component::isActiveAndEnabled() const {
    return m_enabled && !m_destroyed && m_object && !m_object->destroyed() && m_object->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    // Hooks run only for an awoken component in an active hierarchy; in other cases just the flag
    // changes.
    if (!m_object || m_destroyed || !m_object->activeInHierarchy() || !m_awoken) return;
    if (enabled && !m_enabledCalled) {
        m_enabledCalled = true;
        OnEnable();
        // A pending Start is discarded if its turn comes while the component is disabled, so
        // enabling queues it again. A duplicate entry does no harm, because RunPendingStarts skips
        // what has already started.
        if (!m_started)
            if (Engine* e = Engine::Current()) e->QueueStart(this);
    } else if (!enabled && m_enabledCalled) {
        m_enabledCalled = false;
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    Engine* e = Engine::Current();
    if (!e || !m_object || !m_object->activeInHierarchy() || m_destroyed)
        return {}; // hidden objects run none
    return e->routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    if (Engine* e = Engine::Current()) e->routines().Stop(handle);
    handle = {};
}

void Component::StopAllRoutines() {
    if (Engine* e = Engine::Current()) e->routines().StopAll(this);
}

bool Component::IsRoutineRunning(RoutineHandle handle) const {
    Engine* e = Engine::Current();
    return e && e->routines().IsRunning(handle);
}

void Component::RegisterInvokable(std::string name, std::function<void()> method) {
    // Replacing an existing entry keeps names unique, so the first match in SendMessage is the
    // latest registration.
    for (auto& [n, fn] : m_invokables)
        if (n == name) {
            fn = std::move(method);
            return;
        }
    m_invokables.emplace_back(std::move(name), std::move(method));
}

bool Component::SendMessage(std::string_view method) {
    for (auto& [n, fn] : m_invokables)
        if (n == method) {
            auto call = fn; // the method may register others and move the list
            call();
            return true;
        }
    return false;
}

void Component::Invoke(std::string_view method, float delaySeconds) {
    Engine* e = Engine::Current();
    if (!e || m_destroyed) return;
    e->ScheduleInvoke(this, std::string(method), Time::time() + delaySeconds);
}

void Component::CancelInvoke(std::string_view method) {
    if (Engine* e = Engine::Current()) e->CancelInvokes(this, method);
}

bool Component::IsInvoking(std::string_view method) const {
    Engine* e = Engine::Current();
    return e && e->IsInvoking(this, method);
}

} // namespace mew
