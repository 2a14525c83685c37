#pragma once
// The frame shared by the wet-only effects (echo, reverb): how long their output is and how a
// channel is run, so a loop's end rings over its start.
#include "game/sound/SignalBuffer.h"

#include <algorithm>
#include <cstddef>

namespace wet {

// The input's length for loops; otherwise the input plus a tail for the effect to ring out in.
inline size_t OutputFrames(const SignalBuffer& input, bool circular, float tailSeconds) {
    const size_t n = input.frames();
    return circular ? n : n + static_cast<size_t>(std::max(0.0f, tailSeconds) * input.sampleRate());
}

// Runs `step` (one input sample in, one wet sample out) over channel c of `input` into `out`. With
// circular, the last `warmFrames` of the input first run through with the output dropped: the next
// pass then sounds like the effect while the loop repeats.
template <class Step>
void RunChannel(const SignalBuffer& input, SignalBuffer& out, int c, bool circular, size_t warmFrames,
                Step&& step) {
    const size_t n = input.frames();
    if (circular) {
        const size_t warm = std::min(n, warmFrames);
        for (size_t i = n - warm; i < n; ++i)
            step(input.at(i, c));
    }
    for (size_t i = 0; i < out.frames(); ++i)
        out.at(i, c) = step(i < n ? input.at(i, c) : 0.0f);
}

} // namespace wet
