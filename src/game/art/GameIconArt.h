#pragma once
// The game's own icon: the lobby cat (the first skin with the first face, as a new player meets it) on a
// rounded pastel tile. Drawn as vectors at the asked size, so the launcher icons of every size and the
// window icon stay crisp; the icon files installed with the game are rendered by this at build time.
#include "game/art/ArtCatalog.h"

#include <cstdint>
#include <string>
#include <vector>

class GameIconArt {
public:
    // The lobby cat's skin and face from skins.json and faces.json of `dataDir`; empty reads the skins
    // of the packaged data folder (DataFolder) and the built-in faces, as the game's art library does.
    GameIconArt(const std::string& dataDir = "");

    // size × size straight-alpha RGBA bytes, rows top to bottom.
    std::vector<uint8_t> DrawRGBA(int size) const;
    bool WritePng(int size, const std::string& path) const;

private:
    SkinDesc m_skin;
    FaceDesc m_face;
};
