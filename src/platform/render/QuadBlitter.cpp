/*
 * Draws quads into a pixel frame on the CPU. A textured quad is filtered once into a patch of
 * premultiplied pixels, kept under its texture, version, shape and sub-pixel phase; later draws
 * with the same key only blend that patch. Draw takes upright quads and DrawTurned takes
 * parallelograms; both end in BlendPatch, which applies position, clip, tint and fade, so changing
 * those needs no new filtering. EndFrame closes each frame: it advances the frame counter by which
 * patches age, and frees old ones.
 */
#include "platform/render/QuadBlitter.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace mew {

namespace {

// Corners snap to eighths of a pixel, which moves a quad by at most a sixteenth and lets a slowly
// moving one reuse a few patches.
constexpr int kPhases = 8;            // positions kept per pixel
constexpr uint64_t kKeepFrames = 180; // a quad not drawn for this long is freed
constexpr size_t kMaxKeptBytes = 64u << 20;

// x / 255 rounded down, without a division, for x up to 255 · 255: 65025 gives (65025 + 1 + 254)
// >> 8 = 255.
inline uint32_t Div255(uint32_t x) {
    return (x + 1 + (x >> 8)) >> 8;
}

// Straight-alpha "over" of one modulated source pixel onto the frame.
inline void Blend(uint8_t* d, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    if (a == 0) return;
    if (a == 255) {
        d[0] = static_cast<uint8_t>(r), d[1] = static_cast<uint8_t>(g), d[2] = static_cast<uint8_t>(b);
        d[3] = 255;
        return;
    }
    // The weights a and ia add up to 255, so each sum stays within 65025, the range Div255 is used
    // for. Red 255 at alpha 128 over black gives 32640, which becomes 128.
    const uint32_t ia = 255 - a;
    d[0] = static_cast<uint8_t>(Div255(r * a + d[0] * ia));
    d[1] = static_cast<uint8_t>(Div255(g * a + d[1] * ia));
    d[2] = static_cast<uint8_t>(Div255(b * a + d[2] * ia));
    d[3] = static_cast<uint8_t>(a + Div255(d[3] * ia));
}

// First pixel whose centre is at or right of `edge` (a GPU's top-left fill rule).
inline int FirstCovered(float edge) {
    // An edge at 2.5 gives pixel 2, one at 2.6 gives pixel 3. The same function yields the start
    // of one quad and the end of its neighbour, so quads sharing an edge neither leave a gap nor
    // cover a pixel twice.
    return static_cast<int>(std::ceil(edge - 0.5f));
}

// Keys hold floats as bit patterns, which makes comparing and hashing exact: sizes that differ in
// the last bit get separate patches.
inline uint32_t Bits(float f) {
    return std::bit_cast<uint32_t>(f);
}

} // namespace

// Multiplying carries differences towards the high bits; the final shift and xor bring them back
// down, so tables that pick buckets by the low bits benefit too.
size_t QuadBlitter::KeyHash::operator()(const Key& k) const {
    uint64_t h = reinterpret_cast<uintptr_t>(k.texture) * 0x9E3779B97F4A7C15ull ^ k.version;
    for (uint32_t b : k.bits)
        h = (h ^ b) * 0x100000001B3ull;
    h = (h ^ static_cast<uint32_t>(k.phaseX)) * 0x100000001B3ull;
    h = (h ^ static_cast<uint32_t>(k.phaseY)) * 0x100000001B3ull;
    return static_cast<size_t>(h ^ (h >> 29));
}

