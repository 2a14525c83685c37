/*
 * Runs the game's picture and input over SDL. CreateSdlBackend sets the hints, starts SDL, makes
 * either a window with its renderer or a memory surface with a software one, then adds the drawer,
 * the font and the OS services. Impl holds all of it and its destructor takes it down again, also
 * after a start that failed halfway. PumpEvents turns SDL events into queued Input calls, mapping
 * positions back through the drawer's letterbox, so a drawer must exist before events are pumped.
 * Present shows the frame and paces the loop, while ReadFrame copies the headless surface out.
 */
#include "platform/backend/sdl/SdlBackend.h"

#include "platform/backend/sdl/SdlAudio.h"

#include "platform/backend/sdl/SdlFont.h"
#include "platform/backend/sdl/SdlRenderer.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/os/Os.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>

namespace mew {

namespace {
// SDL counts starts per subsystem, so the destructor must quit with exactly this mask.
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER;

// F11 or Alt+Enter: desktop-sized fullscreen (the screen letterboxes into it) and back.
void ToggleFullscreen(SDL_Window* window) {
    if (!window) return;
    // The desktop flag includes the plain fullscreen bit, so this is true for either kind of
    // fullscreen.
    bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// Gives false with the reason and SDL's last error in `why`.
bool Refused(std::string& why, const char* what) {
    // Read SDL's error at once, since a later SDL call may replace it. The false return lets a
    // failing step end with a single return statement.
    why = what + std::string(SDL_GetError());
    return false;
}

class SdlOs : public OsServices {
public:
    explicit SdlOs(bool headless) : m_headless(headless) {}
    bool SetClipboard(const std::string& text) override { return SDL_SetClipboardText(text.c_str()) == 0; }
    std::string GetClipboard() override {
        // SDL hands over ownership of this text: copy it, then release it with SDL_free.
        char* t = SDL_GetClipboardText();
        std::string s = t ? t : "";
        SDL_free(t);
        return s;
    }
    bool OpenUrl(const std::string& url) override {
        // Headless runs are tests and scripts: they must not start a browser.
        if (m_headless) {
            Log::Info("Open URL (headless, not opened): " + url);
            // Reports success, so callers take the same path as when a browser opens.
            return true;
        }
        if (SDL_OpenURL(url.c_str()) != 0) {
            Log::Warning("Cannot open " + url + ": " + SDL_GetError());
            return false;
        }
        return true;
    }

private:
    bool m_headless;
};
} // namespace

// The raw pointers start null and the flags false, so the destructor can tell which steps were
// reached.
struct SdlBackend::Impl {
    SdlBackendDesc desc;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;
    std::unique_ptr<SdlRenderer> drawer;
    std::unique_ptr<Font> font;
    std::unique_ptr<OsServices> os;
    bool sdlStarted = false, imgStarted = false, iconShown = false;
    // True from a left press until its release or the loss of focus. It gates mouse moves and
    // keeps finger id 0 reserved.
    bool mouseDown = false;
    std::map<SDL_FingerID, int> fingers; // SDL finger → our finger id
    Uint64 perfStart = 0;
    // Taken after the pacing delay in Present, on the clock of RealTimeSeconds.
    double lastPresent = 0;
    bool hostPacesFrames = false; // a browser: its animation frames call ours

    // The order matters. The global OS and font pointers are cleared first, but only if they still
    // point here, as another owner may have been installed since. The drawer goes before the
    // renderer it uses, the renderer before its surface or window, and SDL itself last.
    ~Impl() {
        if (os && Os::installed() == os.get()) Os::Install(nullptr);
        if (font && Font::Current() == font.get()) Font::SetCurrent(nullptr);
        drawer.reset();
        font.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        if (window) SDL_DestroyWindow(window);
        if (imgStarted) IMG_Quit();
        if (sdlStarted) SDL_QuitSubSystem(kSubsystems);
    }

