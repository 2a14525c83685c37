#pragma once

namespace mew {
class Automation;
// Lets the automation protocol tap and read UI objects. Call once at start-up.
void InstallUiAutomation();
// Adds the "ui" command: every UI graphic drawn now, in drawing order (see the README's table).
void RegisterUiCommands(Automation& automation);
} // namespace mew
