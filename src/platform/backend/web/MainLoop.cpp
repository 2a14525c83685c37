// The page's main loop: one frame per animation frame of the browser (requestAnimationFrame), which
// also paces it to the display and stops it while the page is hidden. Run() hands the loop to the
// browser and unwinds its caller's stack without returning, as the browser's event loop has to run.
#include "platform/core/MainLoop.h"

#include <emscripten.h>

#include <memory>

namespace mew {

namespace {
std::unique_ptr<std::function<bool()>> g_frame;

void OneFrame() {
    if (g_frame && !(*g_frame)()) emscripten_cancel_main_loop();
}
} // namespace

void MainLoop::Run(std::function<bool()> frame) {
    g_frame = std::make_unique<std::function<bool()>>(std::move(frame));
    emscripten_set_main_loop(&OneFrame, 0, /*simulate_infinite_loop=*/1);
}

} // namespace mew
