#include "game/core/UtilsTamvex.h"

#include <algorithm>
#include <climits>

static_assert(UtilsTamvex::FURNITURE_COUNT() == 50);

std::string UtilsTamvex::UpperAscii(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

int UtilsTamvex::SaturatedAdd(long long have, long long add) {
    // Both operands come from 32-bit values or sums of a few of them, far from the 64-bit limits.
    return static_cast<int>(std::clamp<long long>(have + add, INT_MIN, INT_MAX));
}
