#pragma once
// Draws the frame. The SDL backend walks the scenes into a draw list and draws it; the NullRenderer
// draws nothing (logic tests, benchmarks).
#include "platform/core/AtomicFile.h"

#include <string>

namespace mew {

class Engine;

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void RenderFrame(Engine& engine) = 0;
    // The last drawn frame as PNG bytes. False with a reason when it cannot.
    virtual bool EncodePng(std::string& png, std::string& error) {
        png.clear();
        error = "this renderer keeps no pixels";
        return false;
    }
    // Writes the last drawn frame as a PNG file (through AtomicFile, so never through a planted link).
    bool Screenshot(const std::string& path, std::string& error) {
        std::string png;
        if (path.empty()) {
            error = "no path";
            return false;
        }
        return EncodePng(png, error) && AtomicFile::WriteWhole(path, png, error, 0644);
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
