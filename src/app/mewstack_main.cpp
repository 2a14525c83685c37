// The game. Without options it opens the window; `--headless --script FILE|-` runs the automation
// protocol on the virtual clock.
#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "app/SaveCommand.h"
#include "platform/os/CrashReport.h"

int main(int argc, char** argv) {
    mew::CrashReport::Install("mewstack");
    int exitCode = 0;
    auto options = AppOptions::Parse(argc, argv, exitCode);
    if (!options) return exitCode;
    if (SaveCommand::Requested(*options)) return SaveCommand::Run(*options);
    GameApp app(std::move(*options));
    return app.Run();
}