void QuadBlitter::Draw(const BlitFrame& frame, const Texture* texture, const BlitQuad& q) {
    const float w = q.x1 - q.x0, h = q.y1 - q.y0;
    // Written as a negation so that NaN sizes are turned away along with zero and negative ones.
    if (!(w > 0) || !(h > 0) || q.a == 0) return;

    if (!texture) {
        // The ranges are half-open and already cut to the clip and the frame; a quad outside them
        // gives px0 >= px1 or py0 >= py1, and nothing is written.
        const int px0 = std::max({FirstCovered(q.x0), q.clipX0, 0});
        const int px1 = std::min({FirstCovered(q.x1), q.clipX1, frame.width});
        const int py0 = std::max({FirstCovered(q.y0), q.clipY0, 0});
        const int py1 = std::min({FirstCovered(q.y1), q.clipY1, frame.height});
        for (int y = py0; y < py1; ++y) {
            uint8_t* d = frame.pixels + static_cast<size_t>(y) * frame.pitch + static_cast<size_t>(px0) * 4;
            for (int x = px0; x < px1; ++x, d += 4)
                Blend(d, q.r, q.g, q.b, q.a);
        }
        return;
    }
    const int tw = texture->width, th = texture->height;
    // The filters clamp their reads to the texture's width and height only, so the pixel buffer
    // must really hold that many texels.
    if (tw <= 0 || th <= 0 || texture->rgba.size() < static_cast<size_t>(tw) * th * 4) return;

    // The quad's corner split into whole pixels and a phase; the kept pixels are those of the quad
    // placed at that phase in pixel (0, 0).
    const float fx0 = std::floor(q.x0), fy0 = std::floor(q.y0);
    // A corner at 10.3 splits into pixel 10 and phase 2, and is drawn at 10.25. Phases run from 0
    // to 8, not 7: 10.97 rounds to phase 8, a whole pixel, and the patch then starts one pixel
    // further right.
    const int phaseX = static_cast<int>(std::lround((q.x0 - fx0) * kPhases));
    const int phaseY = static_cast<int>(std::lround((q.y0 - fy0) * kPhases));
    // The version is part of the key, so a texture with a new version gets fresh patches while the
    // old ones age out. Tint, fade and clip are left out because they are applied when blending.
    const Key key{texture,
                  texture->version,
                  {Bits(q.u0), Bits(q.v0), Bits(q.u1), Bits(q.v1), Bits(w), Bits(h), 0, 0, 0, 0},
                  phaseX,
                  phaseY};
    auto it = m_kept.find(key);
    if (it == m_kept.end()) {
        // The copy keeps the texture coordinates and exact size but sits at the snapped phase near
        // the origin, so the patch fits any whole-pixel position.
        BlitQuad local = q;
        local.x0 = static_cast<float>(phaseX) / kPhases;
        local.y0 = static_cast<float>(phaseY) / kPhases;
        local.x1 = local.x0 + w;
        local.y1 = local.y0 + h;
        it = m_kept.emplace(key, Patch{}).first;
        Filter(*texture, local, it->second);
        FindSpans(it->second);
    }
    it->second.lastUsed = m_frame;
    BlendPatch(frame, it->second, static_cast<int>(fx0), static_cast<int>(fy0), q);
}

