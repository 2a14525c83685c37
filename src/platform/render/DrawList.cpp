/*
 * Builds a frame as vertices, indices and commands, each command covering one unbroken run of
 * indices. Quads and triangles go through CommandFor, which extends the last command or opens a
 * new one, so the order of calls decides both what covers what and how many draw calls result.
 * AddWorld collects drawables from the active and persistent scenes, sorts them together and
 * projects them through the main camera while bodies hold their drawn poses.
 */
#include "platform/render/DrawList.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace mew {

void DrawList::Clear() {
    m_vertices.clear();
    m_indices.clear();
    m_commands.clear();
    m_clipStack.clear();
    background = Color::Black();
}

// Only the last command may grow; joining an earlier one would change what covers what. The
// returned reference lasts until the next command is pushed, so callers use it at once.
DrawCommand& DrawList::CommandFor(Texture* texture) {
    bool clipped = !m_clipStack.empty();
    RectInt clip = clipped ? m_clipStack.back() : RectInt{};
    if (!m_commands.empty()) {
        DrawCommand& last = m_commands.back();
        if (last.texture == texture && last.clipped == clipped && (!clipped || last.clip == clip))
            return last;
    }
    DrawCommand c;
    c.texture = texture;
    c.clipped = clipped;
    c.clip = clip;
    // Taken before the caller appends, so AddTriangle and AddQuad must ask for the command before
    // pushing their indices.
    c.firstIndex = static_cast<uint32_t>(m_indices.size());
    m_commands.push_back(c);
    return m_commands.back();
}

void DrawList::AddVertex(Vector2 p, Vector2 uv, Color c) {
    m_vertices.push_back({p.x, p.y, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a), uv.x, uv.y});
}

void DrawList::AddTriangle(Texture* texture, uint32_t a, uint32_t b, uint32_t c) {
    DrawCommand& cmd = CommandFor(texture);
    // Stored as given with no base added, so a, b and c must already count from the start of
    // m_vertices; a caller adds what BeginVertices returned.
    m_indices.push_back(static_cast<int>(a));
    m_indices.push_back(static_cast<int>(b));
    m_indices.push_back(static_cast<int>(c));
    cmd.indexCount += 3;
}

void DrawList::AddQuad(Texture* texture, const Vector2 pos[4], const Vector2 uv[4], Color color) {
    if (color.a <= 0) return;
    uint32_t base = BeginVertices();
    for (int i = 0; i < 4; ++i)
        AddVertex(pos[i], uv[i], color);
    DrawCommand& cmd = CommandFor(texture);
    // With base 8 this gives 8, 9, 10 and 8, 10, 11: two triangles sharing a diagonal.
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int k : order)
        m_indices.push_back(static_cast<int>(base) + k);
    cmd.indexCount += 6;
}

void DrawList::PushClip(Rect r) {
    // Rounded outwards so partly covered pixels stay visible: x 10.4 with width 5.2 becomes 10 to
    // 16.
    RectInt ri{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)), 0, 0};
    ri.width = static_cast<int>(std::ceil(r.xMax())) - ri.x;
    ri.height = static_cast<int>(std::ceil(r.yMax())) - ri.y;
    if (!m_clipStack.empty()) {
        const RectInt& o = m_clipStack.back();
        int x0 = std::max(o.x, ri.x), y0 = std::max(o.y, ri.y);
        int x1 = std::min(o.x + o.width, ri.x + ri.width), y1 = std::min(o.y + o.height, ri.y + ri.height);
        // Rectangles that do not meet give size 0, not a negative one: spans 0 to 10 and 20 to 30
        // give x0 20, x1 10, width 0. The result is still pushed, so each PushClip keeps its
        // PopClip.
        ri = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    m_clipStack.push_back(ri);
}

void DrawList::PopClip() {
    if (!m_clipStack.empty()) m_clipStack.pop_back();
}

