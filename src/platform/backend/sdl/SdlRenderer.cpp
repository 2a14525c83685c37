#include "platform/backend/sdl/SdlRenderer.h"

#include "platform/core/Log.h"
#include "platform/ui/CanvasDraw.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace mew {

// Draw copies the list's vertices in one memcpy and reads them back as SDL_Vertex, so a shifted
// colour or texture coordinate has to stop the build here.
static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex) &&
                  offsetof(DrawVertex, r) == offsetof(SDL_Vertex, color) &&
                  offsetof(DrawVertex, u) == offsetof(SDL_Vertex, tex_coord),
              "DrawVertex must keep SDL_Vertex's layout");

namespace {
// Ids written into Texture::backendHandle: unique across renderers, so a texture last drawn by
// another renderer (or a new texture at a freed one's address) is never mistaken for a cached one.
std::atomic<uint64_t> g_nextTextureId{1};
constexpr uint64_t kEvictAfterFrames = 600;

// The four corners of a quad as AddQuad writes it: vertices b…b+3 clockwise from the top-left, drawn
// as the triangles (b, b+1, b+2) and (b, b+2, b+3).
struct QuadCorners {
    const SDL_Vertex &tl, &tr, &br, &bl;
};
bool IsQuadPattern(const int* idx) {
    const int b = idx[0];
    return idx[1] == b + 1 && idx[2] == b + 2 && idx[3] == b && idx[4] == b + 2 && idx[5] == b + 3;
}
QuadCorners CornersOf(const SDL_Vertex* v, const int* idx) {
    return {v[idx[0]], v[idx[0] + 1], v[idx[0] + 2], v[idx[0] + 3]};
}
// One tint for the whole quad: the blit paths take a single colour.
bool OneColor(const QuadCorners& q) {
    const SDL_Color& c = q.tl.color;
    for (const SDL_Vertex* p : {&q.tr, &q.br, &q.bl})
        if (p->color.r != c.r || p->color.g != c.g || p->color.b != c.b || p->color.a != c.a) return false;
    return true;
}
// An upright rectangle on screen, not mirrored by a transform.
bool UprightOnScreen(const QuadCorners& q) {
    return q.tl.position.y == q.tr.position.y && q.tr.position.x == q.br.position.x &&
           q.br.position.y == q.bl.position.y && q.bl.position.x == q.tl.position.x &&
           q.tl.position.x <= q.tr.position.x && q.tl.position.y <= q.bl.position.y;
}
// The texture's rectangle along the same axes (flips allowed).
bool UprightInTexture(const QuadCorners& q) {
    return q.tl.tex_coord.y == q.tr.tex_coord.y && q.tr.tex_coord.x == q.br.tex_coord.x &&
           q.br.tex_coord.y == q.bl.tex_coord.y && q.bl.tex_coord.x == q.tl.tex_coord.x;
}
} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface, Vector2 screen)
    : m_renderer(renderer), m_surface(surface), m_screen(screen) {
    // When the query fails m_software stays false and the renderer is treated as accelerated:
    // commands go to SDL whole and pixels are released after upload.
    SDL_RendererInfo info;
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0)
        m_software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlRenderer::~SdlRenderer() {
    // This has to happen while the SDL renderer still exists, since destroying a renderer also
    // frees its textures.
    for (auto& [id, c] : m_textures)
        if (c.texture) SDL_DestroyTexture(c.texture);
}

// The smaller of the two ratios wins, so the screen fits both ways. A 100×200 screen in a 300×400
// output has ratios 3 and 2: the scale is 2, the picture 200×400, and offsetX is 50 with offsetY
// 0. A zero or negative size gives scale 1 and no offset, which keeps ToScreen from dividing by
// zero.
Letterboxing Letterboxing::Fit(Vector2 screen, int w, int h) {
    Letterboxing l;
    if (screen.x <= 0 || screen.y <= 0 || w <= 0 || h <= 0) return l;
    l.scale = std::min(w / screen.x, h / screen.y);
    // Whole-pixel offsets keep the screen's top-left corner on a pixel edge; an odd spare pixel
    // goes to the right or bottom bar.
    l.offsetX = std::floor((w - screen.x * l.scale) * 0.5f);
    l.offsetY = std::floor((h - screen.y * l.scale) * 0.5f);
    return l;
}

