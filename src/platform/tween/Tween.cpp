/*
 * Runs pooled animations that read a start value through a getter and write computed values back
 * through a setter. A factory has the manager take a tween from the pool and returns a handle,
 * whose chained setters configure it before the first step. Each Update walks the active list:
 * Step adds the frame time, GotoTime turns it into a loop and a progress, and ApplyAt writes the
 * result. Sequences take their children off that list and position them by their own clock
 * instead. Releasing a tween raises its generation, which turns old handles into no-ops.
 */
#include "platform/tween/Tween.h"

#include "platform/core/Check.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace mew {

// Frame times are summed in floats; this much short of the end counts as the end, so a 1 s tween
// finishes on the 60th frame of 1/60 s.
constexpr float kEndSlack = 1e-5f;

// State of one animation of any kind. The manager's m_all owns the objects and reuses them, so a
// pointer stays readable after its tween has ended; alive and generation tell whether it still
// means the same one.
class Tween {
public:
    enum class Kind { Value, Punch, Shake, Sequence };

    TweenManager* mgr = nullptr;
    uint32_t generation = 1;
    bool alive = false;
    Kind kind = Kind::Value;
    int dims = 1;
    TweenGetter getter;
    TweenSetter setter;
    TweenValue from{}, to{}, amount{};
    bool fromSet = false, relative = false, started = false, paused = false, inSequence = false,
         completed = false;
    float duration = 0, delay = 0, elapsed = 0;
    Ease ease = Ease::OutQuad;
    // Negative runs without end; SetLoops turns 0 into 1.
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    int vibrato = 10;
    float elasticity = 1, randomness = 90;
    bool snapping = false, fadeOut = true;
    uint32_t seed = 0;
    std::function<void()> onComplete, onUpdate;
    SceneObject* target = nullptr;
    Component* link = nullptr;

    struct Item {
        float at;
        Tween* child;
        std::function<void()> callback;
        bool fired;
    };
    std::vector<Item> items;
    // seqEnd is the length of one loop and the place of the next Append; lastAppendAt is where
    // Join puts its child.
    float seqEnd = 0, lastAppendAt = 0;

    void Reset() { *this = Tween{}; }

    // The delay is waited once, not per loop: 0.5 s of delay and two loops of 1 s give 2.5 s.
    float TotalTime() const { return loops < 0 ? INFINITY : delay + duration * static_cast<float>(loops); }

    // Runs at the first positioning, not at creation, so a later child of a sequence starts from
    // the value its predecessors left. started stays set when a sequence loops, so every loop
    // replays from the same captured start.
    void Begin() {
        started = true;
        if (kind == Kind::Sequence) return;
        if (!fromSet && getter) from = getter();
        // Turns the offset into an absolute target: from 3 with a relative 2 ends at 5.
        if (relative && kind == Kind::Value)
            for (int i = 0; i < 4; ++i)
                to[i] += from[i];
        relative = false;
    }

    // A sine of vibrato half-waves that shrinks linearly to nothing; elasticity scales only the
    // swing to the far side. With vibrato 10 and elasticity 0.5, p 0.05 gives 1 * 0.95 = 0.95 and
    // p 0.15 gives -1 * 0.5 * 0.85 = -0.425.
    static float PunchCurve(float p, int vibrato, float elasticity) {
        if (p <= 0 || p >= 1) return 0;
        float osc = std::sin(p * static_cast<float>(std::max(vibrato, 1)) * kPi);
        if (osc < 0) osc *= elasticity;
        return osc * (1 - p);
    }

    // Scrambles seed and k into a number from 0 to 1, both included. The same k yields the same
    // number on every frame, so a shake needs no stored points. The 24 bits kept fit a float
    // without rounding.
    float Hash01(uint32_t k) const {
        uint32_t x = seed * 2654435761u ^ (k + 0x9e3779b9u);
        x ^= x >> 16;
        x *= 0x7feb352d;
        x ^= x >> 15;
        x *= 0x846ca68b;
        x ^= x >> 16;
        return static_cast<float>(x & 0xffffff) / static_cast<float>(0xffffff);
    }

