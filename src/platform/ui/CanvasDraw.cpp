/*
 * Turns the UI trees of the active canvases into coloured quads and triangles in a draw list, in
 * painter's order. BuildFrameDrawList empties the list, adds the world, then the canvases from the
 * lowest to the highest sorting order, so the UI lies over the world. For each canvas a Walker
 * descends the tree depth first, carrying the group alpha down and holding mask clips around
 * subtrees. The drawing methods work out rectangles in a graphic's local space, and a Frame maps
 * them to the screen. Button tints pass through one static list that has to be emptied before each
 * walk.
 */
#include "platform/ui/CanvasDraw.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace mew {
namespace {

// Maps a graphic's local space (pivot at the origin, y up) to screen pixels.
struct Frame {
    // The screen position of the local origin, and the screen offsets of one local unit along x
    // and along y. Rotation, scale and mirroring are all contained in the two offsets.
    Vector2 o, ex, ey; // screen
    Vector2 operator()(float x, float y) const { return o + ex * x + ey * y; }
};

// A button's current tint, kept for the graphic it targets until the walk draws that graphic. The
// pointer is not owned, so an entry is only good for the walk that recorded it.
struct Tint {
    const Graphic* graphic;
    Color tint;
};

// Draws one canvas. Scale and height are read once at construction, so a Walker serves a single
// walk and must not outlive the list it refers to.
class Walker {
public:
    Walker(DrawList& list, const Canvas& canvas) : m_list(list), m_scale(canvas.scaleFactor()) {
        m_canvasHeight = canvas.size().y;
    }

    // Draws an object, then its children over it. Alpha is passed by value, so a group dims its
    // own subtree and leaves siblings alone. The root has no visited parent, which is why it alone
    // asks about the whole hierarchy.
    void Walk(SceneObject& o, float alpha, bool root) {
        // Children are only reached through active parents, so their own flag decides.
        if (root ? !o.activeInHierarchy() : !o.activeSelf()) return;
        if (!root && o.GetComponent<Canvas>()) return; // drawn in its own turn
        bool clips = false;
        // This pass finishes before anything is drawn, so a CanvasGroup, Button or mask affects
        // the graphics on its own object whatever the order of the components.
        for (const auto& c : o.components()) {
            if (!c->enabled()) continue;
            if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()))
                alpha *= g->alpha;
            else if (auto* b = dynamic_cast<const Button*>(c.get())) {
                if (b->targetGraphic) Tints().push_back({b->targetGraphic, b->CurrentTint()});
            } else if (dynamic_cast<const RectMask2D*>(c.get()))
                clips = true;
        }
        // Leaves before the clip is pushed; a return between PushClip and PopClip would leave the
        // clip on for everything drawn later.
        if (alpha <= 0.001f) return;
        RectTransform* rt = o.GetComponent<RectTransform>();
        if (clips && rt) {
            Rect r = rt->CanvasRect();
            // The top-left and bottom-right corners: canvas y runs up and screen y down, so the
            // rectangle's yMax becomes the smaller screen y and the clip's height comes out
            // positive.
            Vector2 a = ToScreen({r.x, r.yMax()}), b = ToScreen({r.xMax(), r.y});
            m_list.PushClip({a.x, a.y, b.x - a.x, b.y - a.y});
        }
        if (rt)
            for (const auto& c : o.components()) {
                if (!c->enabled()) continue;
                // A source on the canvas is finished here and is not drawn again as a Graphic. Its
                // points go straight through ToScreen, so they are in canvas units, not in the
                // object's local space.
                if (auto* qs = dynamic_cast<const QuadSource*>(c.get()); qs && qs->onCanvas()) {
                    // Sources colour their quads themselves (canvas-group alpha included).
                    m_list.quadScratch().clear();
                    qs->AppendQuads(m_list.quadScratch());
                    m_list.AddSourceQuads(m_list.quadScratch(), [this](Vector2 p) { return ToScreen(p); });
                    continue;
                }
                auto* g = dynamic_cast<const Graphic*>(c.get());
                if (!g) continue;
                Color color = g->color * TintOf(g);
                color.a *= alpha;
                if (color.a <= 0.001f) continue;
                Frame f = FrameOf(*rt);
                if (auto* img = dynamic_cast<const Image*>(g))
                    DrawImage(*img, *rt, f, color);
                else if (auto* raw = dynamic_cast<const RawImage*>(g))
                    DrawRaw(*raw, *rt, f, color);
                else if (auto* label = dynamic_cast<const Label*>(g))
                    DrawLabel(*label, *rt, f, color);
            }
        for (Transform* child : o.transform().children())
            Walk(child->gameObject(), alpha, false);
        // Tests the same condition as the push so that the two stay paired, and comes after the
        // children so that they are clipped too.
        if (clips && rt) m_list.PopClip();
    }

    // Shared by every Walker and kept between frames, so its storage is reused. Two walks must not
    // overlap, because they would mix their entries.
    static std::vector<Tint>& Tints() {
        static std::vector<Tint> tints;
        return tints;
    }

