#pragma once
// What the engine needs from the machine: events, a renderer, the screen size and a real clock.
// The SDL backend is the real one; HeadlessBackend serves logic tests.
#include "platform/core/Math.h"
#include "platform/render/Renderer.h"

#include <memory>
#include <string>

namespace mew {

class Input;

class Backend {
public:
    virtual ~Backend() = default;
    // Moves pending OS events into the input queue. Sets quit when the window was closed.
    virtual void PumpEvents(Input& input, bool& quit) = 0;
    virtual Renderer& renderer() = 0;
    virtual Vector2 screenSize() const = 0;
    virtual double RealTimeSeconds() const = 0;
    virtual bool headless() const = 0;
    // Called after rendering; a windowed backend may wait for vsync here.
    virtual void Present() {}
};

// No window: a fixed screen size, a NullRenderer and a steady clock.
class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(Vector2 screen = {540, 960});
    void PumpEvents(Input&, bool&) override {}
    Renderer& renderer() override { return m_renderer; }
    Vector2 screenSize() const override { return m_screen; }
    void SetScreenSize(Vector2 s) { m_screen = s; }
    double RealTimeSeconds() const override;
    bool headless() const override { return true; }

private:
    Vector2 m_screen;
    NullRenderer m_renderer;
};

} // namespace mew