    // Offset of a shake at progress p: random points joined by straight runs, zero at both ends.
    TweenValue ShakeOffset(float p) const {
        TweenValue off{};
        // About vibrato segments per second: 10 over 0.5 s gives 5.
        int segments = std::max(1, static_cast<int>(std::lround(vibrato * std::max(duration, 0.05f))));
        // A single segment would join two zero ends and never move, so there is at least one inner
        // point.
        if (segments < 2) segments = 2;
        float pos = p * segments;
        // With 5 segments, p 0.5 gives pos 2.5, so k is 2 and frac 0.5. The cap keeps k + 1 a
        // valid point should pos round up to segments.
        int k = std::min(static_cast<int>(pos), segments - 1);
        float frac = pos - static_cast<float>(k);
        float angle = Hash01(0) * 360.0f;
        auto pointAt = [&](int idx, float ang) {
            TweenValue v{};
            if (idx <= 0 || idx >= segments) return v;
            float fade = fadeOut ? 1.0f - static_cast<float>(idx) / segments : 1.0f;
            float rad = ang * kDeg2Rad;
            if (dims == 1) {
                // One axis alternates sides, each swing between half and full strength: amount 10
                // at fade 0.8 puts point 1 somewhere from 4 to 8.
                v[0] = amount[0] * fade * (idx % 2 ? 1.0f : -1.0f) *
                       (0.5f + 0.5f * Hash01(static_cast<uint32_t>(idx)));
            } else {
                v[0] = amount[0] * fade * std::cos(rad);
                v[1] = amount[1] * fade * std::sin(rad);
                if (dims > 2) v[2] = amount[2] * fade * (Hash01(static_cast<uint32_t>(idx) + 77) * 2 - 1);
            }
            if (snapping)
                for (float& c : v)
                    c = std::round(c);
            return v;
        };
        // Walks the directions from the first point again on every call. Each point lies opposite
        // the one before, off by at most randomness degrees, so 0 swings along one line and 180
        // allows any direction.
        float angK = angle;
        for (int i = 1; i <= k; ++i)
            angK += 180.0f + (Hash01(static_cast<uint32_t>(i)) * 2 - 1) * randomness;
        // Same formula as in the loop, so this end point equals the start of the next segment and
        // the path has no jump.
        float angK1 = angK + 180.0f + (Hash01(static_cast<uint32_t>(k + 1)) * 2 - 1) * randomness;
        TweenValue a = pointAt(k, angK), b = pointAt(k + 1, angK1);
        for (int i = 0; i < 4; ++i)
            off[i] = a[i] + (b[i] - a[i]) * frac;
        return off;
    }

    // Applies progress p (0…1) of loop `loop`.
    void ApplyAt(float p, int loop) {
        if (kind == Kind::Sequence) return;
        // Odd Yoyo loops run from end to start, so an even loop count finishes back at from.
        bool backwards = loopType == LoopType::Yoyo && (loop % 2 == 1);
        float q = backwards ? 1 - p : p;
        TweenValue v{};
        if (kind == Kind::Value) {
            float e = EaseEvaluate(ease, q);
            TweenValue f = from, t = to;
            if (loopType == LoopType::Incremental)
                for (int i = 0; i < 4; ++i) {
                    // From 0 to 10, loop 2 runs from 20 to 30.
                    float d = to[i] - from[i];
                    f[i] += d * loop;
                    t[i] += d * loop;
                }
            // The ends bypass the ease, so the last value is exactly the target and not a rounded
            // neighbour.
            for (int i = 0; i < 4; ++i)
                v[i] = q >= 1 ? t[i] : (q <= 0 ? f[i] : f[i] + (t[i] - f[i]) * e);
        } else if (kind == Kind::Punch) {
            float c = PunchCurve(q, vibrato, elasticity);
            for (int i = 0; i < 4; ++i)
                v[i] = from[i] + amount[i] * c;
        } else {
            TweenValue off = (q <= 0 || q >= 1) ? TweenValue{} : ShakeOffset(q);
            for (int i = 0; i < 4; ++i)
                v[i] = from[i] + off[i];
        }
        if (setter) setter(v);
    }

    // Positions the tween at `t` seconds after its delay. Returns true when it has reached its end.
    bool GotoTime(float t) {
        if (!started) Begin();
        if (kind == Kind::Sequence) return GotoSequence(t);
        // Avoids dividing by zero by landing on the end of the last loop at once. An endless tween
        // of no length stays active and writes that value each step until killed.
        if (duration <= 0) {
            ApplyAt(1, std::max(loops, 1) - 1);
            return loops >= 0;
        }
        if (loops < 0) {
            // With loops of 1 s, t 2.25 is loop 2 at progress 0.25.
            int loop = static_cast<int>(t / duration);
            ApplyAt((t - loop * duration) / duration, loop);
            return false;
        }
        float total = duration * loops;
        if (t + kEndSlack >= total) {
            ApplyAt(1, loops - 1);
            return true;
        }
        int loop = static_cast<int>(t / duration);
        ApplyAt((t - loop * duration) / duration, loop);
        return false;
    }

