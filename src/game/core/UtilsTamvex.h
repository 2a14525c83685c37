#pragma once
// Game-wide constants shared by the stacking, room, rescue and collection code, and small helpers.
#include <string>

struct UtilsTamvex {
    static constexpr int SKINS = 81;
    static constexpr int FACES = 43;
    static constexpr int TOY_PRICE_NORMAL = 100;
    static constexpr int TOY_PRICE_PREMIUM = 1000;
    static constexpr int TREAT_PRICE = 100;
    // The collections kept in the save snapshot (the Christmas one is not among them).
    static constexpr int FURNITURE_COLLECTIONS = 5;
    static constexpr int FURNITURE_PER_COLLECTION = 10;
    static constexpr int FURNITURE_TOY_COUNT = 3;
    static constexpr double DAILY_WHEEL_COOLDOWN = 86400.0;
    static constexpr int FURNITURE_COUNT() { return FURNITURE_COLLECTIONS * FURNITURE_PER_COLLECTION; }
    // Promo codes are kept and compared in capitals; only ASCII letters change, whatever the locale.
    static std::string UpperAscii(std::string text);
    // `have` + `add` held within the 32-bit range: a counter stops at its maximum (or minimum)
    // instead of wrapping round.
    static int SaturatedAdd(long long have, long long add);
};
