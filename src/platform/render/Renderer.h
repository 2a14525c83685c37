#pragma once
// Draws the frame. The SDL backend walks the scenes into a draw list and draws it; the NullRenderer
// draws nothing (logic tests, benchmarks).
#include <string>

namespace mew {

class Engine;

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void RenderFrame(Engine& engine) = 0;
    // Writes the last drawn frame as a PNG. False with a reason when it cannot.
    virtual bool Screenshot(const std::string& path, std::string& error) {
        error = "this renderer keeps no pixels";
        return false;
    }
};

class NullRenderer : public Renderer {
public:
    void RenderFrame(Engine&) override { ++m_frames; }
    unsigned long frames() const { return m_frames; }

private:
    unsigned long m_frames = 0;
};

} // namespace mew