namespace {
// World units → screen pixels as the main camera sees them.
struct WorldView {
    Rect view;
    Vector2 screen;
    // A screen 1080 pixels high with orthographicSize 5 gives 108. It is computed from screen,
    // which must stay declared before it.
    float ppu; // screen pixels per world unit
    explicit WorldView(const Camera& cam)
        : view(cam.VisibleWorldRect()), screen(cam.screenSize()), ppu(screen.y / (2 * cam.orthographicSize)) {
    }
    Vector2 ToScreen(Vector3 w) const { return {(w.x - view.x) * ppu, screen.y - (w.y - view.y) * ppu}; }
};

// Bodies are read at their drawn poses, between their last two fixed steps.
struct DrawnPoses {
    PhysicsWorld& physics;
    explicit DrawnPoses(PhysicsWorld& p) : physics(p) { physics.BeginInterpolatedDraw(); }
    ~DrawnPoses() { physics.EndInterpolatedDraw(); }
};

// A sprite's quad, unless it lies wholly outside the view.
void AddWorldSprite(DrawList& list, const SpriteRenderer& sr, const WorldView& v) {
    const Sprite& sp = *sr.sprite;
    if (!sp.texture || sp.texture->width <= 0 || sp.texture->height <= 0) return;
    Vector2 size = sr.DrawSize();
    float x0 = -sp.pivot.x * size.x, y0 = -sp.pivot.y * size.y;
    const Transform& t = sr.transform();
    Vector3 o = t.TransformPoint({x0, y0, 0});
    Vector3 ex = t.TransformPoint({x0 + size.x, y0, 0}) - o;
    Vector3 ey = t.TransformPoint({x0, y0 + size.y, 0}) - o;
    Vector3 corners[4] = {o + ey, o + ex + ey, o + ex, o}; // TL, TR, BR, BL
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (auto& c : corners) {
        minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
    }
    const Rect& view = v.view;
    // Tests the bounding box, so a rotated sprite just outside a corner of the view may still be
    // added, which costs a quad but loses nothing.
    if (maxX < view.x || minX > view.xMax() || maxY < view.y || minY > view.yMax()) return;

    Vector2 pos[4];
    for (int i = 0; i < 4; ++i)
        pos[i] = v.ToScreen(corners[i]);
    float tw = static_cast<float>(sp.texture->width), th = static_cast<float>(sp.texture->height);
    float u0 = sp.rect.x / tw, u1 = (sp.rect.x + sp.rect.width) / tw;
    float v0 = sp.rect.y / th, v1 = (sp.rect.y + sp.rect.height) / th;
    // Only the texture coordinates swap, so a flipped sprite keeps its rectangle even when its
    // pivot is off centre.
    if (sr.flipX) std::swap(u0, u1);
    if (sr.flipY) std::swap(v0, v1);
    Vector2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    list.AddQuad(sp.texture.get(), pos, uv, sr.color);
}
} // namespace

// The scene's enabled sprites and world quad sources on shown objects, in m_scratch.
void DrawList::CollectWorld(const Scene& scene) {
    for (const auto& o : scene.objects()) {
        if (o->destroyed()) continue;
        bool checked = false, active = false;
        for (const auto& c : o->components()) {
            if (!c->enabled()) continue;
            auto* sr = dynamic_cast<const SpriteRenderer*>(c.get());
            auto* qs = sr ? nullptr : dynamic_cast<const QuadSource*>(c.get());
            if ((!sr || !sr->sprite) && (!qs || qs->onCanvas())) continue;
            if (!checked) {
                active = o->activeInHierarchy();
                checked = true;
            }
            if (!active) continue;
            // The pointer is kept as void, so AddWorld must cast it back to exactly the type
            // stored here; isSource tells which.
            if (sr)
                m_scratch.push_back({sr, false, sr->sortingOrder, sr->creationIndex()});
            else
                m_scratch.push_back({qs, true, qs->quadSortingOrder(), c->creationIndex()});
        }
    }
}

void DrawList::AddWorld() {
    Camera* cam = Camera::main();
    if (!cam) return;
    background = cam->backgroundColor;
    Engine* engine = Engine::Current();
    if (!engine) return;

    m_scratch.clear();
    if (Scene* s = engine->scenes().activeScene()) CollectWorld(*s);
    CollectWorld(engine->scenes().persistentScene());
    // The creation index breaks ties because std::sort may reorder equal items, which could make
    // overlapping sprites flicker.
    std::sort(m_scratch.begin(), m_scratch.end(), [](const WorldItem& x, const WorldItem& y) {
        if (x.order != y.order) return x.order < y.order;
        return x.creation < y.creation;
    });

    // Must precede the WorldView and last through the loop, so camera and sprites are read under
    // the same poses.
    DrawnPoses drawnPoses(engine->physics());
    const WorldView view(*cam);
    for (const WorldItem& item : m_scratch) {
        if (!item.isSource) {
            AddWorldSprite(*this, *static_cast<const SpriteRenderer*>(item.component), view);
            continue;
        }
        m_quadScratch.clear();
        static_cast<const QuadSource*>(item.component)->AppendQuads(m_quadScratch);
        AddSourceQuads(m_quadScratch, [&](Vector2 w) { return view.ToScreen(Vector3{w}); });
    }
}

} // namespace mew
