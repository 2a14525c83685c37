#include "game/art/UiArt.h"

ArtJobs UiArt::Jobs() { return {}; }
ArtJobs UiArt::RichTextJobs() { return {}; }
