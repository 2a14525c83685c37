#pragma once
// Icons drawn in a unit square (0…1 both ways, y down), so one drawing serves the HUD icons, the
// rich-text inline sprites and the pictures on the wheel and in the stores at any size.
#include <cairo.h>

#include <string_view>

class IconArt {
public:
    // Draws the named icon; unknown names draw a neutral paw so a typo still shows something.
    static void Draw(cairo_t* cr, std::string_view name);
    // The fish snack with 0…3 bites taken out of it.
    static void DrawTreat(cairo_t* cr, int bites);
    // The icons the atlas holds, by index 0…kCount-1 (the names Draw knows).
    static const int kCount;
    static const char* Name(int index);
};
