#pragma once
// Sprite particles: bursts and continuous emission from a cone, a circle or a box, each particle with
// its own lifetime, speed, size, rotation and colour, pulled by gravity and faded over its life.
// Simulated every frame in the object's local space (particles move with the object) or in world
// space (they stay where they were emitted). Stop() ends the emission and lets live particles finish;
// Clear() removes them. Particles use their own random stream, so effects never shift the game's dice.
#include "platform/core/Component.h"
#include "platform/render/QuadSource.h"

#include <cstdint>
#include <random>
#include <vector>

namespace mew {

// A value picked uniformly between min and max for each particle (both equal = a constant).
struct ParticleRange {
    float min = 0, max = 0;
    constexpr ParticleRange() = default;
    constexpr ParticleRange(float v) : min(v), max(v) {}
    constexpr ParticleRange(float lo, float hi) : min(lo), max(hi) {}
};

struct ParticleBurst {
    float time = 0;           // seconds into the cycle
    ParticleRange count = 10; // particles per burst
    int cycles = 1;           // repeats (0 = every `interval` for the rest of the cycle)
    float interval = 0.01f;   // seconds between repeats
};

// Keys 0…1 over a particle's life; values in between are interpolated linearly.
struct ParticleColorKey {
    float t = 0;
    Color color = Color::White();
};
struct ParticleFloatKey {
    float t = 0;
    float value = 1;
};

enum class ParticleShape { Cone, Circle, Box };
enum class SimulationSpace { Local, World };

struct Particle {
    Vector3 position;          // in the simulation space
    Vector3 velocity;          // units per second, same space
    float rotation = 0;        // degrees
    float angularVelocity = 0; // degrees per second
    float startSize = 1;
    Color startColor = Color::White();
    float lifetime = 1;
    float age = 0;
    float lifeFraction() const { return lifetime > 0 ? age / lifetime : 1.0f; }
};

class ParticleSystem : public Component, public QuadSource {
public:
    // Main.
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    ParticleRange startLifetime = 5.0f;
    ParticleRange startSpeed = 5.0f;
    ParticleRange startSize = 1.0f;
    ParticleRange startRotation = 0.0f;   // degrees
    ParticleRange angularVelocity = 0.0f; // degrees per second
    Color startColorA = Color::White();   // each particle takes a colour between A and B
    Color startColorB = Color::White();
    float gravityModifier = 0.0f; // times 9.81 units/s² downwards (world −y)
    SimulationSpace simulationSpace = SimulationSpace::Local;
    int maxParticles = 1000;
    uint32_t randomSeed = 0; // 0 = a seed of its own

    // Emission.
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;

    // Shape, around the object's up (+y) axis.
    ParticleShape shape = ParticleShape::Cone;
    float coneAngle = 25.0f; // degrees either side of up
    float radius = 0.0f;     // cone base and circle radius
    Vector2 boxSize{1, 1};

    // Over lifetime (empty = unchanged).
    std::vector<ParticleColorKey> colorOverLifetime; // multiplies the start colour
    std::vector<ParticleFloatKey> sizeOverLifetime;  // multiplies the start size

    // Drawing.
    SpritePtr sprite;
    int sortingOrder = 0;

    // Starts emitting (a fresh cycle unless already playing).
    void Play();
    // Stops emitting; live particles finish their lives. With clear=true they go at once.
    void Stop(bool clear = false);
    void Clear() { m_particles.clear(); }
    // Emits `count` particles now, playing or not.
    void Emit(int count);
    bool isPlaying() const { return m_playing; }
    bool isEmitting() const { return m_playing; }
    // Emitting or still showing particles.
    bool IsAlive() const { return m_playing || !m_particles.empty(); }
    int particleCount() const { return static_cast<int>(m_particles.size()); }
    const std::vector<Particle>& particles() const { return m_particles; }
    float time() const { return m_time; }

    // Advances by `dt` seconds (Update does this with the frame time).
    void Simulate(float dt);

    // A particle's world position, colour and size right now.
    Vector3 WorldPosition(const Particle& p) const;
    Color CurrentColor(const Particle& p) const;
    float CurrentSize(const Particle& p) const;

    void AppendQuads(std::vector<DrawQuad>& out) const override;
    int quadSortingOrder() const override { return sortingOrder; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float Pick(ParticleRange r);
    void EmitOne();
    void EmitBursts(float from, float to);

    std::vector<Particle> m_particles;
    std::mt19937 m_rng;
    bool m_seeded = false;
    bool m_playing = false;
    bool m_fresh = true;  // the cycle has not advanced yet: bursts at 0 are due
    bool m_begun = false; // Start has run (play-on-awake waits for the scene's values)
    float m_time = 0;
    float m_emitDebt = 0;
};

} // namespace mew
