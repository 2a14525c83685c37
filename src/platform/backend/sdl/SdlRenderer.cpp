#include "platform/backend/sdl/SdlRenderer.h"

#include "platform/core/Log.h"
#include "platform/ui/CanvasDraw.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace mew {

static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex) &&
                  offsetof(DrawVertex, r) == offsetof(SDL_Vertex, color) &&
                  offsetof(DrawVertex, u) == offsetof(SDL_Vertex, tex_coord),
              "DrawVertex must keep SDL_Vertex's layout");

namespace {
// Ids written into Texture::backendHandle: unique across renderers, so a texture last drawn by
// another renderer (or a new texture at a freed one's address) is never mistaken for a cached one.
std::atomic<uint64_t> g_nextTextureId{1};
constexpr uint64_t kEvictAfterFrames = 600;
} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface, Vector2 screen)
    : m_renderer(renderer), m_surface(surface), m_screen(screen) {
    SDL_RendererInfo info;
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0)
        m_software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlRenderer::~SdlRenderer() {
    for (auto& [id, c] : m_textures)
        if (c.texture) SDL_DestroyTexture(c.texture);
}

Letterboxing Letterboxing::Fit(Vector2 screen, int w, int h) {
    Letterboxing l;
    if (screen.x <= 0 || screen.y <= 0 || w <= 0 || h <= 0) return l;
    l.scale = std::min(w / screen.x, h / screen.y);
    l.offsetX = std::floor((w - screen.x * l.scale) * 0.5f);
    l.offsetY = std::floor((h - screen.y * l.scale) * 0.5f);
    return l;
}

void SdlRenderer::Letterbox(float& ox, float& oy, float& scale) const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    Letterboxing l = Letterboxing::Fit(m_screen, w, h);
    ox = l.offsetX;
    oy = l.offsetY;
    scale = l.scale;
}

void SdlRenderer::RenderFrame(Engine&) {
    if (!m_everyFrame) {
        m_drawn = false;
        return;
    }
    DrawFrame();
    ++m_frame;
    if (m_frame % 120 == 0) EvictUnused();
}

