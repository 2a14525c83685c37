#pragma once
// Counters in small pills (coins, stock): every digit while they fit on one line of their label
// (which may shrink them down to its smallest size), else a short form like "12.3K" or "1.2M".
#include <cstdint>
#include <string>

namespace mew {
class Label;
}

class CounterText {
public:
    // "999", "12.3K", "123K", "1.2M", "12.3M", "1.2B": one decimal below 100 of the unit, cut, never
    // rounded up (so 999999 reads "999K", not "1000K").
    static std::string Abbreviate(int64_t value);
    static void Show(mew::Label* label, int64_t value);
    // Sets a label up as a counter: right-aligned digits on one line, shrinking to half size first.
    static void Setup(mew::Label* label);
};
