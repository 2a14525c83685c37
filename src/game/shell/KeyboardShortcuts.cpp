/*
 * Turns Space and Escape into clicks on named UI buttons. Start looks the buttons up once and
 * keeps plain pointers to them; Update polls the keys and lets a button be clicked only after
 * Pressable agrees, and Reachable too for a popup's close button.
 */
#include "game/shell/KeyboardShortcuts.h"

#include "game/shell/Popup.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace {
mew::Button* ButtonNamed(const std::string& name) {
    mew::SceneObject* o = mew::FindObject(name);
    return o ? o->GetComponent<mew::Button>() : nullptr;
}
} // namespace

void KeyboardShortcuts::Start() {
    m_drop = ButtonNamed(dropButtonName);
    m_back.clear();
    // The order of the names is the order of preference in Update; a name without a button is
    // skipped.
    for (const auto& name : backButtonNames)
        if (mew::Button* b = ButtonNamed(name)) m_back.push_back(b);
}

bool KeyboardShortcuts::Pressable(mew::Button* b) {
    return b && b->gameObject().activeInHierarchy() && b->IsInteractable();
}

bool KeyboardShortcuts::Reachable(mew::Button* b) {
    // What catches taps over the button (the photo's flash as it fades in) keeps Escape off it too: the
    // card under the flash would close while the photo it opened still comes.
    auto* rect = b->gameObject().GetComponent<mew::RectTransform>();
    mew::Canvas* canvas = rect ? rect->canvas() : nullptr;
    mew::Engine* engine = mew::Engine::Current();
    // With no canvas or engine there is nothing to cast against, so the button counts as
    // reachable.
    if (!canvas || !engine) return true;
    // The cast may hit a child of the button, such as its label, so the parents are walked.
    for (mew::SceneObject* hit = engine->pointer().Raycast(canvas->CanvasToScreen(rect->CanvasCenter())); hit;
         hit = hit->parent())
        if (hit == &b->gameObject()) return true;
    return false;
}

void KeyboardShortcuts::Update() {
    mew::Engine* engine = mew::Engine::Current();
    if (!engine) return;
    const mew::Input& input = engine->input();
    if (input.GetKeyDown(mew::Key::Space) && Pressable(m_drop)) m_drop->Click();
    if (!input.GetKeyDown(mew::Key::Escape)) return;
    if (Popup* popup = Popup::Topmost(gameObject())) {
        if (Pressable(popup->closeButton) && Reachable(popup->closeButton)) popup->closeButton->Click();
        // Returns even when nothing was clicked, so Escape never reaches a back button behind an
        // open popup.
        return;
    }
    for (mew::Button* b : m_back)
        if (Pressable(b)) {
            b->Click();
            break;
        }
}
