#pragma once
// A headless engine with an empty scene loaded, for component tests on the virtual clock.
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

#include <memory>

namespace mewtest {

class EngineWorld {
public:
    EngineWorld() {
        engine = std::make_unique<mew::Engine>(std::make_unique<mew::HeadlessBackend>());
        engine->scenes().RegisterScene(0, "Test", [](mew::SceneLoad&) {});
        engine->scenes().LoadScene(0);
    }
    mew::SceneObject* Create(const char* name, mew::SceneObject* parent = nullptr) {
        return engine->scenes().activeScene()->CreateObject(name, parent);
    }
    // Runs whole 1/60 s frames.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->RunFrame();
    }
    void Seconds(double s) { engine->Advance(s); }

    std::unique_ptr<mew::Engine> engine;
};

} // namespace mewtest
