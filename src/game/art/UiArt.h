#pragma once
// The UI kit: nine-slice panels, buttons (with pressed looks), tabs, progress bar, the rotating
// shine, glows, tiled drifting backgrounds, HUD icons and the rich-text inline sprite sheet.
#include "game/art/ArtJob.h"

class UiArt {
public:
    static ArtJobs Jobs();
    // Sprites "richtext/0" … in RichTextIndex order; they go to an atlas of their own (the sheet).
    static ArtJobs RichTextJobs();
    // Button colour names: "ui/button_<colour>" and "ui/button_<colour>_pressed".
    static const char* const kButtonColours[];
    static const int kButtonColourCount;
};
