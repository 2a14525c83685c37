// Gives the automation protocol the screen point and the "get" fields of UI objects.
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace mew {

// A hook defined elsewhere; InstallUiAutomation points it at UiScreenPoint.
extern bool (*g_uiScreenPoint)(SceneObject&, float&, float&);
std::vector<std::function<void(SceneObject&, nlohmann::json&)>>& AutomationGetters();

namespace {
// Returns false and leaves x and y untouched when the object has no rectangle or no canvas.
bool UiScreenPoint(SceneObject& o, float& x, float& y) {
    auto* r = o.GetComponent<RectTransform>();
    if (!r) return false;
    Canvas* c = r->canvas();
    if (!c) return false;
    Vector2 s = c->CanvasToScreen(r->CanvasCenter());
    x = s.x;
    y = s.y;
    return true;
}

// A canvas rectangle as screen pixels [left, top, width, height].
nlohmann::json ScreenRect(const Canvas& c, Rect r) {
    const Vector2 a = c.CanvasToScreen({r.x, r.y}), b = c.CanvasToScreen({r.x + r.width, r.y + r.height});
    // Taking the minimum and the absolute difference works whichever way the y axes run: corners
    // at y 900 and 700 give top 700 and height 200.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

// Which fields appear depends on the object's components. Without a canvas, "rect", "textRect" and
// "fits" are left out. On an object with both a label and an image, the image's "color" replaces
// the label's.
void UiGet(SceneObject& o, nlohmann::json& out) {
    auto* rect = o.GetComponent<RectTransform>();
    Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (canvas) out["rect"] = ScreenRect(*canvas, rect->CanvasRect());
    if (auto* l = o.GetComponent<Label>()) {
        out["text"] = l->text();
        out["color"] = {l->color.r, l->color.g, l->color.b, l->color.a};
        // Where the laid-out text sits: its lines and its extent inside the rectangle.
        const RichTextLayout& layout = l->Layout();
        out["lines"] = layout.lines.size();
        if (canvas) {
            Rect box = rect->CanvasRect();
            // Capped to the box, so "textRect" never reaches outside it; "fits" below compares the
            // uncapped size and so still reveals an overflow.
            const float w = std::min(layout.size.x, box.width), h = std::min(layout.size.y, box.height);
            float x = box.x + (box.width - w) * 0.5f, y = box.y + (box.height - h) * 0.5f;
            // Text 40 wide in a box 100 wide at x 0 starts at 0, 30 or 60 for left, centre and
            // right.
            switch (l->alignment) {
            case TextAlign::TopLeft: case TextAlign::Left: case TextAlign::BottomLeft: x = box.x; break;
            case TextAlign::TopRight: case TextAlign::Right: case TextAlign::BottomRight: x = box.x + box.width - w; break;
            default: break;
            }
            out["textRect"] = ScreenRect(*canvas, {x, y, w, h});
            // Half a canvas unit of slack absorbs float rounding.
            out["fits"] = layout.size.x <= box.width + 0.5f && layout.size.y <= box.height + 0.5f;
        }
    }
    if (auto* i = o.GetComponent<Image>()) {
        out["sprite"] = i->sprite ? nlohmann::json(i->sprite->name) : nlohmann::json(nullptr);
        out["color"] = {i->color.r, i->color.g, i->color.b, i->color.a};
        out["fill"] = i->fillAmount;
    }
}
} // namespace

// Called once by the game at start-up (static libraries drop unreferenced self-registration).
void InstallUiAutomation() {
    // A second call must not add UiGet to the getter list again.
    static bool done = false;
    if (done) return;
    done = true;
    g_uiScreenPoint = &UiScreenPoint;
    AutomationGetters().push_back(&UiGet);
}

} // namespace mew
