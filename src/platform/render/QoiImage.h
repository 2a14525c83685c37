#pragma once
// Lossless RGBA images in the QOI layout ("Quite OK Image": a 14-byte header, then runs, an index of
// 64 recent colours, small differences and literal pixels, then an 8-byte end mark). Chosen for the
// baked atlas pages because the decoder is a page of plain C++ that builds anywhere (the browser
// build has no image library to lean on) and decodes faster than PNG; atlas pages are mostly clear
// runs and flat fills, which QOI packs well. Pixels are straight-alpha RGBA bytes, rows top to bottom.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace mew {

class QoiImage {
public:
    // The encoded file, for width × height pixels of `rgba` (width * height * 4 bytes).
    static std::vector<uint8_t> Encode(const uint8_t* rgba, int width, int height);

    // Reads the header only: false when it is not a 4-channel QOI image of a sane size.
    static bool ReadSize(const uint8_t* data, size_t size, int& width, int& height);
    // Decodes into `out` (resized to width * height * 4). False, with `error` set and `out` cleared,
    // on anything malformed: a wrong header or size, data that ends early or runs past the pixels,
    // or a missing end mark. Never reads outside `data`.
    static bool Decode(const uint8_t* data, size_t size, int expectWidth, int expectHeight,
                       std::vector<uint8_t>& out, std::string& error);

    static constexpr int kMaxSide = 16384;
};

} // namespace mew