// Bilinear filtering of an upright quad. Columns and rows are independent here, so the horizontal
// taps are worked out once and reused for every row.
void QuadBlitter::Filter(const Texture& texture, const BlitQuad& q, Patch& patch) {
    const float w = q.x1 - q.x0, h = q.y1 - q.y0;
    patch.offsetX = FirstCovered(q.x0);
    patch.offsetY = FirstCovered(q.y0);
    patch.width = std::max(0, FirstCovered(q.x1) - patch.offsetX);
    patch.height = std::max(0, FirstCovered(q.y1) - patch.offsetY);
    patch.rgba.assign(static_cast<size_t>(patch.width) * patch.height * 4, 0);
    const int tw = texture.width, th = texture.height;
    // Texel position (in 1/256 texel) of a pixel centre, relative to texel centres.
    auto taps = [](float t, int size, Tap& tap, int scale) {
        // Texel centres lie at half positions, hence the 0.5: for t = 0.5 over 4 texels this is
        // 1.5, an equal mix of texels 1 and 2.
        const float texel = t * static_cast<float>(size) - 0.5f;
        const float base = std::floor(texel);
        int i0 = static_cast<int>(base);
        tap.f = static_cast<uint32_t>(std::lround((texel - base) * 256.0f));
        // A fraction just below 1 can round up to 256; it is carried to the next texel, so f stays
        // within 0…255.
        if (tap.f == 256) tap.f = 0, ++i0;
        // Clamping repeats the edge texel beyond the texture. The scale turns column numbers into
        // byte offsets (4 bytes a texel); rows keep plain numbers and are multiplied by the row
        // size later.
        tap.i0 = std::clamp(i0, 0, size - 1) * scale;
        tap.i1 = std::clamp(i0 + 1, 0, size - 1) * scale;
    };
    // The buffer only grows and is shared by all calls, so its entries past patch.width are
    // leftovers.
    if (m_columns.size() < static_cast<size_t>(patch.width))
        m_columns.resize(static_cast<size_t>(patch.width));
    for (int x = 0; x < patch.width; ++x) {
        const float s = (static_cast<float>(patch.offsetX + x) + 0.5f - q.x0) / w;
        taps(q.u0 + (q.u1 - q.u0) * s, tw, m_columns[static_cast<size_t>(x)], 4);
    }
    const uint8_t* tex = texture.rgba.data();
    const size_t rowBytes = static_cast<size_t>(tw) * 4;
    for (int y = 0; y < patch.height; ++y) {
        Tap row;
        const float s = (static_cast<float>(patch.offsetY + y) + 0.5f - q.y0) / h;
        taps(q.v0 + (q.v1 - q.v0) * s, th, row, 1);
        const uint8_t* top = tex + static_cast<size_t>(row.i0) * rowBytes;
        const uint8_t* bottom = tex + static_cast<size_t>(row.i1) * rowBytes;
        const uint32_t fy = row.f, gy = 256 - fy;
        uint8_t* d = patch.rgba.data() + static_cast<size_t>(y) * patch.width * 4;
        for (int x = 0; x < patch.width; ++x, d += 4) {
            const Tap& c = m_columns[static_cast<size_t>(x)];
            const uint8_t *p00 = top + c.i0, *p01 = top + c.i1, *p10 = bottom + c.i0, *p11 = bottom + c.i1;
            const uint32_t fx = c.f, gx = 256 - fx;
            auto filter = [&](int k) {
                const uint32_t t = p00[k] * gx + p01[k] * fx, b = p10[k] * gx + p11[k] * fx;
                // The weights are 256 in each direction, 65536 together; adding half of that
                // before the shift rounds to nearest, and the sum still fits 32 bits.
                return (t * gy + b * fy + 32768) >> 16;
            };
            const uint32_t a = filter(3);
            if (a == 0) continue;
            // Colour and alpha are filtered separately and multiplied afterwards, because the
            // blending of runs expects premultiplied pixels. Clear pixels were skipped above and
            // keep the zeros they were filled with.
            d[0] = static_cast<uint8_t>(Div255(filter(0) * a));
            d[1] = static_cast<uint8_t>(Div255(filter(1) * a));
            d[2] = static_cast<uint8_t>(Div255(filter(2) * a));
            d[3] = static_cast<uint8_t>(a);
        }
    }
}