// A 1000×2000 screen with 1500×1000 usable has ratios 1.5 and 0.5, so the window becomes 500×1000.
// Sizes that are not positive come back unchanged. Rounding down keeps the result within the
// usable area.
void Letterboxing::FitWindow(int w, int h, int usableW, int usableH, int& outW, int& outH) {
    outW = w, outH = h;
    if (w <= 0 || h <= 0 || usableW <= 0 || usableH <= 0 || (w <= usableW && h <= usableH)) return;
    const double scale = std::min(static_cast<double>(usableW) / w, static_cast<double>(usableH) / h);
    outW = std::max(1, static_cast<int>(std::floor(w * scale)));
    outH = std::max(1, static_cast<int>(std::floor(h * scale)));
}

// The output size is asked for on each call, so a resized window is picked up without any notice.
// If SDL cannot tell the size, w and h stay 0 and Fit falls back to scale 1.
void SdlRenderer::Letterbox(float& ox, float& oy, float& scale) const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    Letterboxing l = Letterboxing::Fit(m_screen, w, h);
    ox = l.offsetX;
    oy = l.offsetY;
    scale = l.scale;
}

void SdlRenderer::RenderFrame(Engine&) {
    ReleaseDestroyed();
    if (!m_everyFrame) {
        m_drawn = false;
        return;
    }
    DrawFrame();
    ++m_frame;
    if (m_frame % 120 == 0) EvictUnused();
}

// Returns the SDL texture holding the current version of t, or null when t has no size, its pixels
// cannot be had or SDL cannot create the texture. The handle stores a number, not a pointer: an id
// whose entry was evicted, or which belongs to another renderer, just misses the lookup and gets a
// new entry.
SDL_Texture* SdlRenderer::Upload(Texture* t) {
    if (t->width <= 0 || t->height <= 0) return nullptr;
    uint64_t id = reinterpret_cast<uintptr_t>(t->backendHandle);
    // Ids start at 1, so 0 means that the texture has no entry yet.
    auto it = id ? m_textures.find(id) : m_textures.end();
    // Pixels are needed only when something will be uploaded. Asking for them regardless would
    // bring back, on the next frame, what ReleasePixels dropped below.
    const bool current = it != m_textures.end() && it->second.owner == t && it->second.version == t->version;
    if (!current && !t->EnsurePixels()) return nullptr;
    // When the entry belongs to another Texture, this one takes a new id and the old entry stays
    // for its owner until it is evicted.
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
    // A new version overwrites the existing SDL texture in full, so a texture's width and height
    // must stay as they were when its entry was made. Rows are read as tightly packed, four bytes
    // a pixel.
    if (c.version != t->version) {
        SDL_UpdateTexture(c.texture, nullptr, t->rgba.data(), t->width * 4);
        c.version = t->version;
        t->backendVersion = t->version;
        // The GPU keeps its copy; pages that can be read again need not stay in memory twice (the
        // software renderer's own blitter reads them every frame, so they stay there).
        if (!m_software) t->ReleasePixels();
    }
    c.lastUsed = m_frame;
    return c.texture;
}

void SdlRenderer::ReleaseDestroyed() {
    // Another renderer's handles are not ours (ids are unique): it keeps those until it evicts them.
    for (const Texture::Released& r : Texture::TakeReleased()) {
        auto it = m_textures.find(reinterpret_cast<uintptr_t>(r.handle));
        if (it == m_textures.end() || it->second.owner != r.texture) continue;
        SDL_DestroyTexture(it->second.texture);
        m_textures.erase(it);
    }
}

// The Texture keeps its outdated id. Its next Upload finds no entry, calls EnsurePixels to have
// the pixels back and creates the SDL texture again under a new id.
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