    // Same contract as GotoTime, but the position is handed to the items. Expects t not to go
    // back, since fired and completed are cleared only when the loop changes.
    bool GotoSequence(float t) {
        float len = seqEnd;
        int loop = 0;
        float local = t;
        bool finished = false;
        if (len <= 0) {
            local = 0;
            finished = loops >= 0;
        } else if (loops >= 0 && t + kEndSlack >= len * loops) {
            // Holds the last loop at its full length. With two loops of 1 s, t 2 divided by len
            // would name a third loop at local time 0.
            loop = loops - 1;
            local = len;
            finished = true;
        } else {
            loop = static_cast<int>(t / len);
            local = t - loop * len;
        }
        // The frame may have jumped over the tail of the old loop, so that is played out to len
        // first; otherwise its last callbacks and end values would be lost.
        if (loop != seqLoop) {
            // A new loop replays every item from the start.
            for (int i = seqLoop; i < loop; ++i)
                PlaySequenceTo(len);
            for (Item& it : items) {
                it.fired = false;
                if (it.child) it.child->completed = false;
            }
            seqLoop = loop;
        }
        PlaySequenceTo(local);
        return finished;
    }
    int seqLoop = 0;

    // Items are visited in the order they were added, not by time, so when two running children
    // write the same property the one added later wins.
    void PlaySequenceTo(float local) {
        for (Item& it : items) {
            if (!alive) return; // a callback killed the sequence
            if (local + 1e-6f < it.at) continue;
            if (it.callback) {
                if (!it.fired) {
                    it.fired = true;
                    it.callback();
                }
                continue;
            }
            Tween* c = it.child;
            if (!c || c->completed) continue;
            // For a child placed at 1 s with its own delay of 0.5 s, local 1.75 gives ct 0.25.
            float ct = local - it.at - c->delay;
            if (ct < 0) continue;
            // Children bypass Step and Finish, so their callbacks are made here. They stay alive
            // after completing, until the sequence is released, so that another loop can replay
            // them.
            if (c->GotoTime(ct)) {
                c->completed = true;
                if (c->onComplete) c->onComplete();
            } else if (c->onUpdate) {
                c->onUpdate();
            }
        }
    }

    // Advances a standalone tween by dt; completes and recycles it when done.
    void Step(float dt) {
        if (paused) return;
        elapsed += dt;
        // Nothing is read or written during the delay, so the start value is captured when the
        // motion really begins.
        if (elapsed + kEndSlack < delay) return;
        bool done = GotoTime(std::max(0.0f, elapsed - delay));
        // The setter or a sequence callback may have killed this tween; onUpdate may do so too,
        // hence the second test below.
        if (!alive) return;
        if (onUpdate) onUpdate();
        if (done && alive) Finish(true);
    }

    void Finish(bool callBack) {
        // Taken out first because Release clears it. The call comes last, so the callback already
        // sees this tween as ended.
        auto cb = std::move(onComplete);
        onComplete = nullptr;
        mgr->Release(this);
        if (callBack && cb) cb();
    }

    void JumpToEnd() {
        if (kind == Kind::Sequence) {
            if (loops < 0) return;
            // Going to the full time brings the children to their ends and runs callbacks still
            // due.
            GotoSequence(seqEnd * loops);
            return;
        }
        if (loops < 0) return;
        if (!started) Begin();
        ApplyAt(1, std::max(loops, 1) - 1);
    }
};

// --- handle -----------------------------------------------------------------------------------------

Tween* TweenHandle::get() const {
    // The generation tells this tween from a later one that uses the same pooled object. The
    // handle may be asked only while the manager exists, since it owns that object.
    return (m_tween && m_tween->alive && m_tween->generation == m_generation) ? m_tween : nullptr;
}

bool TweenHandle::IsActive() const {
    return get() != nullptr;
}
bool TweenHandle::IsPlaying() const {
    Tween* t = get();
    return t && !t->paused;
}