    void ShowIcon() {
        // Computed before the sign check on the next line; the arithmetic is unsigned, so a
        // negative size only wraps and is then turned away. A 64-pixel icon needs 64 × 64 × 4 =
        // 16384 bytes.
        const size_t bytes = static_cast<size_t>(desc.iconSize) * static_cast<size_t>(desc.iconSize) * 4;
        if (desc.iconSize <= 0 || desc.iconRgba.size() != bytes) return;
        // This surface borrows the bytes of desc.iconRgba without copying them, so they must
        // outlive it; freeing the surface leaves them alone.
        SDL_Surface* icon =
            SDL_CreateRGBSurfaceWithFormatFrom(desc.iconRgba.data(), desc.iconSize, desc.iconSize, 32,
                                               desc.iconSize * 4, SDL_PIXELFORMAT_RGBA32);
        if (!icon) {
            Log::Warning(std::string("No window icon: ") + SDL_GetError());
            return;
        }
        SDL_SetWindowIcon(window, icon); // SDL keeps its own copy
        SDL_FreeSurface(icon);
        iconShown = true;
    }

    // Window points → screen pixels through the letterbox.
    Vector2 FromOutput(float px, float py) const {
        // Undoes the letterbox: with offset (0, 40) and scale 2, output pixel (540, 1000) becomes
        // screen pixel (270, 480). Nothing is clamped, so a point on the bars lands outside the
        // screen.
        float ox, oy, scale;
        drawer->Letterbox(ox, oy, scale);
        return {(px - ox) / scale, (py - oy) / scale};
    }
    Vector2 FromWindowPoint(int x, int y) const {
        if (!window) return {static_cast<float>(x), static_cast<float>(y)};
        int ww, wh, ow, oh;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GetRendererOutputSize(renderer, &ow, &oh);
        // Mouse events count window points, which are coarser than pixels on a high-density
        // display: a 540-point window with 1080 output pixels gives kx = 2. A zero window size
        // gives factor 1 instead of a division by zero.
        float kx = ww > 0 ? float(ow) / ww : 1, ky = wh > 0 ? float(oh) / wh : 1;
        return FromOutput(x * kx, y * ky);
    }
    Vector2 FromNormalized(float nx, float ny) const {
        // Touch positions run from 0 to 1 across the window, so multiplying by the output size
        // gives pixels directly, with no step through window points.
        int ow = static_cast<int>(desc.width), oh = static_cast<int>(desc.height);
        if (renderer) SDL_GetRendererOutputSize(renderer, &ow, &oh);
        return FromOutput(nx * ow, ny * oh);
    }
    // Ids are small and reused: with 0 and 2 taken, the next finger gets 1. Without `create` an
    // unknown finger gives -1, which OnFinger drops.
    int FingerId(SDL_FingerID id, bool create) {
        auto it = fingers.find(id);
        if (it != fingers.end()) return it->second;
        if (!create) return -1;
        // The lowest free id; 0 stays the mouse's while the mouse is held.
        for (int n = mouseDown ? 1 : 0;; ++n) {
            bool used = false;
            for (auto& [k, v] : fingers)
                used |= v == n;
            if (!used) return fingers[id] = n;
        }
    }

    // The headless frame: a surface in memory and SDL's software renderer drawing into it.
    bool MakeFrameRenderer(std::string& why) {
        // RGBA32 means the bytes lie in R, G, B, A order on any machine, which lets ReadFrame copy
        // rows unchanged.
        surface = SDL_CreateRGBSurfaceWithFormat(0, desc.width, desc.height, 32, SDL_PIXELFORMAT_RGBA32);
        if (!surface) return Refused(why, "cannot make the frame surface: ");
        renderer = SDL_CreateSoftwareRenderer(surface);
        if (!renderer) return Refused(why, "cannot make the software renderer: ");
        return true;
    }

