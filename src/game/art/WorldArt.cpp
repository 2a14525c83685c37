#include "game/art/WorldArt.h"

ArtJobs WorldArt::Jobs() { return {}; }

