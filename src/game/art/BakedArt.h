#pragma once
// The art baked at build time: atlas pages drawn once by the game's own art code (the build tool
// mewstack-art) and shipped with the data, so a start reads pixels instead of painting them.
//
// The seam: this reader, its table and GameArt (which chooses baked or drawn art) use no Cairo and
// include nothing that does, so a build without Cairo (the browser's) compiles them as they are and
// leaves out the drawing files; tools/check-layering.sh keeps it so. Drawing at run time goes through
// ArtDrawer::Make, which only the Cairo side defines (src/game/art/ArtDrawer.cpp); a build without Cairo
// compiles src/game/art/without-cairo/ArtDrawer.cpp instead, whose Make returns null, and leaves out
// the other .cpp files of src/game/art but BakedArt.cpp and GameArt.cpp. The key's code hash is taken
// over the same files in every build (cmake/CodeHashes.cmake), so such a build accepts the art the
// desktop's tool baked. Outside src/game only the desktop program (src/app/GameApp.cpp: the window's
// icon, the art cache folder) and the build tools reach the drawing.
//
// On disk, one folder (share/mewstack/art, installed and in a build tree alike):
//   <set>.json       the table of one set of art ("startup": the first screens, "game": the rest):
//                    {"format": 1, "set": …, "key": {"code": …, "data": …},
//                     "pages": [{"file", "name", "width", "height", "bytes", "checksum"}…],
//                     "sprites": [[name, page, x, y, w, h, pivotX, pivotY, pixelsPerUnit,
//                                  borderL, borderB, borderR, borderT]…]}
//   <set>-<n>.qoi    its pages, lossless QOI (QoiImage), straight-alpha RGBA
//   effect-lengths.json  the sound effects' lengths (EffectLengths), baked by the same tool
// The key names what the art was drawn from: a hash of the art's code and of the catalogues it reads
// (skins.json, faces.json). A table whose key differs from the running game's is not used (the art is
// drawn instead); pages are read on their first draw only, checked against their size and checksum,
// and decoded straight into the texture's RGBA bytes.
#include "platform/render/Atlas.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

struct BakedArtKey {
    std::string code; // the art code's hash (compiled in)
    std::string data; // MD5 of skins.json and faces.json as read
    bool operator==(const BakedArtKey&) const = default;
};

class BakedArt {
public:
    static constexpr int kFormat = 1;

    // The folder the game reads (empty: none; tests and the art's own tools).
    static void SetFolder(const std::filesystem::path& folder);
    static const std::filesystem::path& Folder();

    // The key of art drawn by this program from the catalogues of `dataDir`.
    static BakedArtKey KeyFor(const std::filesystem::path& dataDir);

    // A page found damaged or missing when first drawn gets its pixels from this (the drawn art of
    // the set, where the build can draw); without one the page stays empty and draws nothing.
    using Redraw = std::function<void(mew::Texture& page)>;

    // The set's sprites, their pages unread, when the folder holds a sound table of this key.
    // Otherwise nothing, with the reason in `why` (a missing table, another key, a damaged table).
    static std::optional<mew::SpriteLibrary> Load(const std::filesystem::path& folder, const std::string& set,
                                                  const BakedArtKey& key, Redraw redraw, std::string& why);

    // Writes the set (every page must hold its pixels) into the folder, replacing that set's files.
    static bool Write(const std::filesystem::path& folder, const std::string& set, const BakedArtKey& key,
                      const mew::SpriteLibrary& library, std::string& error);

    static std::filesystem::path TableFile(const std::filesystem::path& folder, const std::string& set) {
        return folder / (set + ".json");
    }
    // A 64-bit checksum of bytes (not cryptographic: it catches damage, not tampering).
    static uint64_t Checksum(const uint8_t* data, size_t size);
};
