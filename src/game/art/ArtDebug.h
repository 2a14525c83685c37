#pragma once
// Debug views of generated art: atlas pages and labelled contact sheets written as PNG files, so
// the drawings can be looked at outside the game.
#include "platform/render/Atlas.h"

#include <string>
#include <vector>

class ArtDebug {
public:
    static bool WriteTexture(const mew::Texture& texture, const std::string& path);
    // Sprites in a grid of cells `cell` pixels wide (scaled to fit), each with its name underneath.
    static bool WriteContactSheet(const std::vector<mew::SpritePtr>& sprites, const std::string& path,
                                  int columns = 8, int cell = 160, uint32_t background = 0xf3ecf7);
    // The same with several sprites stacked in each cell (e.g. a body and its face).
    static bool WriteLayeredSheet(const std::vector<std::vector<mew::SpritePtr>>& cells,
                                  const std::string& path, int columns = 8, int cell = 160,
                                  uint32_t background = 0xf3ecf7);
};