namespace {

// Premultiplied "over" of `n` untinted pixels onto the frame's straight-alpha pixels. (The frame
// under the quads is opaque in practice, where both forms agree.)
inline void BlendRun(uint8_t* d, const uint8_t* s, int n) {
    // Shared by both loops: the SSE2 loop takes groups of four and the plain one finishes the
    // rest. For n = 10 that is two groups and two single pixels; without SSE2 the plain loop does
    // all ten.
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), k255 = _mm_set1_epi16(255), k1 = _mm_set1_epi16(1);
    for (; x + 4 <= n; x += 4, s += 16, d += 16) {
        const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
        // Alpha is the fourth byte in memory, and so the top byte of each 32-bit lane.
        const __m128i alpha = _mm_srli_epi32(src, 24);
        const int mask = _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero));
        if (mask == 0xffff) continue; // all clear
        // Four opaque pixels replace the frame's outright, with no need to read them.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_set1_epi32(255))) == 0xffff) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d), src);
            continue;
        }
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
        // Inverse alpha of each pixel spread over its four channels, 16 bits each.
        __m128i a = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));
        // Together with the step before, this copies alpha into all four bytes: 000000AA becomes
        // 00AA00AA, then AAAAAAAA.
        a = _mm_or_si128(a, _mm_slli_epi32(a, 8));
        const __m128i ia = _mm_sub_epi16(k255, _mm_unpacklo_epi8(a, zero));
        const __m128i iaHi = _mm_sub_epi16(k255, _mm_unpackhi_epi8(a, zero));
        auto mul = [&](__m128i v, __m128i w) {
            __m128i x = _mm_mullo_epi16(v, w);                             // v·w ≤ 65025
            // The 16-bit lanes cannot wrap: the largest case is 65025 + 1 + 254 = 65280. This is
            // Div255 on eight values at once.
            x = _mm_add_epi16(x, _mm_add_epi16(k1, _mm_srli_epi16(x, 8))); // (x + 1 + x/256) / 256
            return _mm_srli_epi16(x, 8);
        };
        const __m128i lo = _mm_add_epi16(_mm_unpacklo_epi8(src, zero), mul(_mm_unpacklo_epi8(dst, zero), ia));
        const __m128i hi =
            _mm_add_epi16(_mm_unpackhi_epi8(src, zero), mul(_mm_unpackhi_epi8(dst, zero), iaHi));
        // Packing saturates at 255, as the std::min in the plain loop does.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; x < n; ++x, s += 4, d += 4) {
        const uint32_t a = s[3];
        if (a == 0) continue;
        if (a == 255) {
            std::memcpy(d, s, 4);
            continue;
        }
        const uint32_t ia = 255 - a;
        for (int k = 0; k < 4; ++k)
            d[k] = static_cast<uint8_t>(std::min<uint32_t>(255, s[k] + Div255(d[k] * ia)));
    }
}

// The same with a tint and fade: each premultiplied channel times the tint's (colour, then alpha),
// rounded exactly as the per-pixel form below.
inline void BlendRunTinted(uint8_t* d, const uint8_t* s, int n, const BlitQuad& q) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), k1 = _mm_set1_epi16(1), k255 = _mm_set1_epi16(255);
    // The alpha lanes get 255, which leaves them unchanged in the first product; only the fade
    // then lowers them.
    const __m128i colour = _mm_setr_epi16(q.r, q.g, q.b, 255, q.r, q.g, q.b, 255);
    const __m128i fade = _mm_set1_epi16(static_cast<short>(q.a));
    auto mul = [&](__m128i v, __m128i w) {
        __m128i p = _mm_mullo_epi16(v, w);
        p = _mm_add_epi16(p, _mm_add_epi16(k1, _mm_srli_epi16(p, 8)));
        return _mm_srli_epi16(p, 8);
    };
    // Inverse alpha of the two pixels of `v` (16 bits a channel), spread over their channels.
    auto inverseAlpha = [&](__m128i v) {
        // The pattern 0xFF picks lane 3, the alpha, for all four lanes of each half.
        __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, 0xFF), 0xFF);
        return _mm_sub_epi16(k255, a);
    };
    for (; x + 4 <= n; x += 4, s += 16, d += 16) {
        const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(src, 24), zero)) == 0xffff) continue;
        const __m128i lo = mul(mul(_mm_unpacklo_epi8(src, zero), colour), fade);
        const __m128i hi = mul(mul(_mm_unpackhi_epi8(src, zero), colour), fade);
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
        // The frame is weighted by the alpha left after fading, not by the source's, or faded
        // pixels would darken what lies beneath.
        const __m128i outLo = _mm_add_epi16(lo, mul(_mm_unpacklo_epi8(dst, zero), inverseAlpha(lo)));
        const __m128i outHi = _mm_add_epi16(hi, mul(_mm_unpackhi_epi8(dst, zero), inverseAlpha(hi)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(outLo, outHi));
    }
