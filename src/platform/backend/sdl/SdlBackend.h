#pragma once
// The real backend over SDL2. Windowed: a resizable window (540×960 unless told otherwise) with the
// accelerated renderer; the game's screen keeps its size and aspect and is letterboxed into the
// window at the window's full pixel density. Headless: no window at all (dummy video and audio
// drivers) and SDL's software renderer drawing into a memory surface, so screenshots are real
// pixels. Mouse and touch become pointer events in screen pixels (the mouse is finger 0), keys and
// typed text go to Input, and the clipboard and link opening are installed as the OS services.
// One SdlBackend at a time owns the UI font (Font::Current()).
#include "platform/core/Backend.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace mew {

struct SdlBackendDesc {
    bool headless = false;
    int width = 540, height = 960; // the game's screen in pixels (and the window's first size)
    std::string title = "Mewstack";
    bool vsync = true;
    // Headless only: draw every frame instead of only when a screenshot is taken (the pixels of a
    // screenshot are the same either way; drawing every frame costs time).
    bool drawEveryFrame = false;
    std::string fontPath, boldFontPath; // empty: found through fontconfig
    // The window's icon, iconSize × iconSize straight-alpha RGBA bytes (none when empty), and the
    // application id the desktop matches the window to its launcher entry by (X11 class, Wayland app id).
    std::vector<uint8_t> iconRgba;
    int iconSize = 0;
    std::string appId;
    // Opens the sound output on a helper thread as soon as SDL is up (OpenSdlAudioDeviceInBackground),
    // so it opens while the window and renderer are made instead of before or after them.
    bool openAudio = false;
};

class SdlBackend;

// Creates the backend; null with the reason when SDL cannot give a window or a renderer.
std::unique_ptr<SdlBackend> CreateSdlBackend(const SdlBackendDesc& desc, std::string* error = nullptr);

class SdlBackend : public Backend {
public:
    ~SdlBackend() override;
    void PumpEvents(Input& input, bool& quit) override;
    Renderer& renderer() override;
    Vector2 screenSize() const override;
    double RealTimeSeconds() const override;
    bool headless() const override;
    void Present() override;

    // The game's screen size; the window keeps its own size and letterboxes.
    void SetScreenSize(int width, int height);
    // The window's title; headless there is no window and the title is only kept.
    void SetTitle(const std::string& title);
    std::string title() const;
    // Whether the window shows the icon of the description.
    bool hasWindowIcon() const;
    // Headless: the pixels of the frame drawn last (drawing it first when it is stale), RGBA rows
    // top to bottom. False in a window.
    bool ReadFrame(std::vector<uint8_t>& rgba, int& width, int& height);

    struct Impl;

private:
    friend std::unique_ptr<SdlBackend> CreateSdlBackend(const SdlBackendDesc&, std::string*);
    SdlBackend();
    std::unique_ptr<Impl> m_impl;
};

} // namespace mew
