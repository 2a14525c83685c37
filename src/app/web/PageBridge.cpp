#include "app/web/PageBridge.h"

#include "app/GameApp.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/storage/PreferenceStore.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

PageBridge* PageBridge::Instance = nullptr;

namespace {
// The game is drawn for portrait screens from 9:16 to 9:20; a canvas outside that letterboxes.
constexpr double kWidest = 9.0 / 16.0, kNarrowest = 9.0 / 20.0;

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    if (e->hidden) {
        // Hidden: the browser stops the frames (the game pauses where it is) and may end the page
        // unannounced, so what is unsaved is committed now.
        static_cast<GameApp*>(user)->store().Save();
        mew::Log::Info("Page hidden: progress saved");
    } else {
        // Shown again: the game goes on from where it stood (the time away is no frame of its own).
        static_cast<GameApp*>(user)->engine().RestartRealClock();
    }
    return EM_FALSE;
}
} // namespace

PageBridge::PageBridge(GameApp& app) : m_app(app) {
    Instance = this;
    m_app.engine().AddFrameListener([this] { AfterFrame(); });
    // On the virtual clock (?clock=virtual) the page runs frames only for its commands, past the first
    // one that makes it ready: a script then gets the very frames the headless game draws for it.
    if (m_app.engine().desc().virtualClock)
        m_app.engine().SetFrameHold([this] { return m_readySent && !m_running; });
    emscripten_set_visibilitychange_callback(&m_app, EM_FALSE, &OnVisibility);
}

void PageBridge::Answer(int id, const std::string& line) {
    EM_ASM({ Module.mewstackAnswer($0, UTF8ToString($1)); }, id, line.c_str());
}

void PageBridge::Command(int id, std::string line) {
    m_queue.push_back({id, std::move(line)});
    if (!m_running) StartQueued();
}

void PageBridge::StartQueued() {
    while (!m_running && !m_queue.empty()) {
        Queued next = std::move(m_queue.front());
        m_queue.pop_front();
        mew::Automation::Pending pending = m_app.automation().Begin(next.line);
        if (auto answer = pending.Step(); answer) {
            Answer(next.id, *answer);
            continue;
        }
        m_running.emplace(std::move(pending));
        m_runningId = next.id;
    }
}

void PageBridge::Back() {
    if (mew::Engine* engine = mew::Engine::Current()) engine->input().QueueKey(mew::Key::Escape);
}

void PageBridge::FollowCanvas() {
    // The screen is chosen once, from the canvas the page starts with; later resizes and rotations
    // letterbox that screen into the canvas (the SDL backend follows the canvas's size and density),
    // as the desktop's window does: the game's scenes lay themselves out for one screen size.
    if (m_canvasW > 0) return;
    int w = 0, h = 0;
    emscripten_get_canvas_element_size("#canvas", &w, &h);
    if (w <= 0 || h <= 0) return;
    m_canvasW = w;
    m_canvasH = h;
    // The game's screen takes the canvas's pixels in portrait; wider or narrower canvases get bars.
    double aspect = std::clamp(static_cast<double>(w) / h, kNarrowest, kWidest);
    int screenW = w, screenH = h;
    if (static_cast<double>(w) / h > aspect)
        screenW = static_cast<int>(std::lround(h * aspect));
    else
        screenH = static_cast<int>(std::lround(w / aspect));
    if (auto* sdl = dynamic_cast<mew::SdlBackend*>(&m_app.engine().backend()))
        sdl->SetScreenSize(screenW, screenH);
}

void PageBridge::AfterFrame() {
    FollowCanvas();
    if (!m_readySent) {
        m_readySent = true;
        EM_ASM({ Module.mewstackReady(); });
    }
    if (m_running) {
        if (auto answer = m_running->Step(); answer) {
            const int id = m_runningId;
            m_running.reset();
            Answer(id, *answer);
        }
    }
    if (!m_running) StartQueued();
}

extern "C" {
EMSCRIPTEN_KEEPALIVE void mewstack_command(int id, const char* line) {
    if (PageBridge::Instance) PageBridge::Instance->Command(id, line ? line : "");
}
EMSCRIPTEN_KEEPALIVE void mewstack_back() {
    if (PageBridge::Instance) PageBridge::Instance->Back();
}
}
