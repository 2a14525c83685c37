/*
 * Runs a state machine over tween clips: the controller holds parameters, states and transitions,
 * and the animator holds the current values, state and clip. Each Update advances the time, fires
 * the events it passed and then takes at most one transition; Enter is the single place where a
 * state and its clip begin. m_enterCount shows when an event receiver has switched the state
 * meanwhile. m_values runs parallel to the controller's parameters, so the parameter calls go
 * through EnsureParameters first, which resets values and state when the controller changes.
 */
#include "platform/anim/Animator.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <cmath>

namespace mew {

namespace {
// currentStateName returns a reference, so the case without a state needs a string that outlives
// the call.
const std::string kNoState;
}

// --- controller -----------------------------------------------------------------------------------

void AnimatorController::AddBool(std::string name, bool defaultValue) {
    m_parameters.push_back({std::move(name), false, defaultValue});
}

void AnimatorController::AddTrigger(std::string name) {
    m_parameters.push_back({std::move(name), true, false});
}

void AnimatorController::AddState(AnimatorStateDesc state) {
    // FireEvents walks the list in order, so it has to be sorted by time; the stable sort keeps
    // events of equal time in the order given.
    std::stable_sort(state.events.begin(), state.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    m_states.push_back(std::move(state));
}

void AnimatorController::AddTransition(AnimatorTransitionDesc transition) {
    m_transitions.push_back(std::move(transition));
}

int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < m_states.size(); ++i)
        if (m_states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::defaultState() const {
    if (m_states.empty()) return -1;
    if (!m_default.empty()) {
        int i = FindState(m_default);
        if (i >= 0) return i;
    }
    // Also reached when the default name matches no state: the first state added then serves.
    return 0;
}

// --- animator -------------------------------------------------------------------------------------

void Animator::EnsureParameters() {
    // Nothing happens while the controller is the same object; OnEnable clears m_built to force
    // the reset.
    if (controller.get() == m_built) return;
    m_built = controller.get();
    m_values.clear();
    if (m_built)
        for (const auto& p : m_built->parameters())
            m_values.push_back(p.defaultValue);
    m_clip.Kill();
    m_state = -1;
}

int Animator::ParameterIndex(std::string_view name, bool wantTrigger) const {
    if (m_built) {
        const auto& params = m_built->parameters();
        // The kind must match too: asking for a trigger by the name of a bool counts as not found.
        for (size_t i = 0; i < params.size(); ++i)
            if (params[i].name == name && params[i].trigger == wantTrigger) return static_cast<int>(i);
    }
    // A typo in a parameter name would otherwise fail silently forever.
    auto* self = const_cast<Animator*>(this);
    if (std::find(m_warned.begin(), m_warned.end(), name) == m_warned.end()) {
        self->m_warned.emplace_back(name);
        Log::Warning("Animator on " + gameObject().name() + " has no " + (wantTrigger ? "trigger" : "bool") +
                     " \"" + std::string(name) + "\"");
    }
    return -1;
}

void Animator::SetBool(std::string_view name, bool value) {
    EnsureParameters();
    int i = ParameterIndex(name, false);
    if (i >= 0) m_values[static_cast<size_t>(i)] = value;
}

bool Animator::GetBool(std::string_view name) const {
    const_cast<Animator*>(this)->EnsureParameters();
    int i = ParameterIndex(name, false);
    return i >= 0 && m_values[static_cast<size_t>(i)];
}

void Animator::SetTrigger(std::string_view name) {
    EnsureParameters();
    int i = ParameterIndex(name, true);
    if (i >= 0) m_values[static_cast<size_t>(i)] = true;
}

void Animator::ResetTrigger(std::string_view name) {
    EnsureParameters();
    int i = ParameterIndex(name, true);
    if (i >= 0) m_values[static_cast<size_t>(i)] = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const_cast<Animator*>(this)->EnsureParameters();
    int i = ParameterIndex(name, true);
    return i >= 0 && m_values[static_cast<size_t>(i)];
}

bool Animator::Play(std::string_view state) {
    EnsureParameters();
    int i = m_built ? m_built->FindState(state) : -1;
    if (i < 0) {
        Log::Warning("Animator on " + gameObject().name() + " has no state \"" + std::string(state) + "\"");
        return false;
    }
    // Restarts the state even when it is already the current one.
    Enter(i);
    return true;
}

const std::string& Animator::currentStateName() const {
    if (!m_built || m_state < 0) return kNoState;
    return m_built->states()[static_cast<size_t>(m_state)].name;
}

float Animator::StateLength() const {
    return m_length;
}

float Animator::normalizedTime() const {
    // Not wrapped, so a looping state 2 s long reads 1.5 after 3 s. A state without a length reads
    // 1, which satisfies exit times up to 1.
    return m_length > 0 ? m_time / m_length : 1.0f;
}

void Animator::Enter(int state) {
    m_clip.Kill();
    m_state = state;
    m_time = 0;
    m_fresh = true;
    ++m_enterCount;
    const AnimatorStateDesc& s = m_built->states()[static_cast<size_t>(state)];
    m_clip = s.clip ? s.clip(gameObject()) : TweenHandle{};
    if (m_clip.IsActive()) {
        m_clip.SetLink(this);
        if (s.loop) m_clip.SetLoops(-1);
    }
    // An explicit length wins over the clip's own duration and is the base for exit times and
    // event loops.
    m_length = s.length > 0 ? s.length : m_clip.Duration();
    if (!isActiveAndEnabled()) m_clip.Pause();
}

void Animator::FireEvents(float from, float to) {
    const AnimatorStateDesc& s = m_built->states()[static_cast<size_t>(m_state)];
    if (s.events.empty() || to <= from) return;
    // Counts entries instead of comparing states, so a receiver that re-enters the same state is
    // noticed too.
    uint64_t entered = m_enterCount;
    auto fire = [&](const AnimationEvent& e) {
        bool handled = false;
        for (auto& c : gameObject().components())
            if (c.get() != this && c->SendMessage(e.function)) handled = true;
        if (!handled)
            Log::Warning("Animation event " + e.function + " of " + s.name + " on " + gameObject().name() +
                         " has no receiver");
        return m_enterCount == entered; // a receiver may have switched the state
    };
    if (!s.loop || m_length <= 0) {
        for (const AnimationEvent& e : s.events)
            if (e.time > from && e.time <= to && !fire(e)) return;
        return;
    }
    // Looping: each event fires once per loop that was passed.
    double firstLoop = std::floor(std::max(0.0f, from) / m_length);
    // With a length of 2 s and an event at 0.5 s, a step from 1.9 to 4.6 visits k = 0, 1 and 2.
    // The time 0.5 lies before the step and is skipped; 2.5 and 4.5 fire.
    for (double k = firstLoop; k * m_length <= to; ++k)
        for (const AnimationEvent& e : s.events) {
            double t = k * m_length + e.time;
            if (t > from && t <= to && !fire(e)) return;
        }
}

bool Animator::ConditionsHold(const AnimatorTransitionDesc& t) const {
    if (t.exitTime && normalizedTime() < *t.exitTime) return false;
    for (const AnimatorCondition& c : t.conditions) {
        int i = const_cast<Animator*>(this)->ParameterIndex(c.parameter,
                                                            c.kind == AnimatorCondition::Kind::Trigger);
        if (i < 0) return false;
        bool v = m_values[static_cast<size_t>(i)];
        if (c.kind == AnimatorCondition::Kind::Trigger ? !v : v != c.value) return false;
    }
    return true;
}

bool Animator::TryTransitions() {
    const std::string& current = currentStateName();
    // Pass 0 tries the transitions without a source state and pass 1 those leaving the current
    // state, so the former win. Within a pass the first one added wins.
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorTransitionDesc& t : m_built->transitions()) {
            bool any = t.from.empty();
            if (pass == 0 ? !any : (any || t.from != current)) continue;
            if (any && t.to == current) continue; // an any-state transition would re-enter every frame
            if (!ConditionsHold(t)) continue;
            int target = m_built->FindState(t.to);
            if (target < 0) {
                Log::Warning("Animator transition to unknown state \"" + t.to + "\"");
                continue;
            }
            // Only the transition taken uses up its triggers; other triggers stay set for a later
            // frame.
            for (const AnimatorCondition& c : t.conditions)
                if (c.kind == AnimatorCondition::Kind::Trigger)
                    m_values[static_cast<size_t>(ParameterIndex(c.parameter, true))] = false;
            Enter(target);
            return true;
        }
    }
    return false;
}

void Animator::OnEnable() {
    if (!keepStateOnDisable) {
        m_built = nullptr; // parameters back to their defaults, default state again
        m_state = -1;
    }
    EnsureParameters();
    // Enter covers a fresh start; otherwise the clip of a kept state resumes from its pause.
    if (m_built && m_state < 0 && m_built->defaultState() >= 0)
        Enter(m_built->defaultState());
    else
        m_clip.Play();
}

void Animator::OnDisable() {
    // The pose stays where the clip left it.
    if (keepStateOnDisable)
        m_clip.Pause();
    else
        m_clip.Kill();
}

void Animator::Update() {
    EnsureParameters();
    if (!m_built) return;
    if (m_state < 0) {
        int d = m_built->defaultState();
        if (d < 0) return;
        Enter(d);
    }
    // The event window excludes its start, so a new state begins at -1 to let an event at time 0
    // fire.
    float from = m_fresh ? -1.0f : m_time;
    m_time += Time::deltaTime() * speed;
    m_fresh = false;
    uint64_t entered = m_enterCount;
    FireEvents(from, m_time);
    // When a receiver has switched the state, the new one gets its first time step before
    // transitions are tried.
    if (m_enterCount == entered) TryTransitions();
}

} // namespace mew
