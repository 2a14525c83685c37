#pragma once
// A loop written as notes: parts (an instrument with its notes and mix settings) over a fixed
// number of bars. Beats are quarter notes counted from the start of the loop.
#include "game/sound/Instrument.h"

#include <string>
#include <vector>

struct Note {
    double beat = 0.0;  // onset
    double beats = 1.0; // how long the key is held
    int midi = 60;
    float velocity = 0.8f;
};

struct SongPart {
    std::string name;
    Instrument instrument;
    std::vector<Note> notes;
    float gain = 1.0f;
    float pan = 0.0f; // -1 left .. 1 right
    float reverbSend = 0.0f;
    float delaySend = 0.0f;
};

struct Song {
    std::string name;
    double bpm = 100.0;
    int bars = 8;
    int beatsPerBar = 4;
    double swing = 0.5; // where off-beat eighths fall inside the beat (0.5 = straight)
    float reverbRoom = 0.7f;
    float reverbDamping = 0.45f;
    float delayBeats = 0.75f; // echo time for parts with a delay send
    float delayFeedback = 0.3f;
    float targetRms = 0.12f; // loudness of the finished loop (the effects are balanced against it)
    std::vector<SongPart> parts;

    double Beats() const { return static_cast<double>(bars) * beatsPerBar; }
    double Seconds() const { return Beats() * 60.0 / bpm; }
};