void TweenHandle::Kill(bool complete) {
    Tween* t = get();
    if (!t) return;
    if (t->inSequence) {
        MEW_CHECK(false, "Kill on a tween inside a sequence does nothing: kill the sequence instead");
        return; // sequences own their children
    }
    if (complete) {
        t->JumpToEnd();
        // A setter or callback run by the jump may have ended the tween, and its object may
        // already serve a new one, which must not be finished in its place.
        if (!t->alive || t->generation != m_generation) return;
        t->Finish(true);
    } else {
        t->mgr->Release(t);
    }
}

void TweenHandle::Pause() {
    if (Tween* t = get()) t->paused = true;
}
void TweenHandle::Play() {
    if (Tween* t = get()) t->paused = false;
}
float TweenHandle::Duration() const {
    Tween* t = get();
    // A sequence leaves duration at 0 and keeps its length in seqEnd.
    return t ? (t->kind == Tween::Kind::Sequence ? t->seqEnd : t->duration) : 0;
}
float TweenHandle::Elapsed() const {
    Tween* t = get();
    return t ? std::max(0.0f, t->elapsed - t->delay) : 0;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    // Only Value tweens read the ease; punch and shake follow their own curves.
    if (Tween* t = get()) t->ease = ease;
    return *this;
}
TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (Tween* t = get()) {
        t->loops = loops == 0 ? 1 : loops;
        t->loopType = type;
    }
    return *this;
}
TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (Tween* t = get()) t->delay = std::max(0.0f, seconds);
    return *this;
}
TweenHandle& TweenHandle::SetRelative(bool relative) {
    if (Tween* t = get()) t->relative = relative;
    return *this;
}
TweenHandle& TweenHandle::SetLink(Component* component) {
    if (Tween* t = get()) t->link = component;
    return *this;
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
    // There is one slot: a second call replaces the first callback.
    if (Tween* t = get()) t->onComplete = std::move(fn);
    return *this;
}
TweenHandle& TweenHandle::OnUpdate(std::function<void()> fn) {
    if (Tween* t = get()) t->onUpdate = std::move(fn);
    return *this;
}
TweenHandle& TweenHandle::From(const TweenValue& start) {
    // Makes Begin skip the getter. A relative target then counts from this start: From 2 with a
    // relative 3 ends at 5.
    if (Tween* t = get()) {
        t->from = start;
        t->fromSet = true;
    }
    return *this;
}

// Moves the child from the manager's list to this sequence, which alone positions it from then on.
// Set the child's delay and loops first: TotalTime is read here, and seqEnd does not follow later
// changes.
TweenHandle& TweenHandle::Insert(float at, TweenHandle childHandle) {
    Tween* s = get();
    Tween* c = childHandle.get();
    // A child with a parent is refused, since two sequences would both drive and release it.
    if (!s || !c || s->kind != Tween::Kind::Sequence || c == s || c->inSequence) return *this;
    auto& a = s->mgr->m_active;
    a.erase(std::remove(a.begin(), a.end(), c), a.end());
    c->inSequence = true;
    s->items.push_back({at, c, nullptr, false});
    s->seqEnd = std::max(s->seqEnd, at + c->TotalTime());
    return *this;
}
TweenHandle& TweenHandle::Append(TweenHandle child) {
    Tween* s = get();
    if (!s || !child.get()) return *this;
    float at = s->seqEnd;
    s->lastAppendAt = at;
    return Insert(at, child);
}
TweenHandle& TweenHandle::Join(TweenHandle child) {
    Tween* s = get();
    if (!s) return *this;
    // Starts beside the last Append, even when an interval was added since.
    return Insert(s->lastAppendAt, child);
}
TweenHandle& TweenHandle::AppendInterval(float seconds) {
    if (Tween* s = get()) s->seqEnd += std::max(0.0f, seconds);
    return *this;
}
TweenHandle& TweenHandle::AppendCallback(std::function<void()> fn) {
    // Adds no length: a child appended next starts at the same time and, being later in items, is
    // positioned after the callback has run.
    if (Tween* s = get()) s->items.push_back({s->seqEnd, nullptr, std::move(fn), false});
    return *this;
}

// --- manager ----------------------------------------------------------------------------------------

TweenManager::TweenManager() {
    m_all.reserve(256);
    m_active.reserve(256);
}
// Defined here because destroying the unique_ptrs needs the full Tween type, which the header only
// declares.
TweenManager::~TweenManager() = default;