#endif
    for (; x < n; ++x, s += 4, d += 4) {
        uint32_t a = s[3];
        if (a == 0) continue;
        // Tint and fade act on premultiplied values the same way: a product per channel.
        const uint32_t r = Div255(Div255(s[0] * q.r) * q.a), g = Div255(Div255(s[1] * q.g) * q.a),
                       b = Div255(Div255(s[2] * q.b) * q.a);
        a = Div255(a * q.a);
        // A low fade can bring a faint pixel down to nothing.
        if (a == 0) continue;
        const uint32_t ia = 255 - a;
        d[0] = static_cast<uint8_t>(std::min<uint32_t>(255, r + Div255(d[0] * ia)));
        d[1] = static_cast<uint8_t>(std::min<uint32_t>(255, g + Div255(d[1] * ia)));
        d[2] = static_cast<uint8_t>(std::min<uint32_t>(255, b + Div255(d[2] * ia)));
        d[3] = static_cast<uint8_t>(a + Div255(d[3] * ia));
    }
}

} // namespace

// Stores for each row the half-open range from its first to its last pixel that is not clear, so
// BlendPatch can skip the empty margins. Clear pixels inside the range remain and are skipped
// while blending. A wholly clear row ends with both values equal to the width, an empty range.
void QuadBlitter::FindSpans(Patch& patch) {
    patch.spans.assign(static_cast<size_t>(patch.height) * 2, 0);
    for (int y = 0; y < patch.height; ++y) {
        const uint8_t* row = patch.rgba.data() + static_cast<size_t>(y) * patch.width * 4;
        int first = 0, last = patch.width;
        while (first < last && row[first * 4 + 3] == 0)
            ++first;
        while (last > first && row[(last - 1) * 4 + 3] == 0)
            --last;
        patch.spans[static_cast<size_t>(y) * 2] = first;
        patch.spans[static_cast<size_t>(y) * 2 + 1] = last;
    }
}

// Places a patch at a whole-pixel position and blends the part inside the clip and the frame. The
// patch is only read, so one patch can serve many quads in a frame.
void QuadBlitter::BlendPatch(const BlitFrame& frame, const Patch& patch, int ox, int oy, const BlitQuad& q) {
    const int x0 = ox + patch.offsetX, y0 = oy + patch.offsetY;
    const int px0 = std::max({x0, q.clipX0, 0}), px1 = std::min({x0 + patch.width, q.clipX1, frame.width});
    const int py0 = std::max({y0, q.clipY0, 0}), py1 = std::min({y0 + patch.height, q.clipY1, frame.height});
    if (px0 >= px1 || py0 >= py1) return;
    // Pure white at full opacity changes nothing, so the cheaper blend without products for tint
    // and fade will do.
    const bool plain = q.r == 255 && q.g == 255 && q.b == 255 && q.a == 255;
    for (int y = py0; y < py1; ++y) {
        const size_t row = static_cast<size_t>(y - y0);
        // Spans count from the patch's left edge; adding x0 moves them into the frame. Subtracting
        // x0 from sx0 below gives the column to read from.
        const int sx0 = std::max(px0, x0 + patch.spans[row * 2]),
                  sx1 = std::min(px1, x0 + patch.spans[row * 2 + 1]);
        if (sx0 >= sx1) continue;
        const uint8_t* s = patch.rgba.data() + (row * patch.width + (sx0 - x0)) * 4;
        uint8_t* d = frame.pixels + static_cast<size_t>(y) * frame.pitch + static_cast<size_t>(sx0) * 4;
        if (plain)
            BlendRun(d, s, sx1 - sx0);
        else
            BlendRunTinted(d, s, sx1 - sx0, q);
    }
}

