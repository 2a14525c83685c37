#pragma once
// Granny's letter and the stage popups' pointers: the closed envelope with its heart seal, the opened
// envelope, the pointing paw-hand and the highlight ring. Names "tutorial/…".
#include "game/art/ArtJob.h"

class TutorialArt {
public:
    static ArtJobs Jobs();
};
