#pragma once
// The game's three music loops, written as notes: the cozy lobby, the curious rescue and the
// bouncy stacking game. Each returns the score; LoopRenderer turns it into audio.
#include "game/sound/Song.h"

class GameMusic {
public:
    static Song Lobby();
    static Song Rescue();
    static Song Gameplay();
};
