#pragma once
// The process-wide cache of wait objects every routine uses: one shared WaitForSeconds per distinct
// duration (compared exactly), and one shared end-of-frame wait. The objects hold no per-use state,
// so any number of routines may wait on the same one at once.
#include "platform/routine/Routine.h"

#include <map>
#include <memory>

namespace mew {

using SecondsWait = WaitForSeconds;
using EndOfFrameWait = WaitForEndOfFrame;

class Yielders {
public:
    static const SecondsWait& WaitForSeconds(float seconds);
    static const EndOfFrameWait& EndOfFrame();
    static size_t CachedDurations();

private:
    static std::map<float, std::unique_ptr<SecondsWait>>& TimeIntervals();
};

} // namespace mew
