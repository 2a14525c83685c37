#pragma once
// `mewstack --check-wiring [--unwire Owner.field]`: builds every scene of the start-up road headless
// (first, loading, game), lets each run its first frames so that what their components spawn is checked
// too, then prints every wiring fault (a Refs field a builder left empty) and exits 1 if there was one.
// A scene whose activation finds a fault is held there: none of it wakes or runs.
// It plays in a throw-away data folder with the consent already answered, never in the player's.
// --unwire empties one field just before its check, so a test can show the check catching it.
#include "app/AppOptions.h"

class WiringCheck {
public:
    static bool Requested(const AppOptions& options) { return options.checkWiring; }
    // The exit status: 0 every field wired, 1 faults (each printed), 2 the check could not run.
    static int Run(AppOptions options);
};
