#include "game/core/UtilsTamvex.h"

static_assert(UtilsTamvex::FURNITURE_COUNT() == 50);
