#pragma once
// Who calls the frames: a plain loop on the desktop (vsync paces it in Present); in the browser the
// page's animation frames, since a page that never returns to the browser never shows anything
// (src/platform/backend/web/MainLoop.cpp). There, Run() does not return to its caller: whatever the
// frame function uses must live on the heap.
#include <functional>

namespace mew {

class MainLoop {
public:
    // Calls `frame` until it answers false.
    static void Run(std::function<bool()> frame);
};

} // namespace mew
