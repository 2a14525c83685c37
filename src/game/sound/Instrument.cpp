/*
 * Defines each instrument as a small stack of synth voices and renders a note by mixing them. The
 * factory methods just fill in the recipe; Render hands its layers to the Synth one by one. Struck
 * and plucked sounds use a sustain of 0 and die away by themselves, while pads, the lead and two
 * of the basses hold a level until the gate closes. Pitched layers are given as ratios to the
 * note, and most drums as fixed frequencies.
 */
#include "game/sound/Instrument.h"

using namespace voice;

std::vector<float> Instrument::Render(const Synth& synth, float frequencyHz, float gateSeconds,
                                      float velocity, uint32_t seed) const {
    std::vector<float> out;
    // Unsigned arithmetic wraps, which is well defined. The multiplier is odd, so different note
    // seeds give different starting values, and seed 0 still gives 12345.
    uint32_t layerSeed = seed * 2654435761u + 12345u;
    for (const SynthVoice& layer : m_layers) {
        synth.AddVoice(out, layer, frequencyHz, gateSeconds, velocity, layerSeed);
        // Gives the next layer its own seed, derived from this one. The same note seed repeats the
        // same sequence, but inserting a layer shifts the seeds of those after it.
        layerSeed = layerSeed * 1664525u + 1013904223u;
    }
    return out;
}

// Tuned tines: a pure fundamental with a quick metallic ping above it.
Instrument Instrument::MusicBox() {
    // Higher partials decay faster, as in struck metal: the one at 5.93 falls below -80 dB after
    // about a third of a second, while the fundamental needs about five.
    return {"music_box",
            {Layer(Waveform::Sine, 1.0f, 1.0f, {0.002f, 0.55f, 0.0f, 0.2f}),
             Layer(Waveform::Sine, 3.0f, 0.16f, {0.002f, 0.12f, 0.0f, 0.1f}),
             Layer(Waveform::Sine, 5.93f, 0.05f, {0.001f, 0.035f, 0.0f, 0.05f})}};
}

// Wooden bars: round fundamental, the bar's slightly flat fourth partial, a soft mallet knock.
Instrument Instrument::Marimba() {
    return {"marimba",
            {Layer(Waveform::Sine, 1.0f, 1.0f, {0.002f, 0.3f, 0.0f, 0.08f}),
             Layer(Waveform::Sine, 3.92f, 0.22f, {0.0015f, 0.05f, 0.0f, 0.05f}),
             Layer(Waveform::Sine, 2.0f, 0.05f, {0.002f, 0.12f, 0.0f, 0.05f}),
             Layer(Waveform::Sine, 9.2f, 0.04f, {0.001f, 0.01f, 0.0f, 0.02f})}};
}

// Partials at whole multiples, 1, 2 and 4, sound smoother than the uneven ones of the music box.
// The top one fades ten times faster than the fundamental and leaves a rounded ring.
Instrument Instrument::Celesta() {
    return {"celesta",
            {Layer(Waveform::Sine, 1.0f, 1.0f, {0.002f, 0.7f, 0.0f, 0.25f}),
             Layer(Waveform::Sine, 2.0f, 0.1f, {0.002f, 0.3f, 0.0f, 0.1f}),
             Layer(Waveform::Sine, 4.0f, 0.16f, {0.001f, 0.07f, 0.0f, 0.05f})}};
}

// Bell partials of a struck bar (1, 2.76, 5.4, 8.93).
Instrument Instrument::Glockenspiel() {
    return {"glockenspiel",
            {Layer(Waveform::Sine, 1.0f, 1.0f, {0.001f, 0.9f, 0.0f, 0.3f}),
             Layer(Waveform::Sine, 2.76f, 0.22f, {0.001f, 0.25f, 0.0f, 0.1f}),
             Layer(Waveform::Sine, 5.4f, 0.09f, {0.001f, 0.08f, 0.0f, 0.05f}),
             Layer(Waveform::Sine, 8.93f, 0.035f, {0.001f, 0.03f, 0.0f, 0.03f})}};
}

// Two detuned saws and a sub triangle behind a low-pass: warm, slow to swell, slow to fade.
Instrument Instrument::WarmPad() {
    // The swell takes 0.45 s, so a shorter gate begins the release before full level is reached.
    const EnvelopeShape env{0.45f, 1.2f, 0.7f, 0.9f};
    SynthVoice a = Filtered(Layer(Waveform::Saw, 1.0f, 0.45f, env), FilterKind::LowPass, 1000.0f, 0.6f);
    a.detuneCents = -7.0f;
    // Copied after the filter and envelope are set, so the saws differ in tuning and phase alone.
    // At 7 cents either side of 440 Hz they beat about 3.6 times a second, which gives the slow
    // movement.
    SynthVoice b = a;
    b.detuneCents = 7.0f;
    b.startPhase = 0.37f;
    SynthVoice sub = Layer(Waveform::Triangle, 0.5f, 0.25f, env);
    return {"warm_pad", {a, b, sub}};
}

