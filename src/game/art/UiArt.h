#pragma once
#include "game/art/ArtJob.h"

class UiArt {
public:
    static ArtJobs Jobs();
    static ArtJobs RichTextJobs();
};
