#include "game/art/FurnitureArt.h"

ArtJobs FurnitureArt::Jobs() { return {}; }