// Softer and darker than the warm pad, like muted strings far behind the band.
Instrument Instrument::StringPad() {
    const EnvelopeShape env{0.35f, 1.0f, 0.75f, 0.7f};
    SynthVoice a = Filtered(Layer(Waveform::Saw, 1.0f, 0.45f, env), FilterKind::LowPass, 1400.0f, 0.5f);
    a.detuneCents = -5.0f;
    a.vibratoHz = 4.8f;
    a.vibratoCents = 6.0f;
    a.vibratoDelay = 0.3f;
    // Inherits the vibrato depth and delay and changes the rate. At 4.8 and 5.3 Hz the two
    // vibratos drift apart and meet again every 2 s, so the pair does not wobble as one.
    SynthVoice b = a;
    b.detuneCents = 6.0f;
    b.startPhase = 0.61f;
    b.vibratoHz = 5.3f;
    return {"string_pad", {a, b}};
}

Instrument Instrument::SoftBass() {
    // A sustain of 0.45 holds the two main layers for as long as the note lasts. The octave layer
    // has none and just marks the start.
    const EnvelopeShape env{0.006f, 0.45f, 0.45f, 0.12f};
    return {"soft_bass",
            {Layer(Waveform::Sine, 1.0f, 1.0f, env),
             Filtered(Layer(Waveform::Triangle, 1.0f, 0.35f, env), FilterKind::LowPass, 700.0f, 0.7f),
             Layer(Waveform::Sine, 2.0f, 0.14f, {0.006f, 0.15f, 0.0f, 0.1f})}};
}

// A plucked string: a bright saw whose filter closes quickly, over a rounder triangle body.
Instrument Instrument::Pizzicato() {
    const EnvelopeShape env{0.002f, 0.16f, 0.0f, 0.06f};
    // A burst of band-passed noise for the pluck itself, below -80 dB within about 0.06 s.
    SynthVoice noise = Filtered(Layer(Waveform::Noise, 1.0f, 0.05f, {0.001f, 0.006f, 0.0f, 0.01f}),
                                FilterKind::BandPass, 3000.0f, 0.8f);
    // The trailing true goes with cutoffs such as 2.2, far too small to be hertz; calls without it
    // pass values such as 600 or 1000. Keep the flag and the scale of the number together.
    return {"pizzicato",
            {Swept(Filtered(Layer(Waveform::Saw, 1.0f, 0.55f, env), FilterKind::LowPass, 2.2f, 0.8f, true),
                   4.0f, 0.05f),
             Layer(Waveform::Triangle, 1.0f, 0.5f, {0.002f, 0.2f, 0.0f, 0.06f}),
             Layer(Waveform::Sine, 2.0f, 0.12f, {0.002f, 0.08f, 0.0f, 0.04f}), noise}};
}

Instrument Instrument::PizzicatoBass() {
    // Longer than the pizzicato's 0.16 s decay, so low notes have time to be heard. The sine
    // outweighs the saw and carries the pitch.
    const EnvelopeShape env{0.003f, 0.28f, 0.0f, 0.08f};
    return {"pizzicato_bass",
            {Swept(Filtered(Layer(Waveform::Saw, 1.0f, 0.45f, env), FilterKind::LowPass, 3.0f, 0.7f, true),
                   3.0f, 0.06f),
             Layer(Waveform::Sine, 1.0f, 0.8f, env)}};
}

// A soft square lead with a little delayed vibrato; the sine under it keeps it round.
Instrument Instrument::BouncyLead() {
    const EnvelopeShape env{0.004f, 0.18f, 0.5f, 0.07f};
    SynthVoice sq =
        Swept(Filtered(Layer(Waveform::Square, 1.0f, 0.4f, env), FilterKind::LowPass, 3.2f, 0.9f, true), 2.5f,
              0.08f);
    sq.vibratoHz = 5.5f;
    sq.vibratoCents = 10.0f;
    sq.vibratoDelay = 0.18f;
    // Repeats the vibrato of the square exactly. Change both together, or the two layers drift out
    // of tune with each other.
    SynthVoice body = Layer(Waveform::Sine, 1.0f, 0.55f, env);
    body.vibratoHz = 5.5f;
    body.vibratoCents = 10.0f;
    body.vibratoDelay = 0.18f;
    // The octave layer needs no vibrato: its short decay brings it down to about 3 percent by 0.18
    // s, where the vibrato delay of the others ends.
    return {"bouncy_lead", {sq, body, Layer(Waveform::Triangle, 2.0f, 0.08f, {0.003f, 0.05f, 0.0f, 0.03f})}};
}

