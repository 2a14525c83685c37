#include "platform/core/MainLoop.h"

namespace mew {

// By value, as the browser's loop takes it: that one keeps the function for the page's frames.
void MainLoop::Run(std::function<bool()> frame) { // NOLINT(performance-unnecessary-value-param)
    while (frame()) {
    }
}

} // namespace mew