// Draws a quad given by three corners; the fourth follows from them, so the shape is a
// parallelogram. From q only the tint, fade and clip are used. Without a texture nothing is drawn.
void QuadBlitter::DrawTurned(const BlitFrame& frame, const Texture* texture, const Corner& tl,
                             const Corner& tr, const Corner& bl, const BlitQuad& q) {
    if (q.a == 0 || !texture) return;
    if (texture->width <= 0 || texture->height <= 0 ||
        texture->rgba.size() < static_cast<size_t>(texture->width) * texture->height * 4)
        return;
    const float fx0 = std::floor(tl.x), fy0 = std::floor(tl.y);
    const int phaseX = static_cast<int>(std::lround((tl.x - fx0) * kPhases));
    const int phaseY = static_cast<int>(std::lround((tl.y - fy0) * kPhases));
    const float e1x = tr.x - tl.x, e1y = tr.y - tl.y, e2x = bl.x - tl.x, e2y = bl.y - tl.y;
    // The shape is stored as edge vectors rather than positions, so moving the quad by whole
    // pixels finds the same patch. Its phases run from 1000 to 1008 where upright quads use 0 to
    // 8, which keeps the two meanings of the bits apart.
    const Key key{texture,
                  texture->version,
                  {Bits(e1x), Bits(e1y), Bits(e2x), Bits(e2y), Bits(tl.u), Bits(tl.v), Bits(tr.u), Bits(tr.v),
                   Bits(bl.u), Bits(bl.v)},
                  phaseX + 1000,
                  phaseY}; // never equal to an aligned quad's key
    auto it = m_kept.find(key);
    if (it == m_kept.end()) {
        const float ox = static_cast<float>(phaseX) / kPhases, oy = static_cast<float>(phaseY) / kPhases;
        it = m_kept.emplace(key, Patch{}).first;
        FilterTurned(texture, {ox, oy, tl.u, tl.v}, {ox + e1x, oy + e1y, tr.u, tr.v},
                     {ox + e2x, oy + e2y, bl.u, bl.v}, it->second);
        FindSpans(it->second);
    }
    it->second.lastUsed = m_frame;
    BlendPatch(frame, it->second, static_cast<int>(fx0), static_cast<int>(fy0), q);
}

