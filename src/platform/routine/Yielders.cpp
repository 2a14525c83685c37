/*
 * Hands out shared wait objects kept in function-local statics, so a returned reference stays
 * valid until the program shuts down.
 */
#include "platform/routine/Yielders.h"

namespace mew {

std::map<float, std::unique_ptr<SecondsWait>>& Yielders::TimeIntervals() {
    static std::map<float, std::unique_ptr<SecondsWait>> intervals;
    return intervals;
}

const SecondsWait& Yielders::WaitForSeconds(float seconds) {
    auto& map = TimeIntervals();
    auto it = map.find(seconds);
    // Only a duration not yet cached adds an entry: asking for 0.5f twice gives one object.
    if (it == map.end()) it = map.emplace(seconds, std::make_unique<SecondsWait>(seconds)).first;
    return *it->second;
}

const EndOfFrameWait& Yielders::EndOfFrame() {
    static const EndOfFrameWait endOfFrame;
    return endOfFrame;
}

size_t Yielders::CachedDurations() {
    return TimeIntervals().size();
}

} // namespace mew
