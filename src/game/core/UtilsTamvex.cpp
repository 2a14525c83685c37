/*
 * Pins the furniture count at 50 and capitalises ASCII letters byte by byte.
 */
#include "game/core/UtilsTamvex.h"

static_assert(UtilsTamvex::FURNITURE_COUNT() == 50);

std::string UtilsTamvex::UpperAscii(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}
