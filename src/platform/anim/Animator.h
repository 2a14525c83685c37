#pragma once
// A small state machine that plays tween-built clips on its object. A controller (shared, built once
// by the scene code) holds the parameters, the states and the transitions; an Animator component runs
// one controller on one object.
//
//   auto c = std::make_shared<AnimatorController>();
//   c->AddBool("Open");
//   c->AddState({.name = "Closed"});
//   c->AddState({.name = "Opening", .clip = [](SceneObject& o) { return DOScale(o.transform(), 1, 0.3f); },
//                .events = {{0.3f, "ANIM_ShowButtons"}}});
//   c->AddTransition({.from = "Closed", .to = "Opening", .conditions = {AnimatorCondition::IfTrue("Open")}});
//   animator->controller = c;
//
// Each frame the current state's time advances, the events whose time was passed fire (on any
// component of the object that registered a method of that name), and then the first transition of
// the current state (or of any state) whose conditions hold is taken. A trigger is used up by the
// transition that takes it; a trigger no transition wants stays set until one does or it is reset.
// Disabling the animator stops its clip where it is; enabling it again starts over from the default
// state with the parameters at their defaults (keepStateOnDisable keeps both instead).
#include "platform/core/Component.h"
#include "platform/tween/Tween.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mew {

// Builds the tween (or sequence) of a state on the animated object. The animator loops it when the
// state loops and kills it when the state is left.
using AnimationClip = std::function<TweenHandle(SceneObject&)>;

struct AnimationEvent {
    float time = 0;       // seconds into the state (each loop fires again)
    std::string function; // a method registered with Component::RegisterInvokable
};

struct AnimatorStateDesc {
    std::string name;
    AnimationClip clip{}; // may be empty: a state that holds the pose
    bool loop = false;
    float length = 0;                     // seconds; 0 takes the clip's duration
    std::vector<AnimationEvent> events{}; // sorted by time when added
};

struct AnimatorCondition {
    enum class Kind { BoolEquals, Trigger };
    Kind kind = Kind::BoolEquals;
    std::string parameter;
    bool value = true;
    static AnimatorCondition IfTrue(std::string p) { return {Kind::BoolEquals, std::move(p), true}; }
    static AnimatorCondition IfFalse(std::string p) { return {Kind::BoolEquals, std::move(p), false}; }
    static AnimatorCondition Trigger(std::string p) { return {Kind::Trigger, std::move(p), true}; }
};

struct AnimatorTransitionDesc {
    std::string from; // empty = from any state (checked before the current state's own transitions)
    std::string to;
    std::vector<AnimatorCondition> conditions{};
    // Normalized time of the source state (1 = end of its first play) before the transition may be
    // taken. A transition with neither conditions nor exit time is taken at once.
    std::optional<float> exitTime{};
};

class AnimatorController {
public:
    void AddBool(std::string name, bool defaultValue = false);
    void AddTrigger(std::string name);
    // The first state added is the default one unless SetDefaultState says otherwise.
    void AddState(AnimatorStateDesc state);
    void SetDefaultState(std::string name) { m_default = std::move(name); }
    void AddTransition(AnimatorTransitionDesc transition);

    int FindState(std::string_view name) const;
    int defaultState() const;
    const std::vector<AnimatorStateDesc>& states() const { return m_states; }
    const std::vector<AnimatorTransitionDesc>& transitions() const { return m_transitions; }
    struct Parameter {
        std::string name;
        bool trigger = false;
        bool defaultValue = false;
    };
    const std::vector<Parameter>& parameters() const { return m_parameters; }

private:
    std::vector<Parameter> m_parameters;
    std::vector<AnimatorStateDesc> m_states;
    std::vector<AnimatorTransitionDesc> m_transitions;
    std::string m_default;
};

class Animator : public Component {
public:
    std::shared_ptr<const AnimatorController> controller;
    bool keepStateOnDisable = false;
    float speed = 1.0f;

    // Unknown parameter names are logged once per name and ignored.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;

    // Jumps to a state now (its time from 0). False for an unknown state.
    bool Play(std::string_view state);
    const std::string& currentStateName() const;
    bool IsInState(std::string_view state) const { return currentStateName() == state; }
    // Seconds into the current state, and the same over its length (1 = end of the first play).
    float stateTime() const { return m_time; }
    float normalizedTime() const;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void EnsureParameters();
    int ParameterIndex(std::string_view name, bool wantTrigger) const;
    void Enter(int state);
    void FireEvents(float from, float to);
    bool TryTransitions();
    bool ConditionsHold(const AnimatorTransitionDesc& t) const;
    float StateLength() const;

    const AnimatorController* m_built = nullptr;
    std::vector<bool> m_values;
    int m_state = -1;
    float m_time = 0;
    float m_length = 0;
    TweenHandle m_clip;
    bool m_fresh = true; // the current state has not advanced yet: events at 0 are due
    uint64_t m_enterCount = 0;
    std::vector<std::string> m_warned;
};

} // namespace mew
