#pragma once
// A playable sound: a few SynthVoice layers that sound together for each note. The presets are
// the game's band (music box, marimba, pizzicato, pads, bass, soft drums).
#include "game/sound/Synth.h"
#include "game/sound/SynthVoice.h"

#include <cstdint>
#include <string>
#include <vector>

class Instrument {
public:
    Instrument() = default;
    Instrument(std::string name, std::vector<SynthVoice> layers)
        : m_name(std::move(name)), m_layers(std::move(layers)) {}

    const std::string& name() const { return m_name; }
    const std::vector<SynthVoice>& layers() const { return m_layers; }

    // One note, mono, from its onset until it has died away.
    std::vector<float> Render(const Synth& synth, float frequencyHz, float gateSeconds, float velocity,
                              uint32_t seed) const;

    static Instrument MusicBox();
    static Instrument Marimba();
    static Instrument Celesta();
    static Instrument Glockenspiel();
    static Instrument WarmPad();
    static Instrument StringPad();
    static Instrument SoftBass();
    static Instrument Pizzicato();
    static Instrument PizzicatoBass();
    static Instrument BouncyLead();
    static Instrument PluckChord();
    static Instrument OctaveBass();
    static Instrument Kick();
    static Instrument SoftKick();
    static Instrument Snare();
    static Instrument HiHat();
    static Instrument Shaker();
    static Instrument Woodblock();

private:
    std::string m_name;
    std::vector<SynthVoice> m_layers;
};
