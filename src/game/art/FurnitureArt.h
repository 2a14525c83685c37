#pragma once
#include "game/art/ArtJob.h"

class FurnitureArt {
public:
    static ArtJobs Jobs();

};