private:
    // Canvas units with y up become screen units with y down. With scale 2 and a canvas 1920 high,
    // (100, 1820) lies 100 below the top and gives (200, 200).
    Vector2 ToScreen(Vector2 p) const { return {p.x * m_scale, (m_canvasHeight - p.y) * m_scale}; }

    Color TintOf(const Graphic* g) const {
        // The first match wins if several buttons target the same graphic; a graphic without an
        // entry keeps its own colour.
        for (const Tint& t : Tints())
            if (t.graphic == g) return t.tint;
        return Color::White();
    }

    Frame FrameOf(const RectTransform& rt) const {
        // Maps the origin and the two unit points, then subtracts, which leaves the pure axis
        // directions. Only the origin takes the canvas height into account; the axes are offsets,
        // so they just have their y negated.
        Vector2 o = rt.LocalToCanvas({0, 0});
        Vector2 x = rt.LocalToCanvas({1, 0}) - o, y = rt.LocalToCanvas({0, 1}) - o;
        Vector2 so = ToScreen(o);
        return {so, Vector2{x.x, -x.y} * m_scale, Vector2{y.x, -y.y} * m_scale};
    }

    // A local rectangle with a texture rectangle (UVs 0…1 of the texture; v down).
    void Quad(Texture* tex, const Frame& f, Rect r, Rect uv, Color c) {
        // Corners run top-left, top-right, bottom-right, bottom-left, and the UVs below follow the
        // same order; changing one without the other turns or mirrors the picture.
        Vector2 pos[4] = {f(r.x, r.yMax()), f(r.xMax(), r.yMax()), f(r.xMax(), r.y), f(r.x, r.y)};
        Vector2 uvs[4] = {{uv.x, uv.y}, {uv.xMax(), uv.y}, {uv.xMax(), uv.yMax()}, {uv.x, uv.yMax()}};
        m_list.AddQuad(tex, pos, uvs, c);
    }

    static Rect SpriteUv(const Sprite& s) {
        float tw = static_cast<float>(s.texture->width), th = static_cast<float>(s.texture->height);
        return {s.rect.x / tw, s.rect.y / th, s.rect.width / tw, s.rect.height / th};
    }

    void DrawImage(const Image& img, const RectTransform& rt, const Frame& f, Color c) {
        Rect r = rt.rect();
        const Sprite* sp = img.sprite && img.sprite->texture ? img.sprite.get() : nullptr;
        Texture* tex = sp ? sp->texture.get() : nullptr;
        Rect uv = sp ? SpriteUv(*sp) : Rect{0, 0, 1, 1};
        if (img.preserveAspect && sp && sp->rect.width > 0 && sp->rect.height > 0 &&
            img.type != Image::Type::Sliced) {
            // Shrinks the rectangle to the sprite's shape and centres it. A square sprite in a 200
            // by 100 rectangle becomes 100 wide and moves 50 to the right. Filled images are
            // fitted first, so their fraction counts from the fitted rectangle.
            float aspect = static_cast<float>(sp->rect.width) / sp->rect.height;
            if (r.width / r.height > aspect) {
                float w = r.height * aspect;
                r.x += (r.width - w) * 0.5f;
                r.width = w;
            } else {
                float h = r.width / aspect;
                r.y += (r.height - h) * 0.5f;
                r.height = h;
            }
        }
        if (img.type == Image::Type::Sliced && sp &&
            (sp->borderL > 0 || sp->borderR > 0 || sp->borderT > 0 || sp->borderB > 0)) {
            DrawSliced(*sp, f, r, c);
            return;
        }
        if (img.type == Image::Type::Filled) {
            if (img.fillAmount <= 0) return;
            if (img.fillMethod == Image::FillMethod::Radial360) {
                DrawRadial(img, tex, f, r, uv, c);
                return;
            }
            // A fraction of the rectangle with y up. If only the bottom quarter shows (y 0, height
            // 0.25), the UVs start at 1 - 0.25 = 0.75 of the way down the sprite, so the picture
            // is cut and not squeezed.
            Rect fr = img.FilledFraction();
            Rect part{r.x + fr.x * r.width, r.y + fr.y * r.height, fr.width * r.width, fr.height * r.height};
            // A bordered sprite keeps its ends: the shown part is drawn nine-sliced instead of cut.
            if (sp && (sp->borderL > 0 || sp->borderR > 0 || sp->borderT > 0 || sp->borderB > 0)) {
                DrawSliced(*sp, f, part, c);
                return;
            }
            // v runs downwards in the texture while y runs upwards.
            Rect puv{uv.x + fr.x * uv.width, uv.y + (1 - fr.yMax()) * uv.height, fr.width * uv.width,
                     fr.height * uv.height};
            Quad(tex, f, part, puv, c);
            return;
        }
        Quad(tex, f, r, uv, c);
    }

    void DrawSliced(const Sprite& sp, const Frame& f, Rect r, Color c) {
        // Borders are sprite pixels at 100 pixels per canvas unit's reference; they shrink together
        // when the rectangle is smaller than both borders.
        float k = 100.0f / (sp.pixelsPerUnit > 0 ? sp.pixelsPerUnit : 100.0f);
        // The drawn border sizes. At 200 pixels per unit k is 0.5, so a 40-pixel border covers 20
        // canvas units; the UVs further down still use the full 40 pixels.
        float l = sp.borderL * k, rr = sp.borderR * k, b = sp.borderB * k, t = sp.borderT * k;
        // Two borders of 20 in a width of 30 are scaled by 0.75 to 15 each, which leaves no middle
        // column. The second test keeps the division away from zero.
        if (l + rr > r.width && l + rr > 0) {
            float s = r.width / (l + rr);
            l *= s, rr *= s;
        }
        if (b + t > r.height && b + t > 0) {
            float s = r.height / (b + t);
            b *= s, t *= s;
        }
        float xs[4] = {r.x, r.x + l, r.xMax() - rr, r.xMax()};
        float ys[4] = {r.y, r.y + b, r.yMax() - t, r.yMax()}; // upwards
        // The nine parts meet on whole screen pixels: at a fractional edge the rasterizer leaves a
        // visible seam between two parts (a hairline gap or a doubled edge).
        if (f.ex.y == 0 && f.ey.x == 0 && f.ex.x != 0 && f.ey.y != 0)
            for (int i = 0; i < 4; ++i) {
                // Rounds the edge on screen and converts it back to local units, so that the frame
                // lands it on the whole pixel again. With origin 0.3 and 2 pixels per unit, 10
                // maps to 20.3, is rounded to 20 and becomes 9.85. Rotated frames are left alone,
                // since their edges do not follow pixel rows.
                xs[i] = (std::round(f.o.x + f.ex.x * xs[i]) - f.o.x) / f.ex.x;
                ys[i] = (std::round(f.o.y + f.ey.y * ys[i]) - f.o.y) / f.ey.y;
            }
        float tw = static_cast<float>(sp.texture->width), th = static_cast<float>(sp.texture->height);
        float us[4] = {sp.rect.x / tw, (sp.rect.x + sp.borderL) / tw,
                       (sp.rect.x + sp.rect.width - sp.borderR) / tw, (sp.rect.x + sp.rect.width) / tw};
        float vs[4] = {(sp.rect.y + sp.rect.height) / th, (sp.rect.y + sp.rect.height - sp.borderB) / th,
                       (sp.rect.y + sp.borderT) / th, sp.rect.y / th}; // matching ys (bottom first)
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                // Absent borders, shrunken middles and parts that rounding has collapsed have no
                // area and are skipped.
                if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
                Rect part{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
                // vs falls as j rises, so the part's top edge is vs[j + 1] and the height is
                // positive.
                Rect puv{us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]};
                Quad(sp.texture.get(), f, part, puv, c);
            }
    }

    // A pie of fillAmount × 360° from the origin side, as a fan over the rectangle's outline.
    void DrawRadial(const Image& img, Texture* tex, const Frame& f, Rect r, Rect uv, Color c) {
        float amount = std::min(1.0f, img.fillAmount);
        // Start direction: 0 bottom, 1 right, 2 top, 3 left (angles counter-clockwise from +x).
        const float startDeg[4] = {270, 0, 90, 180};
        // The double remainder brings negative origins into range as well: -1 becomes 3, the left
        // side.
        float a0 = startDeg[((img.fillOrigin % 4) + 4) % 4] * kDeg2Rad;
        float sweep = amount * 2 * kPi * (img.fillClockwise ? -1.0f : 1.0f);
        Vector2 center{r.x + r.width / 2, r.y + r.height / 2};
        float hw = r.width / 2, hh = r.height / 2;
        // Where a ray from the centre at angle a leaves the rectangle: the nearer of the hits on a
        // vertical and a horizontal side. With half sizes 100 and 50, a ray at 45 degrees meets
        // the top first, 50 right and 50 up. The huge fallback stands for a side the ray runs
        // parallel to.
        auto boundary = [&](float a) {
            float cx = std::cos(a), cy = std::sin(a);
            float tx = std::fabs(cx) > 1e-6f ? hw / std::fabs(cx) : 1e30f;
            float ty = std::fabs(cy) > 1e-6f ? hh / std::fabs(cy) : 1e30f;
            float t = std::min(tx, ty);
            return Vector2{center.x + cx * t, center.y + cy * t};
        };
        auto uvOf = [&](Vector2 p) {
            float fx = r.width > 0 ? (p.x - r.x) / r.width : 0,
                  fy = r.height > 0 ? (p.y - r.y) / r.height : 0;
            return Vector2{uv.x + fx * uv.width, uv.y + (1 - fy) * uv.height};
        };
        uint32_t centerIndex = m_list.BeginVertices();
        m_list.AddVertex(f(center.x, center.y), uvOf(center), c);
        // Points at the start, every corner crossed, and the end.
        const float cornerAngles[4] = {std::atan2(hh, hw), std::atan2(hh, -hw), std::atan2(-hh, -hw),
                                       std::atan2(-hh, hw)};
        // Distance along the sweep with its outline point. At most six are used: the start, four
        // corners and the end.
        std::pair<float, Vector2> pts[8];
        int n = 0;
        pts[n++] = {0, boundary(a0)};
        for (float ca : cornerAngles) {
            // Offset of the corner from the start along the sweep's direction, in (0, |sweep|).
            float d = (ca - a0) * (sweep < 0 ? -1.0f : 1.0f);
            // fmod keeps the sign, so a negative rest gets one more turn. On a square,
            // counter-clockwise from the bottom (270), the top-right corner at 45 gives -225 and
            // then 135 degrees.
            d = std::fmod(d, 2 * kPi);
            if (d < 0) d += 2 * kPi;
            // Corners that coincide with the start or the end are dropped, as they would only add
            // triangles without area.
            if (d > 1e-5f && d < std::fabs(sweep) - 1e-5f)
                pts[n++] = {d,
                            {center.x + (ca == cornerAngles[0] || ca == cornerAngles[3] ? hw : -hw),
                             center.y + (ca == cornerAngles[0] || ca == cornerAngles[1] ? hh : -hh)}};
        }
        // The corners come in table order, which need not be sweep order: in that same example
        // their distances are 135, 225, 315 and 45. The start stays fixed at index 0.
        for (int i = 2; i < n; ++i) // at most four corners: insertion sort by distance along the sweep
            for (int j = i; j > 1 && pts[j].first < pts[j - 1].first; --j)
                std::swap(pts[j], pts[j - 1]);
        pts[n++] = {std::fabs(sweep), boundary(a0 + sweep)};
        uint32_t first = m_list.BeginVertices();
        for (int i = 0; i < n; ++i)
            m_list.AddVertex(f(pts[i].second.x, pts[i].second.y), uvOf(pts[i].second), c);
        for (int i = 0; i + 1 < n; ++i)
            m_list.AddTriangle(tex, centerIndex, first + i, first + i + 1);
    }

    void DrawRaw(const RawImage& raw, const RectTransform& rt, const Frame& f, Color c) {
        Rect r = rt.rect();
        RectInt tile;
        Texture* tex = raw.TileTexture(tile);
        // Without a usable texture or tile the whole rectangle is filled with the colour alone.
        if (!tex || tex->width <= 0 || tex->height <= 0 || tile.width <= 0 || tile.height <= 0) {
            Quad(nullptr, f, r, {0, 0, 1, 1}, c);
            return;
        }
        const Rect& uvr = raw.uvRect;
        if (uvr.width == 0 || uvr.height == 0 || r.width <= 0 || r.height <= 0) return;
        // Renderers clamp UVs, so repeating is done here: one quad per tile the UV rectangle crosses.
        float tw = static_cast<float>(tex->width), th = static_cast<float>(tex->height);
        // A negative width or height puts xMax or yMax below the start, so the edges are ordered
        // here and the mirroring is applied to each quad later.
        float u0 = std::min(uvr.x, uvr.xMax()), u1 = std::max(uvr.x, uvr.xMax());
        float v0 = std::min(uvr.y, uvr.yMax()), v1 = std::max(uvr.y, uvr.yMax());
        constexpr int kMaxTiles = 64; // per axis; beyond that the picture is noise anyway
        if (u1 - u0 > kMaxTiles) u1 = u0 + kMaxTiles;
        if (v1 - v0 > kMaxTiles) v1 = v0 + kMaxTiles;
        // Each whole UV step is one copy of the tile. For u from 0.5 to 2.5 over a width of 200,
        // the columns are 50, 100 and 50 wide, and the first shows only the right half of the
        // picture.
        for (float ty = std::floor(v0); ty < v1; ty += 1) {
            float a = std::max(v0, ty), b = std::min(v1, ty + 1);
            if (b - a <= 1e-6f) continue;
            for (float tx = std::floor(u0); tx < u1; tx += 1) {
                float ua = std::max(u0, tx), ub = std::min(u1, tx + 1);
                if (ub - ua <= 1e-6f) continue;
                // UV y runs upwards (0 = bottom of the picture), like the rectangle.
                Rect part{r.x + (ua - u0) / (u1 - u0) * r.width, r.y + (a - v0) / (v1 - v0) * r.height,
                          (ub - ua) / (u1 - u0) * r.width, (b - a) / (v1 - v0) * r.height};
                float fx0 = ua - tx, fx1 = ub - tx, fy0 = a - ty, fy1 = b - ty;
                Rect puv{(tile.x + fx0 * tile.width) / tw, (tile.y + (1 - fy1) * tile.height) / th,
                         (fx1 - fx0) * tile.width / tw, (fy1 - fy0) * tile.height / th};
                if (uvr.width < 0) { // a flipped rectangle mirrors the picture
                    puv.x += puv.width;
                    puv.width = -puv.width;
                }
                if (uvr.height < 0) {
                    puv.y += puv.height;
                    puv.height = -puv.height;
                }
                Quad(tex, f, part, puv, c);
            }
        }
    }

    void DrawLabel(const Label& label, const RectTransform& rt, const Frame& f, Color c) {
        if (label.text().empty()) return;
        const RichTextLayout& layout = label.Layout();
        Rect r = rt.rect();
        Font* font = Font::Current();
        // Layout y runs down from the top edge.
        auto local = [&](float x, float y) { return Vector2{r.x + x, r.yMax() - y}; };
        // Pixels per canvas unit on screen, ignoring the object's own scale (tweens rescale the quads).
        float px = m_scale * m_list.pixelScale;
        // A negative limit shows everything. Icons and glyphs are compared by the same character
        // number, so a text revealed bit by bit shows both in reading order.
        const int shown = label.maxVisibleCharacters < 0 ? layout.characters : label.maxVisibleCharacters;
        for (const RichIcon& icon : layout.icons) {
            if (icon.character >= shown) continue;
            if (!icon.sprite || !icon.sprite->texture) continue;
            // The layout gives the top-left corner, while a Rect starts at its bottom, hence the
            // height subtracted below. Icons keep their own colours and take only the label's
            // alpha.
            Vector2 tl = local(icon.rect.x, icon.rect.y);
            Quad(icon.sprite->texture.get(), f,
                 {tl.x, tl.y - icon.rect.height, icon.rect.width, icon.rect.height}, SpriteUv(*icon.sprite),
                 Color::White().WithAlpha(c.a));
        }
        if (!font) return;
        auto drawGlyphs = [&](Vector2 offset, const Color* override) {
            for (const RichGlyph& g : layout.glyphs) {
                if (g.character >= shown) continue;
                int pixelSize = std::max(1, static_cast<int>(std::lround(g.size * px)));
                const GlyphImage& gi = font->Glyph(g.c, g.bold, pixelSize);
                if (!gi.texture || gi.pixelSize <= 0) continue;
                // Dividing by the glyph's real pixel size cancels the rounding. Size 10 at 1.25
                // pixels per unit asks for 13 pixels, and k = 10/13 still yields 10 canvas units.
                float k = g.size / gi.pixelSize; // glyph pixels → canvas units
                Vector2 tl = local(g.x + gi.left * k + offset.x, g.baseline - gi.top * k + offset.y);
                Rect quad{tl.x, tl.y - gi.rect.height * k, gi.rect.width * k, gi.rect.height * k};
                float tw = static_cast<float>(gi.texture->width), th = static_cast<float>(gi.texture->height);
                Rect uv{gi.rect.x / tw, gi.rect.y / th, gi.rect.width / tw, gi.rect.height / th};
                // An outline's own alpha is multiplied by the label's, so both fade together.
                Color gc = override ? override->WithAlpha(override->a * c.a) : GlyphColor(g, c);
                Quad(gi.texture, f, quad, uv, gc);
            }
        };
        // The outline is eight shifted copies of the text. The 0.7 on the diagonals makes their
        // distance about 0.99 of the width, nearly equal to the straight ones.
        if (label.outlineWidth > 0 && label.outlineColor.a > 0) {
            float w = label.outlineWidth;
            const Vector2 offsets[8] = {{-w, 0},
                                        {w, 0},
                                        {0, -w},
                                        {0, w},
                                        {-w * 0.7f, -w * 0.7f},
                                        {w * 0.7f, -w * 0.7f},
                                        {-w * 0.7f, w * 0.7f},
                                        {w * 0.7f, w * 0.7f}};
            for (const Vector2& o : offsets)
                drawGlyphs(o, &label.outlineColor);
        }
        // The face comes last so that it covers the outline copies.
        drawGlyphs({0, 0}, nullptr);
    }

    DrawList& m_list;
    float m_scale;
    float m_canvasHeight;
};

} // namespace