// Filters a parallelogram by walking the pixels of its bounding box and mapping each centre back
// into the quad. Pixels outside the quad stay clear, and FindSpans trims them afterwards.
void QuadBlitter::FilterTurned(const Texture* texture, const Corner& tl, const Corner& tr, const Corner& bl,
                               Patch& patch) {
    const float e1x = tr.x - tl.x, e1y = tr.y - tl.y, e2x = bl.x - tl.x, e2y = bl.y - tl.y;
    const float det = e1x * e2y - e1y * e2x;
    patch = Patch{};
    // Edges that are parallel or nearly without length enclose no area, and dividing by det would
    // fail. The untouched patch is still kept, so the next draw finds it at once.
    if (std::fabs(det) < 1e-6f) return;
    const float brx = tr.x + e2x, bry = tr.y + e2y;
    patch.offsetX = FirstCovered(std::min({tl.x, tr.x, bl.x, brx}));
    patch.offsetY = FirstCovered(std::min({tl.y, tr.y, bl.y, bry}));
    patch.width = std::max(0, FirstCovered(std::max({tl.x, tr.x, bl.x, brx})) - patch.offsetX);
    patch.height = std::max(0, FirstCovered(std::max({tl.y, tr.y, bl.y, bry})) - patch.offsetY);
    patch.rgba.assign(static_cast<size_t>(patch.width) * patch.height * 4, 0);
    // Pixel centre → (s, t) in the quad: s along the top edge, t down the left one.
    const float ds_dx = e2y / det, ds_dy = -e2x / det, dt_dx = -e1y / det, dt_dy = e1x / det;
    const int tw = texture->width, th = texture->height;
    const float du_ds = tr.u - tl.u, du_dt = bl.u - tl.u, dv_ds = tr.v - tl.v, dv_dt = bl.v - tl.v;
    const uint8_t* tex = texture->rgba.data();
    for (int y = 0; y < patch.height; ++y) {
        const float cy = static_cast<float>(patch.offsetY + y) + 0.5f - tl.y;
        const float cx = static_cast<float>(patch.offsetX) + 0.5f - tl.x;
        // Each row starts from an exact position and only the steps along x are added up, so
        // rounding errors do not build up from row to row.
        float s = cx * ds_dx + cy * ds_dy, t = cx * dt_dx + cy * dt_dy;
        uint8_t* d = patch.rgba.data() + static_cast<size_t>(y) * patch.width * 4;
        for (int x = 0; x < patch.width; ++x, d += 4, s += ds_dx, t += dt_dx) {
            // Half-open in both directions, so a centre exactly on an edge belongs to the side
            // where s or t is 0.
            if (s < 0 || s >= 1 || t < 0 || t >= 1) continue;
            const float tu = (tl.u + du_ds * s + du_dt * t) * tw - 0.5f,
                        tv = (tl.v + dv_ds * s + dv_dt * t) * th - 0.5f;
            const float bu = std::floor(tu), bv = std::floor(tv);
            // The fraction is cut to 1/256 steps, not rounded, so there is no carry as in Filter;
            // even a value of 256 would simply give the second texel all the weight.
            const uint32_t fx = static_cast<uint32_t>((tu - bu) * 256.0f),
                           fy = static_cast<uint32_t>((tv - bv) * 256.0f);
            const int iu = static_cast<int>(bu), iv = static_cast<int>(bv);
            const int u0 = std::clamp(iu, 0, tw - 1) * 4, u1 = std::clamp(iu + 1, 0, tw - 1) * 4;
            const uint8_t* r0 = tex + static_cast<size_t>(std::clamp(iv, 0, th - 1)) * tw * 4;
            const uint8_t* r1 = tex + static_cast<size_t>(std::clamp(iv + 1, 0, th - 1)) * tw * 4;
            const uint32_t gx = 256 - fx, gy = 256 - fy;
            auto filter = [&](int k) {
                const uint32_t a = r0[u0 + k] * gx + r0[u1 + k] * fx, b = r1[u0 + k] * gx + r1[u1 + k] * fx;
                return (a * gy + b * fy + 32768) >> 16;
            };
            const uint32_t a = filter(3);
            if (a == 0) continue;
            d[0] = static_cast<uint8_t>(Div255(filter(0) * a));
            d[1] = static_cast<uint8_t>(Div255(filter(1) * a));
            d[2] = static_cast<uint8_t>(Div255(filter(2) * a));
            d[3] = static_cast<uint8_t>(a);
        }
    }
}

void QuadBlitter::EndFrame() {
    // Counted up first, so patches drawn in the frame that just ended now have lastUsed equal to
    // m_frame - 1.
    ++m_frame;
    size_t bytes = 0;
    for (auto it = m_kept.begin(); it != m_kept.end();) {
        if (m_frame - it->second.lastUsed > kKeepFrames) {
            it = m_kept.erase(it);
        } else {
            // Counts the pixels of the patches that survive; their spans are not included.
            bytes += it->second.rgba.size();
            ++it;
        }
    }
    // An animation that resizes many quads every frame must not hoard memory: keep this frame's only.
    if (bytes > kMaxKeptBytes)
        for (auto it = m_kept.begin(); it != m_kept.end();)
            it = it->second.lastUsed + 1 < m_frame ? m_kept.erase(it) : std::next(it);
}

} // namespace mew