    bool OpenWindow(std::string& why) {
        // A screen taller than the display opens scaled down to its usable area (the frame letterboxes
        // into whatever size the window has), leaving room for the title bar.
        int windowW = desc.width, windowH = desc.height;
        SDL_Rect usable;
        const char* video = SDL_GetCurrentVideoDriver();
        const bool realDisplay =
            !video || std::string(video) != "offscreen"; // offscreen has none to overflow
        // Remembered for Present, which must not wait in a browser.
        hostPacesFrames = video && std::string(video) == "emscripten";
        if (realDisplay && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
            constexpr int kTitleBar = 40;
            // Overwrites windowW and windowH. If the display's bounds cannot be read, they keep
            // the full screen size.
            Letterboxing::FitWindow(desc.width, desc.height, usable.w, usable.h - kTitleBar, windowW,
                                    windowH);
        }
        // SDL's 2D renderers draw no depth: without a depth buffer a software GL (llvmpipe, the
        // browser's SwiftShader) neither keeps nor clears one every frame.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        window = SDL_CreateWindow(desc.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowW,
                                  windowH, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window) return Refused(why, "cannot open the window: ");
        SDL_SetWindowMinimumSize(window, 180, 320);
        ShowIcon();
        Uint32 flags = SDL_RENDERER_ACCELERATED | (desc.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        renderer = SDL_CreateRenderer(window, -1, flags);
        if (!renderer) {
            Log::Warning(std::string("No accelerated renderer (") + SDL_GetError() +
                         "), drawing in software");
            // The fallback does not ask for vsync, so the delay in Present sets the pace.
            renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!renderer) return Refused(why, "cannot make a renderer: ");
        return true;
    }

    // A missing font is not fatal: the backend still opens, without a current font from here.
    void LoadFont() {
        UiFontDesc fd;
        fd.regularPath = desc.fontPath;
        fd.boldPath = desc.boldFontPath;
        std::string why;
        font = LoadUiFont(fd, &why);
        if (font)
            Font::SetCurrent(font.get());
        else
            Log::Error("No UI font, texts will not show: " + why);
    }

    void Handle(const SDL_Event& e, Input& input) {
        switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            OnMouseButton(e.button, input);
            break;
        case SDL_MOUSEMOTION:
            // Only drags: hover moves are of no use to touch-style input.
            if (e.motion.which != SDL_TOUCH_MOUSEID && mouseDown)
                input.QueuePointer(0, PointerAction::Move, FromWindowPoint(e.motion.x, e.motion.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            OnFinger(e.tfinger, input);
            break;
        case SDL_KEYDOWN:
            OnKey(e.key.keysym, input);
            break;
        case SDL_TEXTINPUT:
            input.QueueText(e.text.text);
            break;
        case SDL_MOUSEWHEEL:
            OnWheel(e.wheel, input);
            break;
        case SDL_WINDOWEVENT:
            // A window that loses focus mid-press would never see the release.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && mouseDown) {
                mouseDown = false;
                // The focus event carries no position, so the cancel uses the last one known. With
                // mouseDown already cleared, a late release is ignored by OnMouseButton.
                input.QueuePointer(0, PointerAction::Cancel, input.mousePosition());
            }
            break;
        default:
            break;
        }
    }

    // The left button is pointer 0.
    void OnMouseButton(const SDL_MouseButtonEvent& b, Input& input) {
        // SDL also reports touches as mouse events; OnFinger handles those touches, so taking them
        // here would count each one twice.
        if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return;
        const bool down = b.type == SDL_MOUSEBUTTONDOWN;
        // A release whose press was never seen, or was cancelled on focus loss, must not queue an
        // Up.
        if (!down && !mouseDown) return;
        mouseDown = down;
        input.QueuePointer(0, down ? PointerAction::Down : PointerAction::Up, FromWindowPoint(b.x, b.y));
    }

    void OnFinger(const SDL_TouchFingerEvent& f, Input& input) {
        // Only a touch-down may allot an id; moves and releases of an unknown finger are dropped.
        const int id = FingerId(f.fingerId, f.type == SDL_FINGERDOWN);
        if (id < 0) return;
        const PointerAction action = f.type == SDL_FINGERDOWN     ? PointerAction::Down
                                     : f.type == SDL_FINGERMOTION ? PointerAction::Move
                                                                  : PointerAction::Up;
        input.QueuePointer(id, action, FromNormalized(f.x, f.y));
        // Freed only after the Up is queued, so the id stays the finger's own to the end.
        if (f.type == SDL_FINGERUP) fingers.erase(f.fingerId);
    }

