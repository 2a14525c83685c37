#pragma once
#include "game/art/ArtJob.h"

class WorldArt {
public:
    static ArtJobs Jobs();

};
