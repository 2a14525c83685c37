// Gives the automation protocol the screen point and the "get" fields of UI objects.
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <vector>

namespace mew {

extern bool (*g_uiScreenPoint)(SceneObject&, float&, float&);
std::vector<std::function<void(SceneObject&, nlohmann::json&)>>& AutomationGetters();

namespace {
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

void UiGet(SceneObject& o, nlohmann::json& out) {
    if (auto* l = o.GetComponent<Label>()) {
        out["text"] = l->text();
        out["color"] = {l->color.r, l->color.g, l->color.b, l->color.a};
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
    static bool done = false;
    if (done) return;
    done = true;
    g_uiScreenPoint = &UiScreenPoint;
    AutomationGetters().push_back(&UiGet);
}

} // namespace mew