Tween* TweenManager::Acquire() {
    Tween* t;
    if (!m_free.empty()) {
        t = m_free.back();
        m_free.pop_back();
    } else {
        m_all.push_back(std::make_unique<Tween>());
        t = m_all.back().get();
    }
    // Reset would put the generation back to 1 and let stale handles match again.
    uint32_t gen = t->generation;
    t->Reset();
    t->generation = gen;
    t->mgr = this;
    t->alive = true;
    // Mixing in the generation gives a reused object a new shake pattern.
    t->seed = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(t) >> 4) ^ gen * 7919u;
    m_active.push_back(t);
    return t;
}

// Ends a tween without calling back and takes its children with it. The alive test makes a second
// call do nothing, and clearing the functions drops whatever they captured.
void TweenManager::Release(Tween* t) {
    if (!t->alive) return;
    t->alive = false;
    ++t->generation;
    for (auto& it : t->items)
        if (it.child) {
            it.child->inSequence = false;
            Release(it.child);
        }
    t->items.clear();
    t->getter = nullptr;
    t->setter = nullptr;
    t->onComplete = nullptr;
    t->onUpdate = nullptr;
    // Erasing during Update would shift the entries it still has to step, so there the dead tween
    // stays listed until the loop is over.
    if (!m_updating) {
        m_active.erase(std::remove(m_active.begin(), m_active.end(), t), m_active.end());
        m_free.push_back(t);
    }
}

void TweenManager::Update(float dt) {
    m_updating = true;
    // Counted up front: tweens started by callbacks are appended behind n and take their first
    // step on the next Update.
    size_t n = m_active.size();
    for (size_t i = 0; i < n; ++i) {
        Tween* t = m_active[i];
        if (t->alive && !t->inSequence) t->Step(dt);
    }
    m_updating = false;
    // Recycle the dead only now, so nothing reuses a tween still listed above.
    auto it = std::remove_if(m_active.begin(), m_active.end(), [&](Tween* t) {
        if (t->alive) return false;
        m_free.push_back(t);
        return true;
    });
    m_active.erase(it, m_active.end());
}

void TweenManager::KillAll(bool complete) {
    // A copy, because killing edits m_active. Each entry is tested for alive again, since a
    // callback run for an earlier one may have ended it.
    auto list = m_active;
    for (Tween* t : list)
        if (t->alive && !t->inSequence) TweenHandle(t, t->generation).Kill(complete);
}

// Looks through children too, so a sequence ends as a whole when one part of it uses the object. A
// null argument matches nothing, which spares tweens that have no target.
static bool Touches(Tween* t, SceneObject* target, Component* link) {
    if ((target && t->target == target) || (link && t->link == link)) return true;
    for (auto& it : t->items)
        if (it.child && Touches(it.child, target, link)) return true;
    return false;
}

void TweenManager::KillTarget(SceneObject* target) {
    auto list = m_active;
    for (Tween* t : list)
        if (t->alive && !t->inSequence && Touches(t, target, nullptr)) Release(t);
}

void TweenManager::KillComponent(Component* link) {
    auto list = m_active;
    for (Tween* t : list)
        if (t->alive && !t->inSequence && Touches(t, nullptr, link)) Release(t);
}

// Nothing is read or written yet: the getter is first called by Begin, so the handle can still be
// configured after this returns.
TweenHandle TweenManager::Create(int dims, TweenGetter getter, TweenSetter setter, const TweenValue& to,
                                 float duration, SceneObject* target) {
    Tween* t = Acquire();
    t->kind = Tween::Kind::Value;
    t->dims = dims;
    t->getter = std::move(getter);
    t->setter = std::move(setter);
    t->to = to;
    t->duration = std::max(0.0f, duration);
    t->target = target;
    return {t, t->generation};
}

TweenHandle TweenManager::CreatePunch(int dims, TweenGetter getter, TweenSetter setter,
                                      const TweenValue& punch, float duration, int vibrato, float elasticity,
                                      SceneObject* target) {
    TweenHandle h = Create(dims, std::move(getter), std::move(setter), {}, duration, target);
    Tween* t = h.get();
    t->kind = Tween::Kind::Punch;
    t->amount = punch;
    t->vibrato = vibrato;
    t->elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    return h;
}

