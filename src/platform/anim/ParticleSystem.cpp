/*
 * Advances a sprite effect in Simulate and turns its live particles into quads in AppendQuads.
 * Simulate first ages, moves and drops live particles, then spends the same dt on emission, with
 * bursts and the steady rate both going through Emit to EmitOne. Size and colour over life are not
 * stored but worked out from the particle's age when asked for. The random stream must be seeded
 * before the first draw, so Play and Emit call Awake themselves if needed.
 */
#include "platform/anim/ParticleSystem.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace mew {

namespace {
constexpr float kGravity = 9.81f;

// Steps one shared counter, so systems without a seed of their own get different streams.
uint32_t NextSeed() {
    static uint32_t counter = 0x5eed;
    counter = counter * 1664525u + 1013904223u;
    return counter;
}

// Finds the first key at or after t and blends from the key before it, so keys must be sorted by
// t. With values 1 at t 0 and 3 at t 0.5, t = 0.25 gives u = 0.5 and the value 2. Outside the keys
// the nearest end value holds.
template <class Key, class Value, class Lerp>
Value Sample(const std::vector<Key>& keys, float t, Value fallback, Value Key::*field, Lerp lerp) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().t) return keys.front().*field;
    for (size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].t) {
            float span = keys[i].t - keys[i - 1].t;
            float u = span > 0 ? (t - keys[i - 1].t) / span : 1.0f;
            return lerp(keys[i - 1].*field, keys[i].*field, u);
        }
    return keys.back().*field;
}
} // namespace

void ParticleSystem::Awake() {
    if (!m_seeded) {
        m_rng.seed(randomSeed ? randomSeed : NextSeed());
        m_seeded = true;
    }
}

