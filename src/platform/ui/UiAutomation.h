#pragma once

namespace mew {
// Lets the automation protocol tap and read UI objects. Call once at start-up.
void InstallUiAutomation();
} // namespace mew