// One Draw's geometry in output pixels: the list's vertices moved through the letterbox, and where
// the screen lies on the output.
struct SdlRenderer::Output {
    const SDL_Vertex* verts;
    int vertexCount;
    const int* indices;
    SDL_Rect whole;
    float ox, oy, scale;
};

void SdlRenderer::Draw(const DrawList& list) {
    float ox, oy, scale;
    Letterbox(ox, oy, scale);
    ClearToBackground(list.background, ox, oy, scale);
    const Output out = ToOutput(list, ox, oy, scale);
    // Headless frames in memory are drawn by our own blitter wherever it can (SDL's software scaling
    // with blending is many times slower); the clear above must land first.
    const bool direct = m_software && m_surface && m_surface->format->format == SDL_PIXELFORMAT_RGBA32;
    if (direct) {
        SDL_RenderFlush(m_renderer);
        m_frameTarget = {static_cast<uint8_t*>(m_surface->pixels), m_surface->w, m_surface->h,
                         m_surface->pitch};
    }
    bool sdlQueued = false;
    for (const DrawCommand& cmd : list.commands()) {
        if (cmd.indexCount == 0) continue;
        // The blitter reads pixels itself; pages made on first need load here.
        if (direct && cmd.texture && !cmd.texture->EnsurePixels()) continue;
        SDL_Rect clip;
        if (!ApplyClip(cmd, out, clip)) continue;
        if (direct) {
            BlitCommand(cmd, out, clip, sdlQueued);
            continue;
        }
        SDL_Texture* tex = cmd.texture ? Upload(cmd.texture) : nullptr;
        if (cmd.texture && !tex) continue;
        if (m_software)
            CopyCommand(cmd, out, tex);
        else
            RenderRange(tex, out, cmd.firstIndex, cmd.firstIndex + cmd.indexCount);
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_RenderFlush(m_renderer);
    if (direct) m_blitter.EndFrame();
}

void SdlRenderer::ClearToBackground(const Color& bg, float ox, float oy, float scale) {
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_FRect screen{ox, oy, m_screen.x * scale, m_screen.y * scale};
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    if (screen.x <= 0 && screen.y <= 0 && screen.x + screen.w >= static_cast<float>(w) &&
        screen.y + screen.h >= static_cast<float>(h)) {
        // No bars: the clear alone paints the background. A software GL (the browser's on machines
        // without a GPU) pays for every pixel of a full-screen fill on top of the clear.
        SDL_SetRenderDrawColor(m_renderer, ToByte(bg.r), ToByte(bg.g), ToByte(bg.b), 255);
        SDL_RenderClear(m_renderer);
    } else {
        SDL_SetRenderDrawColor(m_renderer, 18, 14, 24, 255); // letterbox bars
        SDL_RenderClear(m_renderer);
        SDL_SetRenderDrawColor(m_renderer, ToByte(bg.r), ToByte(bg.g), ToByte(bg.b), 255);
        SDL_RenderFillRectF(m_renderer, &screen);
    }
    // Untextured geometry blends with the draw blend mode: a dimming backdrop must blend, as it does
    // in the headless frame.
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

// Screen pixels → output pixels.
SdlRenderer::Output SdlRenderer::ToOutput(const DrawList& list, float ox, float oy, float scale) {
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
    return {verts, static_cast<int>(src.size()), list.indices().data(), whole, ox, oy, scale};
}

// Sets the command's clip (its own rectangle within the screen's, else the screen's) and gives it;
// false when nothing of the command can show.
bool SdlRenderer::ApplyClip(const DrawCommand& cmd, const Output& out, SDL_Rect& inForce) {
    if (!cmd.clipped) {
        SDL_RenderSetClipRect(m_renderer, &out.whole);
        inForce = out.whole;
        return true;
    }
    if (cmd.clip.width <= 0 || cmd.clip.height <= 0) return false;
    SDL_Rect clip{static_cast<int>(std::floor(cmd.clip.x * out.scale + out.ox)),
                  static_cast<int>(std::floor(cmd.clip.y * out.scale + out.oy)),
                  static_cast<int>(std::ceil(cmd.clip.width * out.scale)),
                  static_cast<int>(std::ceil(cmd.clip.height * out.scale))};
    if (!SDL_IntersectRect(&clip, &out.whole, &inForce)) return false;
    SDL_RenderSetClipRect(m_renderer, &inForce);
    return true;
}

// SDL's triangles for the indices [from, to).
void SdlRenderer::RenderRange(SDL_Texture* tex, const Output& out, uint32_t from, uint32_t to) {
    if (to > from)
        SDL_RenderGeometry(m_renderer, tex, out.verts, out.vertexCount, out.indices + from,
                           static_cast<int>(to - from));
}

// Axis-aligned and turned quads go straight into the frame; SDL draws only the rest, so its queue is
// flushed whenever the two take turns, keeping the draw order.
void SdlRenderer::BlitCommand(const DrawCommand& cmd, const Output& out, const SDL_Rect& clip,
                              bool& sdlQueued) {
    uint32_t runStart = cmd.firstIndex, end = cmd.firstIndex + cmd.indexCount;
    SDL_Texture* tex = nullptr;
    auto flush = [&](uint32_t upTo) {
        if (upTo <= runStart) return;
        if (cmd.texture && !tex && !(tex = Upload(cmd.texture))) return;
        RenderRange(tex, out, runStart, upTo);
        sdlQueued = true;
    };
    for (uint32_t i = cmd.firstIndex; i < end;) {
        const bool aligned = i + 6 <= end && IsAlignedQuad(out.verts, out.indices + i);
        if (aligned || (cmd.texture && i + 6 <= end && IsParallelogram(out.verts, out.indices + i))) {
            flush(i);
            if (sdlQueued) SDL_RenderFlush(m_renderer), sdlQueued = false;
            BlitQuadAt(out.verts, out.indices + i, cmd.texture, clip, aligned);
            i += 6;
            runStart = i;
        } else {
            i += 3;
        }
    }
    flush(end);
}

// Software: blits the axis-aligned quads, rasterises the rest in runs.
void SdlRenderer::CopyCommand(const DrawCommand& cmd, const Output& out, SDL_Texture* tex) {
    uint32_t runStart = cmd.firstIndex, end = cmd.firstIndex + cmd.indexCount;
    for (uint32_t i = cmd.firstIndex; i < end;) {
        if (i + 6 <= end && CopyRect(out.verts, out.indices + i, tex, cmd.texture)) {
            RenderRange(tex, out, runStart, i);
            i += 6;
            runStart = i;
        } else {
            i += 3;
        }
    }
    RenderRange(tex, out, runStart, end);
}

// m_drawn starts out false, so a frame is drawn here even before the first RenderFrame. Later only
// a RenderFrame that skipped drawing clears it.
void SdlRenderer::EnsureDrawn() {
    if (!m_drawn) DrawFrame();
}

void SdlRenderer::DrawFrame() {
    float ox, oy, scale;
    Letterbox(ox, oy, scale);
    // The scale travels on the list, so it has to be set before the list is built.
    m_list.pixelScale = scale;
    BuildFrameDrawList(m_list);
    Draw(m_list);
    m_drawn = true;
}

bool SdlRenderer::IsAlignedQuad(const SDL_Vertex* v, const int* idx) {
    if (!IsQuadPattern(idx)) return false;
    const QuadCorners q = CornersOf(v, idx);
    return UprightOnScreen(q) && OneColor(q) && UprightInTexture(q);
}

bool SdlRenderer::IsParallelogram(const SDL_Vertex* v, const int* idx) {
    if (!IsQuadPattern(idx)) return false;
    const QuadCorners q = CornersOf(v, idx);
    if (!OneColor(q)) return false;
    auto near = [](float a, float b) { return std::fabs(a - b) < 1e-3f; };
    return near(q.tl.position.x + q.br.position.x, q.tr.position.x + q.bl.position.x) &&
           near(q.tl.position.y + q.br.position.y, q.tr.position.y + q.bl.position.y) &&
           near(q.tl.tex_coord.x + q.br.tex_coord.x, q.tr.tex_coord.x + q.bl.tex_coord.x) &&
           near(q.tl.tex_coord.y + q.br.tex_coord.y, q.tr.tex_coord.y + q.bl.tex_coord.y);
}

// Expects indices that passed IsAlignedQuad or, for a turned quad, IsParallelogram: it reads only
// the first index and takes the next three vertices as the other corners. The clip changes from
// position and size to two edges, so x 10 with width 20 becomes 10 and 30.
void SdlRenderer::BlitQuadAt(const SDL_Vertex* v, const int* idx, const Texture* source, const SDL_Rect& clip,
                             bool aligned) {
    const SDL_Vertex &tl = v[idx[0]], &tr = v[idx[0] + 1], &br = v[idx[0] + 2], &bl = v[idx[0] + 3];
    BlitQuad q;
    q.x0 = tl.position.x, q.y0 = tl.position.y, q.x1 = br.position.x, q.y1 = br.position.y;
    q.u0 = tl.tex_coord.x, q.v0 = tl.tex_coord.y, q.u1 = br.tex_coord.x, q.v1 = br.tex_coord.y;
    q.r = tl.color.r, q.g = tl.color.g, q.b = tl.color.b, q.a = tl.color.a;
    q.clipX0 = clip.x, q.clipY0 = clip.y, q.clipX1 = clip.x + clip.w, q.clipY1 = clip.y + clip.h;
    if (aligned) {
        m_blitter.Draw(m_frameTarget, source, q);
        return;
    }
    auto corner = [](const SDL_Vertex& p) {
        return QuadBlitter::Corner{p.position.x, p.position.y, p.tex_coord.x, p.tex_coord.y};
    };
    // The bottom-right corner is not passed as one, since it follows from the others as tr + bl -
    // tl.
    m_blitter.DrawTurned(m_frameTarget, source, corner(tl), corner(tr), corner(bl), q);
}

bool SdlRenderer::CopyRect(const SDL_Vertex* v, const int* idx, SDL_Texture* tex, const Texture* source) {
    if (!IsQuadPattern(idx)) return false;
    const QuadCorners q = CornersOf(v, idx);
    if (!UprightOnScreen(q) || !OneColor(q)) return false;
    const SDL_Vertex &tl = q.tl, &tr = q.tr, &bl = q.bl;
    const SDL_Color& c = tl.color;
    SDL_FRect dst{tl.position.x, tl.position.y, tr.position.x - tl.position.x, bl.position.y - tl.position.y};
    if (!tex) {
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(m_renderer, &dst);
        return true;
    }
    if (!UprightInTexture(q)) return false;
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

namespace {
// An SDL stream that appends what is written to a string, so a PNG can be encoded in memory.
size_t PngStreamWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* out = static_cast<std::string*>(rw->hidden.unknown.data1);
    out->append(static_cast<const char*>(data), size * count);
    return count;
}

bool EncodeSurfacePng(SDL_Surface* surface, std::string& png, std::string& error) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        error = SDL_GetError();
        return false;
    }
    png.clear();
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = [](SDL_RWops*) -> Sint64 { return -1; };
    rw->seek = [](SDL_RWops* r, Sint64, int) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(r->hidden.unknown.data1)->size());
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = PngStreamWrite;
    rw->close = [](SDL_RWops* r) {
        SDL_FreeRW(r);
        return 0;
    };
    rw->hidden.unknown.data1 = &png;
    if (IMG_SavePNG_RW(surface, rw, 1) != 0) {
        error = std::string("cannot encode the frame: ") + IMG_GetError();
        return false;
    }
    return true;
}
} // namespace

bool SdlRenderer::EncodePng(std::string& png, std::string& error) {
    // The frame as it stands now (also before the first frame was run).
    float ox, oy, scale;
    Letterbox(ox, oy, scale);
    if (m_surface) {
        EnsureDrawn();
        return EncodeSurfacePng(m_surface, png, error);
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
    ok = ok && EncodeSurfacePng(shot, png, error);
    SDL_FreeSurface(shot);
    return ok;
}

} // namespace mew
