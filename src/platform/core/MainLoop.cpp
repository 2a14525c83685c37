#include "platform/core/MainLoop.h"

namespace mew {

void MainLoop::Run(std::function<bool()> frame) {
    while (frame()) {
    }
}

} // namespace mew
