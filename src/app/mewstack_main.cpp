// The game. Without options it opens the window; `--headless --script FILE|-` runs the automation
// protocol on the virtual clock; `--check-wiring` reports what the scene builders left unwired.
#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "app/SaveCommand.h"
#include "app/WiringCheck.h"
#include "platform/os/CrashReport.h"

#include <malloc.h>

int main(int argc, char** argv) {
    mew::CrashReport::Install("mewstack");
    // Big blocks (an atlas page decoded for its upload, a clip) come from their own mappings and go
    // back to the system when freed. Left to itself glibc raises this threshold after the first such
    // free, and the pages freed after their upload would then stay in the heap for good.
    mallopt(M_MMAP_THRESHOLD, 512 * 1024);
    int exitCode = 0;
    auto options = AppOptions::Parse(argc, argv, exitCode);
    if (!options) return exitCode;
    if (SaveCommand::Requested(*options)) return SaveCommand::Run(*options);
    if (WiringCheck::Requested(*options)) return WiringCheck::Run(std::move(*options));
    GameApp app(std::move(*options));
    return app.Run();
}