void ParticleSystem::Start() {
    m_begun = true;
    if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() {
    if (m_begun && playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    // A hidden effect shows nothing when it comes back but what it emits then.
    m_playing = false;
    m_particles.clear();
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

float ParticleSystem::Pick(ParticleRange r) {
    // A constant takes no number from the stream; otherwise the ends are put in order, since the
    // distribution needs min ≤ max.
    if (r.min == r.max) return r.min;
    std::uniform_real_distribution<float> d(std::min(r.min, r.max), std::max(r.min, r.max));
    return d(m_rng);
}

void ParticleSystem::Play() {
    if (!m_seeded) Awake();
    if (m_playing) return;
    m_playing = true;
    m_time = 0;
    m_emitDebt = 0;
    m_fresh = true;
}

void ParticleSystem::Stop(bool clear) {
    m_playing = false;
    if (clear) m_particles.clear();
}

void ParticleSystem::Emit(int count) {
    if (!m_seeded) Awake();
    for (int i = 0; i < count; ++i)
        EmitOne();
}

void ParticleSystem::EmitOne() {
    if (static_cast<int>(m_particles.size()) >= maxParticles) return;
    Vector3 pos{0, 0, 0};
    Vector3 dir{0, 1, 0};
    switch (shape) {
    case ParticleShape::Cone: {
        pos.x = Pick({-radius, radius});
        float a = Pick({-coneAngle, coneAngle}) * kDeg2Rad;
        dir = {-std::sin(a), std::cos(a), 0};
        break;
    }
    case ParticleShape::Circle: {
        float a = Pick({0, 2 * kPi});
        // The square root spreads points evenly over the disc: a pick of 0.25 gives half the
        // radius, and that inner disc holds a quarter of the area.
        float r = radius * std::sqrt(Pick({0, 1}));
        dir = {std::cos(a), std::sin(a), 0};
        pos = dir * r;
        break;
    }
    case ParticleShape::Box:
        pos = {Pick({-boxSize.x / 2, boxSize.x / 2}), Pick({-boxSize.y / 2, boxSize.y / 2}), 0};
        break;
    }
    Particle p;
    p.velocity = dir * Pick(startSpeed);
    p.position = pos;
    if (simulationSpace == SimulationSpace::World) {
        const Transform& t = transform();
        p.position = t.TransformPoint(pos);
        p.velocity = t.rotation().Rotate(p.velocity);
    }
    p.lifetime = std::max(0.001f, Pick(startLifetime));
    p.startSize = Pick(startSize);
    p.rotation = Pick(startRotation);
    p.angularVelocity = Pick(angularVelocity);
    p.startColor = Color::Lerp(startColorA, startColorB, Pick({0, 1}));
    m_particles.push_back(p);
}

// The window excludes from and includes to, so a repeat on the border of two steps fires once.
// With time 0.5, interval 0.2 and 3 cycles, repeats fall at 0.5, 0.7 and 0.9, and the window from
// 0.6 to 0.8 emits just the second.
void ParticleSystem::EmitBursts(float from, float to) {
    for (const ParticleBurst& b : bursts) {
        int cycles = b.cycles > 0 ? b.cycles : std::numeric_limits<int>::max();
        float step = std::max(b.interval, 1e-4f);
        for (int k = 0; k < cycles; ++k) {
            float t = b.time + static_cast<float>(k) * step;
            if (t > to || t >= duration) break;
            if (t > from) Emit(static_cast<int>(std::lround(Pick(b.count))));
        }
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0) dt = 0;
    // Age and move what is alive.
    Vector3 g{0, -gravityModifier * kGravity, 0};
    // Gravity points down in the world, so for local particles it is turned back by the object's z
    // rotation; on an object turned 90° counter-clockwise it pulls along local −x.
    if (simulationSpace == SimulationSpace::Local) {
        Quaternion r = transform().rotation();
        g = Quaternion{0, 0, -r.z, r.w}.Rotate(g);
    }
    for (Particle& p : m_particles) {
        p.age += dt;
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
    }
    std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });

    // Emit, cycle by cycle.
    float len = std::max(duration, 0.01f);
    // With duration 5, m_time 4.9 and dt 0.3, the first pass takes 0.1 to the cycle's end and the
    // second restarts at 0 with 0.2. A fresh cycle gets a pass even at dt 0, and its from of −1
    // puts bursts at time 0 inside the window.
    float remaining = dt;
    while (m_playing && (remaining > 0 || m_fresh)) {
        float step = std::min(remaining, len - m_time);
        float from = m_fresh ? -1.0f : m_time;
        float to = m_time + step;
        EmitBursts(from, to);
        // Fractions carry over: at rate 10 and steps of 0.016 s the debt grows by 0.16, emits one
        // particle on the seventh step at 1.12 and keeps 0.12.
        m_emitDebt += rateOverTime * step;
        int n = static_cast<int>(m_emitDebt);
        m_emitDebt -= static_cast<float>(n);
        Emit(n);
        m_time = to;
        m_fresh = false;
        remaining -= step;
        if (m_time >= len - 1e-6f) {
            if (looping) {
                m_time = 0;
                m_fresh = true;
            } else {
                m_playing = false;
            }
        }
        if (remaining <= 0) break;
    }
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    return simulationSpace == SimulationSpace::World ? p.position : transform().TransformPoint(p.position);
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
    Color over = Sample(colorOverLifetime, p.lifeFraction(), Color::White(), &ParticleColorKey::color,
                        [](Color a, Color b, float u) { return Color::Lerp(a, b, u); });
    return p.startColor * over;
}

float ParticleSystem::CurrentSize(const Particle& p) const {
    float over = Sample(sizeOverLifetime, p.lifeFraction(), 1.0f, &ParticleFloatKey::value,
                        [](float a, float b, float u) { return a + (b - a) * u; });
    return p.startSize * over;
}

void ParticleSystem::AppendQuads(std::vector<DrawQuad>& out) const {
    if (!sprite || !sprite->texture || sprite->rect.height <= 0) return;
    float aspect = static_cast<float>(sprite->rect.width) / static_cast<float>(sprite->rect.height);
    const Transform& t = transform();
    for (const Particle& p : m_particles) {
        float h = CurrentSize(p);
        Color c = CurrentColor(p);
        if (h <= 0 || c.a <= 0) continue;
        // Size is the height, so a 64×32 sprite at size 1 is 2 wide. World-space particles are
        // already placed; local quads get the object's transform corner by corner.
        DrawQuad q = SpriteQuad(*sprite, p.position.xy(), {h * aspect, h}, p.rotation, c);
        if (simulationSpace == SimulationSpace::Local)
            for (Vector2& corner : q.corners)
                corner = t.TransformPoint(Vector3{corner}).xy();
        out.push_back(q);
    }
}

} // namespace mew
