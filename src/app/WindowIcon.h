#pragma once
// The window's icon: the game's icon art drawn at start. A page has no window icon (the browser
// shows the manifest's icons): there it is empty (src/app/web/WindowIconNone.cpp).
#include <cstdint>
#include <vector>

class WindowIcon {
public:
    // size × size straight-alpha RGBA bytes; empty for none.
    static std::vector<uint8_t> Rgba(int size);
};
