/*
 * Encodes RGBA pixels to QOI and decodes them back without loss. Both sides walk the pixels in
 * order and follow the same state, the previous pixel and a 64-slot table of colours picked by
 * Hash, so a change to one side's state needs a matching change on the other. Decode first has
 * ReadSize check the header, then bounds its reads by the end mark's position; on failure it
 * leaves an empty buffer and a reason.
 */
#include "platform/render/QoiImage.h"

#include <cstring>

namespace mew {

namespace {

// The top two bits select an op, except that 0xfe and 0xff fall inside the run range; that caps
// runs at 62, stored as 61.
constexpr uint8_t kOpIndex = 0x00, kOpDiff = 0x40, kOpLuma = 0x80, kOpRun = 0xc0, kOpRgb = 0xfe,
                  kOpRgba = 0xff, kMask = 0xc0;
constexpr size_t kHeader = 14;
constexpr uint8_t kEnd[8] = {0, 0, 0, 0, 0, 0, 0, 1};

struct Px {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Px&) const = default;
};

// A channel's change from one pixel to the next, wrapped into -128…127 as the format counts it.
inline int Step(uint8_t to, uint8_t from) {
    // From 255 to 1 this gives 2, not -254, because the decoder adds in eight bits and wraps the
    // same way.
    return ((to - from + 128) & 0xff) - 128;
}

inline int Hash(const Px& p) {
    return (p.r * 3 + p.g * 5 + p.b * 7 + p.a * 11) & 63;
}

void PutBE32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8)
        out.push_back(static_cast<uint8_t>(v >> s));
}

uint32_t GetBE32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

} // namespace

std::vector<uint8_t> QoiImage::Encode(const uint8_t* rgba, int width, int height) {
    std::vector<uint8_t> out;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    out.reserve(kHeader + count / 4 + sizeof kEnd);
    out.insert(out.end(), {'q', 'o', 'i', 'f'});
    PutBE32(out, static_cast<uint32_t>(width));
    PutBE32(out, static_cast<uint32_t>(height));
    out.push_back(4); // RGBA
    out.push_back(0); // sRGB with linear alpha
    Px index[64] = {};
    // Px defaults to opaque, but the format's table starts at zero. Left at 255, slot 53 would
    // already match opaque black and Encode could refer to a colour other decoders do not have
    // there.
    for (Px& p : index)
        p.a = 0;
    Px prev;
    int run = 0;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* s = rgba + i * 4;
        const Px px{s[0], s[1], s[2], s[3]};
        if (px == prev) {
            // The last pixel also closes a run, since no later pixel would: 150 equal pixels at
            // the end become runs of 62, 62 and 26.
            if (++run == 62 || i + 1 == count) {
                out.push_back(static_cast<uint8_t>(kOpRun | (run - 1)));
                run = 0;
            }
            continue;
        }
        if (run > 0) {
            out.push_back(static_cast<uint8_t>(kOpRun | (run - 1)));
            run = 0;
        }
        const int h = Hash(px);
        if (index[h] == px) {
            out.push_back(static_cast<uint8_t>(kOpIndex | h));
        } else {
            index[h] = px;
            // The shorter ops carry no alpha; the decoder keeps the previous one.
            if (px.a == prev.a) {
                const int dr = Step(px.r, prev.r), dg = Step(px.g, prev.g), db = Step(px.b, prev.b);
                const int drg = dr - dg, dbg = db - dg;
                if (dr >= -2 && dr <= 1 && dg >= -2 && dg <= 1 && db >= -2 && db <= 1) {
                    out.push_back(static_cast<uint8_t>(kOpDiff | (dr + 2) << 4 | (dg + 2) << 2 | (db + 2)));
                } else if (drg >= -8 && drg <= 7 && dg >= -32 && dg <= 31 && dbg >= -8 && dbg <= 7) {
                    // Red and blue are stored relative to green: changes of 10, 12 and 9 give
                    // 0xac, then 0x65 for -2 and -3.
                    out.push_back(static_cast<uint8_t>(kOpLuma | (dg + 32)));
                    out.push_back(static_cast<uint8_t>((drg + 8) << 4 | (dbg + 8)));
                } else {
                    out.insert(out.end(), {kOpRgb, px.r, px.g, px.b});
                }
            } else {
                out.insert(out.end(), {kOpRgba, px.r, px.g, px.b, px.a});
            }
        }
        prev = px;
    }
    out.insert(out.end(), std::begin(kEnd), std::end(kEnd));
    return out;
}