TweenHandle TweenManager::CreateShake(int dims, TweenGetter getter, TweenSetter setter,
                                      const TweenValue& strength, float duration, int vibrato,
                                      float randomness, bool snapping, bool fadeOut, SceneObject* target) {
    TweenHandle h = Create(dims, std::move(getter), std::move(setter), {}, duration, target);
    Tween* t = h.get();
    t->kind = Tween::Kind::Shake;
    t->amount = strength;
    t->vibrato = std::max(1, vibrato);
    t->randomness = std::clamp(randomness, 0.0f, 180.0f);
    t->snapping = snapping;
    t->fadeOut = fadeOut;
    return h;
}

TweenHandle TweenManager::CreateSequence() {
    Tween* t = Acquire();
    t->kind = Tween::Kind::Sequence;
    t->ease = Ease::Linear;
    return {t, t->generation};
}

// --- factories --------------------------------------------------------------------------------------

TweenManager& Tweens() {
    return Engine::Current()->tweens();
}

namespace {
TweenValue V3(Vector3 v) {
    return {v.x, v.y, v.z, 0};
}
Vector3 ToV3(const TweenValue& v) {
    return {v[0], v[1], v[2]};
}
SceneObject* Obj(Transform& t) {
    return &t.gameObject();
}

using VectorGetter = Vector3 (Transform::*)() const;
using VectorSetter = void (Transform::*)(Vector3);

// A whole vector property of the transform (position, local position, scale).
TweenHandle VectorTo(Transform& t, VectorGetter get, VectorSetter set, Vector3 to, float d) {
    // The closures hold a bare pointer, so the tween must end before the transform goes; passing
    // its object as the target lets KillTarget find it.
    Transform* p = &t;
    return Tweens().Create(
        3, [p, get] { return V3((p->*get)()); }, [p, set](const TweenValue& v) { (p->*set)(ToV3(v)); },
        V3(to), d, Obj(t));
}
// One axis of it; the other axes keep whatever they hold at each step.
TweenHandle AxisTo(Transform& t, VectorGetter get, VectorSetter set, float Vector3::*axis, float to,
                   float d) {
    Transform* p = &t;
    return Tweens().Create(
        1, [p, get, axis] { return TweenValue{(p->*get)().*axis}; },
        [p, get, set, axis](const TweenValue& v) {
            // Read afresh at each step, so a DOMoveX and a DOMoveY can run on one transform
            // without undoing each other.
            Vector3 q = (p->*get)();
            q.*axis = v[0];
            (p->*set)(q);
        },
        {to}, d, Obj(t));
}
// The local angle as -180…180, so a punch or shake around 0° does not wrap to 360°.
TweenValue SignedLocalAngle(const Transform* p) {
    // 350 becomes -10, while 180 stays 180.
    float a = p->localEulerZ();
    return TweenValue{a > 180 ? a - 360 : a};
}
} // namespace

