#pragma once
// Tweens: values driven over time with an ease (default OutQuad), delays, loops (endless with -1),
// sequences, completion callbacks and Kill without completing (a killed tween never calls back).
// Punch and shake forms always end exactly at their start value. Tweens are pooled and recycled,
// and die with the object they animate.
//
//   DOPunchScale(transform(), {0.2f, 0.2f, 0}, 0.3f).OnComplete([this] { Open(); });
//   TweenHandle t = DOMoveY(transform(), 3, 1).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
//   t.Kill();
#include "platform/core/Math.h"
#include "platform/render/Color.h"
#include "platform/tween/Ease.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace mew {

class Transform;
class SceneObject;
class Component;
class Tween;

enum class LoopType { Restart, Yoyo, Incremental };

using TweenValue = std::array<float, 4>;
using TweenGetter = std::function<TweenValue()>;
using TweenSetter = std::function<void(const TweenValue&)>;

// A weak reference to a running tween; harmless once the tween has ended.
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(Tween* t, uint32_t generation) : m_tween(t), m_generation(generation) {}

    bool IsActive() const;
    bool IsPlaying() const;
    // Stops it. With complete=true it first jumps to its end and calls back.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();
    float Duration() const; // one loop, delay excluded
    float Elapsed() const;  // since it began, delay excluded, loops included

    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    TweenHandle& SetDelay(float seconds);
    TweenHandle& SetRelative(bool relative = true);
    TweenHandle& SetLink(Component* component); // dies with that component as well
    TweenHandle& OnComplete(std::function<void()> fn);
    TweenHandle& OnUpdate(std::function<void()> fn);
    TweenHandle& From(const TweenValue& start); // start here instead of the current value

    // Sequences only.
    TweenHandle& Append(TweenHandle child);
    TweenHandle& Join(TweenHandle child);
    TweenHandle& Insert(float atSeconds, TweenHandle child);
    TweenHandle& AppendInterval(float seconds);
    TweenHandle& AppendCallback(std::function<void()> fn);

    Tween* get() const;

private:
    Tween* m_tween = nullptr;
    uint32_t m_generation = 0;
};

class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    void Update(float dt);
    void KillAll(bool complete = false);
    void KillTarget(SceneObject* target);
    void KillComponent(Component* link);
    size_t active() const { return m_active.size(); }

    // Building blocks for the factories below and for other modules (UI colours, audio volume).
    TweenHandle Create(int dimensions, TweenGetter getter, TweenSetter setter, const TweenValue& to,
                       float duration, SceneObject* target);
    TweenHandle CreatePunch(int dimensions, TweenGetter getter, TweenSetter setter, const TweenValue& punch,
                            float duration, int vibrato, float elasticity, SceneObject* target);
    TweenHandle CreateShake(int dimensions, TweenGetter getter, TweenSetter setter,
                            const TweenValue& strength, float duration, int vibrato, float randomness,
                            bool snapping, bool fadeOut, SceneObject* target);
    TweenHandle CreateSequence();

private:
    friend class TweenHandle;
    friend class Tween;
    Tween* Acquire();
    void Release(Tween* t);
    std::vector<std::unique_ptr<Tween>> m_all;
    std::vector<Tween*> m_free;
    std::vector<Tween*> m_active;
    bool m_updating = false;
};

// --- factories (the engine's tween manager) -------------------------------------------------------
TweenManager& Tweens();

TweenHandle DOMove(Transform& t, Vector3 to, float duration);
TweenHandle DOMoveX(Transform& t, float to, float duration);
TweenHandle DOMoveY(Transform& t, float to, float duration);
TweenHandle DOLocalMove(Transform& t, Vector3 to, float duration);
TweenHandle DOLocalMoveX(Transform& t, float to, float duration);
TweenHandle DOLocalMoveY(Transform& t, float to, float duration);
TweenHandle DOScale(Transform& t, Vector3 to, float duration);
TweenHandle DOScale(Transform& t, float to, float duration);
TweenHandle DOScaleX(Transform& t, float to, float duration);
TweenHandle DOScaleY(Transform& t, float to, float duration);
// Rotation about z in degrees; values beyond 360 spin whole turns (no shortest-path wrap).
TweenHandle DORotate(Transform& t, float toDegreesZ, float duration);
TweenHandle DOLocalRotate(Transform& t, float toDegreesZ, float duration);
TweenHandle DOPunchScale(Transform& t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
TweenHandle DOPunchPosition(Transform& t, Vector3 punch, float duration, int vibrato = 10,
                            float elasticity = 1);
TweenHandle DOPunchRotation(Transform& t, Vector3 punchDegrees, float duration, int vibrato = 10,
                            float elasticity = 1);
TweenHandle DOShakePosition(Transform& t, float duration, Vector3 strength, int vibrato = 10,
                            float randomness = 90, bool snapping = false, bool fadeOut = true);
TweenHandle DOShakeRotation(Transform& t, float duration, float strengthDegrees, int vibrato = 10,
                            float randomness = 90, bool fadeOut = true);
// Any float: getter/setter pair; `target` (may be nullptr) ends the tween when destroyed.
TweenHandle DOFloat(std::function<float()> getter, std::function<void(float)> setter, float to,
                    float duration, SceneObject* target = nullptr);
TweenHandle DOColor(std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                    float duration, SceneObject* target = nullptr);
// Just waits, then calls back (a sequence with an interval).
TweenHandle DOVirtualDelay(float seconds, std::function<void()> fn);
TweenHandle DOSequence();

} // namespace mew
