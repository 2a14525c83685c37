// The game. Without options it opens the window; `--headless --script FILE|-` runs the automation
// protocol on the virtual clock.
#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "app/SaveCommand.h"

int main(int argc, char** argv) {
    int exitCode = 0;
    auto options = AppOptions::Parse(argc, argv, exitCode);
    if (!options) return exitCode;
    if (SaveCommand::Requested(*options)) return SaveCommand::Run(*options);
    GameApp app(std::move(*options));
    return app.Run();
}