SDL_Texture* SdlRenderer::Upload(Texture* t) {
    if (t->width <= 0 || t->height <= 0 || t->rgba.size() < static_cast<size_t>(t->width) * t->height * 4)
        return nullptr;
    uint64_t id = reinterpret_cast<uintptr_t>(t->backendHandle);
    auto it = id ? m_textures.find(id) : m_textures.end();
    if (it == m_textures.end() || it->second.owner != t) {
        id = g_nextTextureId++;
        t->backendHandle = reinterpret_cast<void*>(static_cast<uintptr_t>(id));
        Cached c;
        c.owner = t;
        c.texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, t->width,
                                      t->height);
        if (!c.texture) {
            Log::Error(std::string("Cannot create a texture for ") + t->name + ": " + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(c.texture, SDL_ScaleModeLinear);
        it = m_textures.emplace(id, c).first;
    }
    Cached& c = it->second;
    if (c.version != t->version) {
        SDL_UpdateTexture(c.texture, nullptr, t->rgba.data(), t->width * 4);
        c.version = t->version;
        t->backendVersion = t->version;
    }
    c.lastUsed = m_frame;
    return c.texture;
}

void SdlRenderer::EvictUnused() {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (m_frame - it->second.lastUsed > kEvictAfterFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
}

namespace {
// A triangle cut by four boundaries has at most seven corners.
struct ClipPolygon {
    std::array<SDL_Vertex, 8> v;
    int n = 0;
};

// The point of segment a→b at parameter t, everything interpolated.
SDL_Vertex Between(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
    auto mix = [t](float u, float w) { return u + (w - u) * t; };
    auto mixByte = [&](Uint8 u, Uint8 w) { return static_cast<Uint8>(std::lround(mix(u, w))); };
    SDL_Vertex r;
    r.position = {mix(a.position.x, b.position.x), mix(a.position.y, b.position.y)};
    r.color = {mixByte(a.color.r, b.color.r), mixByte(a.color.g, b.color.g), mixByte(a.color.b, b.color.b),
               mixByte(a.color.a, b.color.a)};
    r.tex_coord = {mix(a.tex_coord.x, b.tex_coord.x), mix(a.tex_coord.y, b.tex_coord.y)};
    return r;
}

// Sutherland–Hodgman: the part of `in` on the inner side of one boundary. `axis` 0 is x, 1 is y;
// `keepBelow` keeps coordinates up to `limit`, else from it.
void ClipAgainst(const ClipPolygon& in, ClipPolygon& out, int axis, float limit, bool keepBelow) {
    out.n = 0;
    auto coord = [axis](const SDL_Vertex& v) { return axis == 0 ? v.position.x : v.position.y; };
    auto inside = [&](const SDL_Vertex& v) { return keepBelow ? coord(v) <= limit : coord(v) >= limit; };
    for (int i = 0; i < in.n; ++i) {
        const SDL_Vertex& cur = in.v[static_cast<size_t>(i)];
        const SDL_Vertex& next = in.v[static_cast<size_t>((i + 1) % in.n)];
        const bool curIn = inside(cur), nextIn = inside(next);
        if (curIn && out.n < 8) out.v[static_cast<size_t>(out.n++)] = cur;
        if (curIn != nextIn && out.n < 8)
            out.v[static_cast<size_t>(out.n++)] = Between(cur, next, (limit - coord(cur)) / (coord(next) - coord(cur)));
    }
}

// Longest side of a triangle the software rasteriser is handed: its fixed-point edge setup overflows
// on large triangles of large textures (a turned sprite the size of the screen) and writes out of
// bounds, so bigger ones are split first.
constexpr float kMaxSoftwareEdge = 256.0f;

float SquaredLength(const SDL_Vertex& a, const SDL_Vertex& b) {
    const float dx = b.position.x - a.position.x, dy = b.position.y - a.position.y;
    return dx * dx + dy * dy;
}

bool TooLarge(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    const float limit = kMaxSoftwareEdge * kMaxSoftwareEdge;
    return SquaredLength(a, b) > limit || SquaredLength(b, c) > limit || SquaredLength(c, a) > limit;
}

// Halves the triangle across its longest side until every piece is small enough, then draws each.
void DrawSplit(SDL_Renderer* renderer, SDL_Texture* tex, const SDL_Vertex& a, const SDL_Vertex& b,
               const SDL_Vertex& c, int depth) {
    if (depth == 0 || !TooLarge(a, b, c)) {
        const SDL_Vertex v[3] = {a, b, c};
        SDL_RenderGeometry(renderer, tex, v, 3, nullptr, 0);
        return;
    }
    const float ab = SquaredLength(a, b), bc = SquaredLength(b, c), ca = SquaredLength(c, a);
    if (ab >= bc && ab >= ca) {
        const SDL_Vertex m = Between(a, b, 0.5f);
        DrawSplit(renderer, tex, a, m, c, depth - 1);
        DrawSplit(renderer, tex, m, b, c, depth - 1);
    } else if (bc >= ca) {
        const SDL_Vertex m = Between(b, c, 0.5f);
        DrawSplit(renderer, tex, a, b, m, depth - 1);
        DrawSplit(renderer, tex, a, m, c, depth - 1);
    } else {
        const SDL_Vertex m = Between(c, a, 0.5f);
        DrawSplit(renderer, tex, a, b, m, depth - 1);
        DrawSplit(renderer, tex, m, b, c, depth - 1);
    }
}
} // namespace

void SdlRenderer::DrawClippedTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c,
                                      SDL_Texture* tex, const float bounds[4]) {
    ClipPolygon poly, next;
    poly.v[0] = a;
    poly.v[1] = b;
    poly.v[2] = c;
    poly.n = 3;
    ClipAgainst(poly, next, 0, bounds[0], false);
    ClipAgainst(next, poly, 0, bounds[2], true);
    ClipAgainst(poly, next, 1, bounds[1], false);
    ClipAgainst(next, poly, 1, bounds[3], true);
    for (int k = 1; k + 1 < poly.n; ++k)
        DrawSplit(m_renderer, tex, poly.v[0], poly.v[static_cast<size_t>(k)], poly.v[static_cast<size_t>(k + 1)], 16);
}

void SdlRenderer::Draw(const DrawList& list) {
    float ox, oy, scale;
    Letterbox(ox, oy, scale);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, 18, 14, 24, 255); // letterbox bars
    SDL_RenderClear(m_renderer);
    const Color& bg = list.background;
    SDL_SetRenderDrawColor(m_renderer, ToByte(bg.r), ToByte(bg.g), ToByte(bg.b), 255);
    SDL_FRect screen{ox, oy, m_screen.x * scale, m_screen.y * scale};
    SDL_RenderFillRectF(m_renderer, &screen);

    // Screen pixels → output pixels.
    const auto& src = list.vertices();
    m_vertexScratch.resize(src.size() * sizeof(SDL_Vertex));
    auto* verts = reinterpret_cast<SDL_Vertex*>(m_vertexScratch.data());
    std::memcpy(verts, src.data(), src.size() * sizeof(SDL_Vertex));
    if (scale != 1 || ox != 0 || oy != 0)
        for (size_t i = 0; i < src.size(); ++i) {
            verts[i].position.x = src[i].x * scale + ox;
            verts[i].position.y = src[i].y * scale + oy;
        }
    SDL_Rect whole{static_cast<int>(ox), static_cast<int>(oy),
                   static_cast<int>(std::lround(m_screen.x * scale)),
                   static_cast<int>(std::lround(m_screen.y * scale))};
    const int* indices = list.indices().data();
    for (const DrawCommand& cmd : list.commands()) {
        if (cmd.indexCount == 0) continue;
        SDL_Rect area = whole;
        if (cmd.clipped) {
            if (cmd.clip.width <= 0 || cmd.clip.height <= 0) continue;
            SDL_Rect clip{static_cast<int>(std::floor(cmd.clip.x * scale + ox)),
                          static_cast<int>(std::floor(cmd.clip.y * scale + oy)),
                          static_cast<int>(std::ceil(cmd.clip.width * scale)),
                          static_cast<int>(std::ceil(cmd.clip.height * scale))};
            SDL_Rect inside;
            if (!SDL_IntersectRect(&clip, &whole, &inside)) continue;
            SDL_RenderSetClipRect(m_renderer, &inside);
            area = inside;
        } else {
            SDL_RenderSetClipRect(m_renderer, &whole);
        }
        SDL_Texture* tex = cmd.texture ? Upload(cmd.texture) : nullptr;
        if (cmd.texture && !tex) continue;
        if (!m_software) {
            SDL_RenderGeometry(m_renderer, tex, verts, static_cast<int>(src.size()), indices + cmd.firstIndex,
                               static_cast<int>(cmd.indexCount));
            continue;
        }
        // Software: blit the axis-aligned quads, rasterise the rest in runs.
        uint32_t runStart = cmd.firstIndex, end = cmd.firstIndex + cmd.indexCount;
        auto flush = [&](uint32_t upTo) {
            if (upTo > runStart)
                SDL_RenderGeometry(m_renderer, tex, verts, static_cast<int>(src.size()), indices + runStart,
                                   static_cast<int>(upTo - runStart));
        };
        const float bounds[4] = {static_cast<float>(area.x), static_cast<float>(area.y),
                                 static_cast<float>(area.x + area.w), static_cast<float>(area.y + area.h)};
        auto within = [&](const SDL_Vertex& v) {
            return v.position.x >= bounds[0] && v.position.x <= bounds[2] && v.position.y >= bounds[1] &&
                   v.position.y <= bounds[3];
        };
        for (uint32_t i = cmd.firstIndex; i < end;) {
            if (i + 6 <= end && CopyRect(verts, indices + i, tex, cmd.texture)) {
                flush(i);
                i += 6;
                runStart = i;
                continue;
            }
            const SDL_Vertex &a = verts[indices[i]], &b = verts[indices[i + 1]], &c = verts[indices[i + 2]];
            if (!within(a) || !within(b) || !within(c) || TooLarge(a, b, c)) {
                flush(i);
                DrawClippedTriangle(a, b, c, tex, bounds);
                runStart = i + 3;
            }
            i += 3;
        }
        flush(end);
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_RenderFlush(m_renderer);
}

void SdlRenderer::EnsureDrawn() {
    if (!m_drawn) DrawFrame();
}

void SdlRenderer::DrawFrame() {
    float ox, oy, scale;
    Letterbox(ox, oy, scale);
    m_list.pixelScale = scale;
    BuildFrameDrawList(m_list);
    Draw(m_list);
    m_drawn = true;
}

bool SdlRenderer::CopyRect(const SDL_Vertex* v, const int* idx, SDL_Texture* tex, const Texture* source) {
    int b = idx[0];
    // The quad pattern AddQuad writes: corners b…b+3 clockwise from the top-left.
    if (idx[1] != b + 1 || idx[2] != b + 2 || idx[3] != b || idx[4] != b + 2 || idx[5] != b + 3) return false;
    const SDL_Vertex &tl = v[b], &tr = v[b + 1], &br = v[b + 2], &bl = v[b + 3];
    if (tl.position.y != tr.position.y || tr.position.x != br.position.x || br.position.y != bl.position.y ||
        bl.position.x != tl.position.x)
        return false;
    if (tl.position.x > tr.position.x || tl.position.y > bl.position.y)
        return false; // mirrored by a transform
    const SDL_Color& c = tl.color;
    for (const SDL_Vertex* q : {&tr, &br, &bl})
        if (q->color.r != c.r || q->color.g != c.g || q->color.b != c.b || q->color.a != c.a) return false;
    SDL_FRect dst{tl.position.x, tl.position.y, tr.position.x - tl.position.x, bl.position.y - tl.position.y};
    if (!tex) {
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(m_renderer, &dst);
        return true;
    }
    if (tl.tex_coord.y != tr.tex_coord.y || tr.tex_coord.x != br.tex_coord.x ||
        br.tex_coord.y != bl.tex_coord.y || bl.tex_coord.x != tl.tex_coord.x)
        return false;
    float u0 = tl.tex_coord.x, u1 = tr.tex_coord.x, v0 = tl.tex_coord.y, v1 = bl.tex_coord.y;
    int flip = SDL_FLIP_NONE;
    if (u1 < u0) std::swap(u0, u1), flip |= SDL_FLIP_HORIZONTAL;
    if (v1 < v0) std::swap(v0, v1), flip |= SDL_FLIP_VERTICAL;
    float tw = static_cast<float>(source->width), th = static_cast<float>(source->height);
    SDL_Rect srcRect{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(v0 * th)), 0, 0};
    srcRect.w = static_cast<int>(std::lround(u1 * tw)) - srcRect.x;
    srcRect.h = static_cast<int>(std::lround(v1 * th)) - srcRect.y;
    if (srcRect.w <= 0 || srcRect.h <= 0) return true; // nothing to show
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    SDL_RenderCopyExF(m_renderer, tex, &srcRect, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    return true;
}

bool SdlRenderer::Screenshot(const std::string& path, std::string& error) {
    if (path.empty()) {
        error = "no path";
        return false;
    }
    // The frame as it stands now (also before the first frame was run).
    float ox, oy, scale;
    Letterbox(ox, oy, scale);
    if (m_surface) {
        EnsureDrawn();
        if (IMG_SavePNG(m_surface, path.c_str()) != 0) {
            error = std::string("cannot write ") + path + ": " + IMG_GetError();
            return false;
        }
        return true;
    }
    // A window: draw the frame again, then read the letterboxed screen back.
    m_list.pixelScale = scale;
    BuildFrameDrawList(m_list);
    Draw(m_list);
    SDL_Rect area{static_cast<int>(ox), static_cast<int>(oy),
                  static_cast<int>(std::lround(m_screen.x * scale)),
                  static_cast<int>(std::lround(m_screen.y * scale))};
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot) {
        error = SDL_GetError();
        return false;
    }
    bool ok = SDL_RenderReadPixels(m_renderer, &area, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
    if (!ok) error = std::string("cannot read the frame: ") + SDL_GetError();
    if (ok && IMG_SavePNG(shot, path.c_str()) != 0) {
        error = std::string("cannot write ") + path + ": " + IMG_GetError();
        ok = false;
    }
    SDL_FreeSurface(shot);
    return ok;
}

} // namespace mew
