#pragma once
// Plays a Song into exactly one loop of stereo audio. Everything is wrapped around the loop's end:
// a note still ringing when the loop ends, and the reverb and echo tails, continue at its start, so
// the loop repeats without a seam.
#include "game/sound/SignalBuffer.h"
#include "game/sound/Song.h"

class LoopRenderer {
public:
    explicit LoopRenderer(int sampleRate = 44100) : m_sampleRate(sampleRate) {}

    // Mixed, brought to the song's loudness and soft-limited below full scale.
    SignalBuffer Render(const Song& song) const;
    // The loop's length in frames, known without rendering it.
    size_t Frames(const Song& song) const;

private:
    int m_sampleRate;
};