void CanvasDraw::AddCanvas(DrawList& list, Canvas& canvas) {
    // Drops the previous walk's graphic pointers, which may no longer be valid, before new buttons
    // are recorded.
    Walker::Tints().clear();
    Walker w(list, canvas);
    w.Walk(canvas.gameObject(), 1.0f, true);
}

void CanvasDraw::AddCanvases(DrawList& list) {
    // Sorting orders may change after a canvas was enabled; a kept buffer avoids a per-frame allocation.
    static std::vector<Canvas*> order;
    // The sort works on a copy, because All() hands out a shared list that must not be reordered
    // here.
    order.assign(Canvas::All().begin(), Canvas::All().end());
    // Insertion sort: stable, in place (stable_sort would take a buffer every frame), and there are
    // only a few canvases.
    for (size_t i = 1; i < order.size(); ++i)
        for (size_t j = i; j > 0 && order[j]->sortingOrder < order[j - 1]->sortingOrder; --j)
            std::swap(order[j], order[j - 1]);
    for (Canvas* c : order)
        if (c->isActiveAndEnabled()) AddCanvas(list, *c);
}

void BuildFrameDrawList(DrawList& list) {
    list.Clear();
    list.AddWorld();
    CanvasDraw::AddCanvases(list);
}

} // namespace mew