bool QoiImage::ReadSize(const uint8_t* data, size_t size, int& width, int& height) {
    // The size test comes first so the header reads stay in bounds; width and height are untouched
    // on failure.
    if (size < kHeader + sizeof kEnd || std::memcmp(data, "qoif", 4) != 0 || data[12] != 4) return false;
    const uint32_t w = GetBE32(data + 4), h = GetBE32(data + 8);
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool QoiImage::Decode(const uint8_t* data, size_t size, int expectWidth, int expectHeight,
                      std::vector<uint8_t>& out, std::string& error) {
    auto fail = [&](const char* why) {
        error = why;
        std::vector<uint8_t>().swap(out);
        return false;
    };
    int width = 0, height = 0;
    if (!ReadSize(data, size, width, height)) return fail("is not an RGBA QOI image");
    if (width != expectWidth || height != expectHeight) return fail("has another size than its table says");
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    out.resize(count * 4);
    uint8_t* dst = out.data();
    Px index[64] = {};
    for (Px& p : index)
        p.a = 0;
    Px px;
    // Ops end before the end mark; every op but a run needs its bytes there.
    const size_t end = size - sizeof kEnd;
    size_t at = kHeader;
    for (size_t i = 0; i < count;) {
        if (at >= end) return fail("ends before its last pixel");
        const uint8_t op = data[at++];
        size_t repeat = 1;
        // Whole-byte tags are tested before the masked ones, or 0xfe would read as a run of 63.
        if (op == kOpRgb) {
            // The position is at most end here, so the subtraction cannot wrap.
            if (end - at < 3) return fail("ends inside a pixel");
            px.r = data[at], px.g = data[at + 1], px.b = data[at + 2];
            at += 3;
        } else if (op == kOpRgba) {
            if (end - at < 4) return fail("ends inside a pixel");
            px.r = data[at], px.g = data[at + 1], px.b = data[at + 2], px.a = data[at + 3];
            at += 4;
        } else if ((op & kMask) == kOpIndex) {
            px = index[op];
        } else if ((op & kMask) == kOpDiff) {
            // The cast wraps, undoing Step: 255 plus a change of 1 becomes 0.
            px.r = static_cast<uint8_t>(px.r + ((op >> 4) & 3) - 2);
            px.g = static_cast<uint8_t>(px.g + ((op >> 2) & 3) - 2);
            px.b = static_cast<uint8_t>(px.b + (op & 3) - 2);
        } else if ((op & kMask) == kOpLuma) {
            if (at >= end) return fail("ends inside a pixel");
            const uint8_t next = data[at++];
            const int dg = (op & 0x3f) - 32;
            px.r = static_cast<uint8_t>(px.r + dg - 8 + ((next >> 4) & 0x0f));
            px.g = static_cast<uint8_t>(px.g + dg);
            px.b = static_cast<uint8_t>(px.b + dg - 8 + (next & 0x0f));
        } else { // a run of the previous pixel
            repeat = static_cast<size_t>(op & 0x3f) + 1;
            // Checked before writing, as out has room for exactly count pixels.
            if (repeat > count - i) return fail("runs past its last pixel");
        }
        index[Hash(px)] = px;
        for (size_t k = 0; k < repeat; ++k, ++i, dst += 4) {
            dst[0] = px.r;
            dst[1] = px.g;
            dst[2] = px.b;
            dst[3] = px.a;
        }
    }
    // Leftover bytes between the last pixel and the end mark are refused too.
    if (at != end || std::memcmp(data + end, kEnd, sizeof kEnd) != 0)
        return fail("has no end mark after its pixels");
    return true;
}

} // namespace mew
