#pragma once
// Renders notes: one SynthVoice layer at a time into a mono float signal. Output depends only on
// the arguments (noise is seeded), so the same call always gives the same samples.
#include "game/sound/SynthVoice.h"

#include <cstdint>
#include <vector>

class Synth {
public:
    explicit Synth(int sampleRate = 44100) : m_sampleRate(sampleRate) {}

    int sampleRate() const { return m_sampleRate; }

    // Adds the layer playing at frequencyHz with the gate held for gateSeconds into out (from
    // frame 0), growing out as needed. velocity scales the level.
    void AddVoice(std::vector<float>& out, const SynthVoice& voice, float frequencyHz, float gateSeconds,
                  float velocity, uint32_t seed) const;

    static float MidiToHz(float midi);

private:
    int m_sampleRate;
};