    void OnKey(const SDL_Keysym& k, Input& input) {
        static const std::pair<SDL_Keycode, Key> kKeys[] = {
            {SDLK_ESCAPE, Key::Escape},       {SDLK_AC_BACK, Key::Escape}, {SDLK_SPACE, Key::Space},
            {SDLK_BACKSPACE, Key::Backspace}, {SDLK_RETURN, Key::Return},  {SDLK_KP_ENTER, Key::Return},
            {SDLK_LEFT, Key::Left},           {SDLK_RIGHT, Key::Right}};
        // Tested before the table, so Alt+Enter toggles the window without also queuing Return.
        const bool enter = k.sym == SDLK_RETURN || k.sym == SDLK_KP_ENTER;
        if (k.sym == SDLK_F11 || (enter && (k.mod & KMOD_ALT))) {
            ToggleFullscreen(window);
            return;
        }
        for (const auto& [sym, key] : kKeys)
            if (k.sym == sym) input.QueueKey(key);
    }

    void OnWheel(const SDL_MouseWheelEvent& w, Input& input) {
        if (w.which == SDL_TOUCH_MOUSEID) return;
        // A flipped wheel reports reversed amounts; the factor -1 turns them back to the usual
        // direction.
        float k = w.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        input.QueueScroll({w.preciseX * k, w.preciseY * k}, FromWindowPoint(w.mouseX, w.mouseY));
    }
};

SdlBackend::SdlBackend() : m_impl(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
SdlBackend::~SdlBackend() = default;

namespace {
// Must run before SDL is started, as the video driver is chosen then. The last argument of setenv
// decides whether an existing value is replaced: 1 forces the dummy drivers, 0 respects what is
// set.
void SetSdlHints(const SdlBackendDesc& desc) {
    if (desc.headless) {
        // Never a window or a sound device: tests run on machines without either.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    if (!desc.appId.empty()) {
        // Unless the player's environment says otherwise, the desktop finds the launcher entry (and its
        // icon) for this window by these.
        setenv("SDL_VIDEO_X11_WMCLASS", desc.appId.c_str(), 0);
        setenv("SDL_VIDEO_WAYLAND_WMCLASS", desc.appId.c_str(), 0);
    }
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Stops SDL from making finger events out of the mouse; the opposite direction is filtered by
    // SDL_TOUCH_MOUSEID in the handlers.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}
} // namespace

std::unique_ptr<SdlBackend> CreateSdlBackend(const SdlBackendDesc& desc, std::string* error) {
    // Returning its null result destroys the half-built backend, and Impl's destructor undoes just
    // the steps that were done.
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        Log::Error("SDL backend: " + why);
        return nullptr;
    };
    // The constructor is private and open to this friend function only, so make_unique cannot be
    // used.
    std::unique_ptr<SdlBackend> backend(new SdlBackend());
    SdlBackend::Impl& m = *backend->m_impl;
    m.desc = desc;
    m.desc.width = std::max(16, desc.width);
    m.desc.height = std::max(16, desc.height);
    SetSdlHints(desc);
    if (SDL_InitSubSystem(kSubsystems) != 0) return fail(std::string("cannot start SDL: ") + SDL_GetError());
    m.sdlStarted = true;
    if (desc.openAudio) OpenSdlAudioDeviceInBackground(desc.headless);
    // PNG support is optional here: a failure does not stop the start, it only means there is no
    // IMG_Quit to call later.
    m.imgStarted = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    m.perfStart = SDL_GetPerformanceCounter();

    std::string why;
    if (!(desc.headless ? m.MakeFrameRenderer(why) : m.OpenWindow(why))) return fail(why);
    m.drawer = std::make_unique<SdlRenderer>(
        m.renderer, m.surface, Vector2{static_cast<float>(m.desc.width), static_cast<float>(m.desc.height)});
    // A window draws each frame; headless, drawing can wait until ReadFrame asks for it.
    m.drawer->SetDrawEveryFrame(!desc.headless || desc.drawEveryFrame);
    m.LoadFont();
    m.os = std::make_unique<SdlOs>(desc.headless);
    Os::Install(m.os.get());
    return backend;
}

// Empties SDL's queue. `quit` is only ever set to true, so the caller must initialise it, and
// events queued behind the quit are still handled.
void SdlBackend::PumpEvents(Input& input, bool& quit) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT)
            quit = true;
        else
            m_impl->Handle(e, input);
    }
}

