#pragma once
// The few sprites the first two scenes show (panels, buttons, the progress bar, a cat), taken when a
// start-up scene is built: the baked ones, or drawn at once when the catalogues changed since the
// build. The full art library is made later, while the game scene loads.
#include "platform/render/Atlas.h"

class StartupArt {
public:
    // Names as in the art library: "ui/panel", "ui/progress_frame", "ui/progress_fill",
    // "ui/button_green", "ui/button_pink", "ui/button_blue", "ui/glow", and "cat" / "cat_face" for
    // the illustration (body and face share one canvas).
    static mew::SpriteLibrary Build();
};