// No layer sustains, so chords stay short however long the gate is. The saw fades a little sooner
// than the triangle, leaving a softer end.
Instrument Instrument::PluckChord() {
    return {"pluck_chord",
            {Layer(Waveform::Triangle, 1.0f, 0.6f, {0.002f, 0.12f, 0.0f, 0.05f}),
             Swept(Filtered(Layer(Waveform::Saw, 1.0f, 0.3f, {0.002f, 0.1f, 0.0f, 0.05f}),
                            FilterKind::LowPass, 2.0f, 0.7f, true),
                   3.0f, 0.03f)}};
}

Instrument Instrument::OctaveBass() {
    const EnvelopeShape env{0.003f, 0.12f, 0.35f, 0.04f};
    // The cutoff is in hertz here and does not follow the note. Once the sweep has settled, a 65
    // Hz note keeps about nine harmonics below 600 Hz and one at 130 Hz about four, so the upper
    // octave sounds rounder.
    return {"octave_bass",
            {Swept(Filtered(Layer(Waveform::Square, 1.0f, 0.3f, env), FilterKind::LowPass, 600.0f, 0.9f),
                   2.5f, 0.04f),
             Layer(Waveform::Sine, 1.0f, 0.8f, env)}};
}

// A round kick: a sine dropping from about 170 Hz to 52 Hz, with a soft beater tap.
Instrument Instrument::Kick() {
    SynthVoice body = Glide(Tone(Waveform::Sine, 52.0f, 1.0f, {0.001f, 0.14f, 0.0f, 0.04f}), 3.2f, 0.07f);
    SynthVoice tap = Filtered(Tone(Waveform::Noise, 1.0f, 0.12f, {0.001f, 0.006f, 0.0f, 0.01f}),
                              FilterKind::LowPass, 2500.0f, 0.7f);
    return {"kick", {body, tap}};
}

Instrument Instrument::SoftKick() {
    // Falls from 120 Hz to 60 Hz, a smaller and quicker drop than the full kick, and has no noise
    // tap.
    SynthVoice body = Glide(Tone(Waveform::Sine, 60.0f, 0.8f, {0.002f, 0.1f, 0.0f, 0.04f}), 2.0f, 0.05f);
    return {"soft_kick", {body}};
}

Instrument Instrument::Snare() {
    // The drum's body, dropping from 280 Hz to 200 Hz. It fades sooner than the noise, which forms
    // the tail.
    SynthVoice tone =
        Glide(Tone(Waveform::Triangle, 200.0f, 0.35f, {0.001f, 0.04f, 0.0f, 0.03f}), 1.4f, 0.02f);
    return {"snare",
            {Filtered(Tone(Waveform::Noise, 1.0f, 0.8f, {0.001f, 0.07f, 0.0f, 0.04f}), FilterKind::BandPass,
                      2000.0f, 0.7f),
             tone}};
}

Instrument Instrument::HiHat() {
    return {"hihat",
            {Filtered(Tone(Waveform::Noise, 1.0f, 0.5f, {0.001f, 0.022f, 0.0f, 0.02f}), FilterKind::HighPass,
                      7500.0f, 0.7f)}};
}

// The 12 ms attack, against 1 ms for the hi-hat, turns the noise into a soft swish instead of a
// click.
Instrument Instrument::Shaker() {
    return {"shaker",
            {Filtered(Tone(Waveform::Noise, 1.0f, 0.6f, {0.012f, 0.035f, 0.0f, 0.03f}), FilterKind::BandPass,
                      5500.0f, 0.9f)}};
}

// Tuned to the note so ticks can sit in the key.
Instrument Instrument::Woodblock() {
    // Built from note ratios, unlike the other drums, so the note number in the score matters: 84
    // in the lobby is a C and 81 in the rescue an A, both in the key of their song.
    return {"woodblock",
            {Layer(Waveform::Sine, 1.0f, 0.8f, {0.001f, 0.03f, 0.0f, 0.02f}),
             Layer(Waveform::Sine, 2.9f, 0.25f, {0.001f, 0.008f, 0.0f, 0.01f})}};
}