Renderer& SdlBackend::renderer() {
    return *m_impl->drawer;
}
Vector2 SdlBackend::screenSize() const {
    return {static_cast<float>(m_impl->desc.width), static_cast<float>(m_impl->desc.height)};
}
double SdlBackend::RealTimeSeconds() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - m_impl->perfStart) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}
bool SdlBackend::headless() const {
    return m_impl->desc.headless;
}

void SdlBackend::Present() {
    Impl& m = *m_impl;
    if (!m.window) return;
    SDL_RenderPresent(m.renderer);
    // The browser calls a frame per display frame, and a wait there spins on its main thread.
    if (m.hostPacesFrames) return;
    // Without vsync (some drivers ignore it) the loop would spin as fast as it can: keep to ~120 fps.
    constexpr double kMinFrame = 1.0 / 120.0;
    double now = RealTimeSeconds(), spent = now - m.lastPresent;
    // With 3 ms spent of the 8.33 ms, the wait is 5 ms, as the fraction is cut off. A negative
    // time skips the delay.
    if (spent >= 0 && spent < kMinFrame) SDL_Delay(static_cast<Uint32>((kMinFrame - spent) * 1000.0));
    m.lastPresent = RealTimeSeconds();
}

void SdlBackend::SetTitle(const std::string& title) {
    m_impl->desc.title = title;
    if (m_impl->window) SDL_SetWindowTitle(m_impl->window, title.c_str());
}

std::string SdlBackend::title() const {
    // Headless, this gives back the title kept by SetTitle.
    return m_impl->window ? std::string(SDL_GetWindowTitle(m_impl->window)) : m_impl->desc.title;
}

bool SdlBackend::hasWindowIcon() const {
    return m_impl->iconShown;
}

bool SdlBackend::ReadFrame(std::vector<uint8_t>& rgba, int& width, int& height) {
    Impl& m = *m_impl;
    if (!m.surface) return false;
    // The surface may be stale when frames are not drawn as they come, so bring it up to date
    // before reading.
    m.drawer->EnsureDrawn();
    width = m.surface->w;
    height = m.surface->h;
    rgba.resize(static_cast<size_t>(width) * height * 4);
    // Rows are copied one by one because the surface's pitch may be wider than width × 4, while
    // the result is tightly packed.
    SDL_LockSurface(m.surface);
    for (int y = 0; y < height; ++y)
        std::memcpy(&rgba[static_cast<size_t>(y) * width * 4],
                    static_cast<const uint8_t*>(m.surface->pixels) + y * m.surface->pitch,
                    static_cast<size_t>(width) * 4);
    SDL_UnlockSurface(m.surface);
    return true;
}

// In a window only the drawer learns the new size. Headless, the surface, renderer and drawer are
// all replaced, so a reference taken from renderer() earlier no longer holds.
void SdlBackend::SetScreenSize(int width, int height) {
    Impl& m = *m_impl;
    m.desc.width = std::max(16, width);
    m.desc.height = std::max(16, height);
    Vector2 screen{static_cast<float>(m.desc.width), static_cast<float>(m.desc.height)};
    if (!m.surface) {
        m.drawer->SetScreenSize(screen);
        return;
    }
    // The software renderer draws into a surface of exactly the screen's size.
    m.drawer.reset();
    // The renderer draws into the surface, so it has to go first.
    SDL_DestroyRenderer(m.renderer);
    SDL_FreeSurface(m.surface);
    m.surface = SDL_CreateRGBSurfaceWithFormat(0, m.desc.width, m.desc.height, 32, SDL_PIXELFORMAT_RGBA32);
    m.renderer = m.surface ? SDL_CreateSoftwareRenderer(m.surface) : nullptr;
    if (!m.renderer) Log::Error(std::string("Cannot resize the frame surface: ") + SDL_GetError());
    m.drawer = std::make_unique<SdlRenderer>(m.renderer, m.surface, screen);
    // The new drawer knows nothing of the old one's setting, so it is applied again.
    m.drawer->SetDrawEveryFrame(!m.desc.headless || m.desc.drawEveryFrame);
}

} // namespace mew