TweenHandle DOMove(Transform& t, Vector3 to, float d) {
    return VectorTo(t, &Transform::position, &Transform::SetPosition, to, d);
}
TweenHandle DOMoveX(Transform& t, float to, float d) {
    return AxisTo(t, &Transform::position, &Transform::SetPosition, &Vector3::x, to, d);
}
TweenHandle DOMoveY(Transform& t, float to, float d) {
    return AxisTo(t, &Transform::position, &Transform::SetPosition, &Vector3::y, to, d);
}
TweenHandle DOLocalMove(Transform& t, Vector3 to, float d) {
    return VectorTo(t, &Transform::localPosition, &Transform::SetLocalPosition, to, d);
}
TweenHandle DOLocalMoveX(Transform& t, float to, float d) {
    return AxisTo(t, &Transform::localPosition, &Transform::SetLocalPosition, &Vector3::x, to, d);
}
TweenHandle DOLocalMoveY(Transform& t, float to, float d) {
    return AxisTo(t, &Transform::localPosition, &Transform::SetLocalPosition, &Vector3::y, to, d);
}
TweenHandle DOScale(Transform& t, Vector3 to, float d) {
    return VectorTo(t, &Transform::localScale, &Transform::SetLocalScale, to, d);
}
TweenHandle DOScale(Transform& t, float to, float d) {
    return DOScale(t, Vector3{to, to, to}, d);
}
TweenHandle DOScaleX(Transform& t, float to, float d) {
    return AxisTo(t, &Transform::localScale, &Transform::SetLocalScale, &Vector3::x, to, d);
}
TweenHandle DOScaleY(Transform& t, float to, float d) {
    return AxisTo(t, &Transform::localScale, &Transform::SetLocalScale, &Vector3::y, to, d);
}
// Rotations tween the angle itself, starting from the current angle in [0, 360), so 720 spins twice.
TweenHandle DORotate(Transform& t, float to, float d) {
    // No shorter way round is sought: from 350 to 10 the angle runs down through 180, not up
    // across 360.
    Transform* p = &t;
    return Tweens().Create(
        1, [p] { return TweenValue{p->eulerZ()}; }, [p](const TweenValue& v) { p->SetEulerZ(v[0]); }, {to}, d,
        Obj(t));
}
TweenHandle DOLocalRotate(Transform& t, float to, float d) {
    Transform* p = &t;
    return Tweens().Create(
        1, [p] { return TweenValue{p->localEulerZ()}; },
        [p](const TweenValue& v) { p->SetLocalEulerZ(v[0]); }, {to}, d, Obj(t));
}
TweenHandle DOPunchScale(Transform& t, Vector3 punch, float d, int vibrato, float elasticity) {
    Transform* p = &t;
    return Tweens().CreatePunch(
        3, [p] { return V3(p->localScale()); }, [p](const TweenValue& v) { p->SetLocalScale(ToV3(v)); },
        V3(punch), d, vibrato, elasticity, Obj(t));
}
TweenHandle DOPunchPosition(Transform& t, Vector3 punch, float d, int vibrato, float elasticity) {
    Transform* p = &t;
    return Tweens().CreatePunch(
        3, [p] { return V3(p->localPosition()); }, [p](const TweenValue& v) { p->SetLocalPosition(ToV3(v)); },
        V3(punch), d, vibrato, elasticity, Obj(t));
}
TweenHandle DOPunchRotation(Transform& t, Vector3 punch, float d, int vibrato, float elasticity) {
    Transform* p = &t;
    return Tweens().CreatePunch(
        1, [p] { return SignedLocalAngle(p); }, [p](const TweenValue& v) { p->SetLocalEulerZ(v[0]); },
        {punch.z}, d, vibrato, elasticity, Obj(t));
}
TweenHandle DOShakePosition(Transform& t, float d, Vector3 strength, int vibrato, float randomness,
                            bool snapping, bool fadeOut) {
    Transform* p = &t;
    return Tweens().CreateShake(
        3, [p] { return V3(p->localPosition()); }, [p](const TweenValue& v) { p->SetLocalPosition(ToV3(v)); },
        V3(strength), d, vibrato, randomness, snapping, fadeOut, Obj(t));
}
TweenHandle DOShakeRotation(Transform& t, float d, float strength, int vibrato, float randomness,
                            bool fadeOut) {
    Transform* p = &t;
    return Tweens().CreateShake(
        1, [p] { return SignedLocalAngle(p); }, [p](const TweenValue& v) { p->SetLocalEulerZ(v[0]); },
        {strength}, d, vibrato, randomness, false, fadeOut, Obj(t));
}
TweenHandle DOFloat(std::function<float()> getter, std::function<void(float)> setter, float to, float d,
                    SceneObject* target) {
    // Without a target KillTarget cannot find this tween, so whatever the closures capture must
    // outlive it, or the caller must kill or link it.
    return Tweens().Create(
        1, [g = std::move(getter)] { return TweenValue{g()}; },
        [s = std::move(setter)](const TweenValue& v) { s(v[0]); }, {to}, d, target);
}
TweenHandle DOColor(std::function<Color()> getter, std::function<void(Color)> setter, Color to, float d,
                    SceneObject* target) {
    return Tweens().Create(
        4,
        [g = std::move(getter)] {
            Color c = g();
            return TweenValue{c.r, c.g, c.b, c.a};
        },
        [s = std::move(setter)](const TweenValue& v) {
            s(Color{v[0], v[1], v[2], v[3]});
        },
        {to.r, to.g, to.b, to.a}, d, target);
}
TweenHandle DOVirtualDelay(float seconds, std::function<void()> fn) {
    TweenHandle s = Tweens().CreateSequence();
    // The sequence has no items, only a length, and fn sits in its completion slot, so calling
    // OnComplete on the returned handle replaces fn. Even with 0 seconds fn waits for an Update.
    s.AppendInterval(seconds).OnComplete(std::move(fn));
    return s;
}
TweenHandle DOSequence() {
    return Tweens().CreateSequence();
}

} // namespace mew
