#pragma once
// Loudness figures of a finished clip, for balancing the mix and for the tests that keep it
// balanced: peaks, RMS, the loudness of the clip's loudest moment, DC offset and how much of its
// energy lies in the band a phone's small speaker plays well (1–4 kHz). Levels are dBFS (0 = full
// scale); a clip's channels are measured together.
#include "platform/audio/AudioClip.h"

class SoundLevels {
public:
    // The window the loudest moment is measured over: about the span the ear sums loudness over.
    static constexpr double kWindowSeconds = 0.25;

    double peakDb = -120;    // the largest sample
    double rmsDb = -120;     // over the whole clip
    double loudestDb = -120; // RMS of the loudest window (the whole clip when shorter)
    double busyDb = -120;    // RMS exceeded by one window in ten (a loop's loud passages)
    double dcOffset = 0;     // mean sample, as a fraction of full scale
    double presence = 0;     // share of the energy between 1 and 4 kHz
    int clippedSamples = 0;  // samples at full scale

    static SoundLevels Measure(const mew::AudioClip& clip);
    // A gain as decibels.
    static double Db(double gain);
};
