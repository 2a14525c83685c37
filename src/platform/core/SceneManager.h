#pragma once
// Scenes by build index. A scene is made by its builder: the builder runs when a load begins and may
// add weighted steps (art generation, big spawns) that run one per frame, so an async load reports a
// real progress value. Progress stops at 0.9 until the scene activates, then reads 1.
#include "platform/core/Scene.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace mew {

class Scene;
class Engine;

class SceneLoad {
public:
    explicit SceneLoad(Scene& scene) : m_scene(scene) {}
    Scene& scene() const { return m_scene; }
    // A piece of building work that runs in a later frame of the load.
    void AddStep(float weight, std::function<void()> step) { m_steps.push_back({weight, std::move(step)}); }

private:
    friend class SceneManager;
    struct Step {
        float weight;
        std::function<void()> run;
    };
    Scene& m_scene;
    std::vector<Step> m_steps;
    size_t m_next = 0;
};

using SceneBuilder = std::function<void(SceneLoad&)>;

class AsyncOperation {
public:
    float progress() const { return m_progress; }
    bool isDone() const { return m_done; }
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    float m_progress = 0;
    bool m_done = false;
};

class SceneManager {
public:
    explicit SceneManager(Engine& engine) : m_engine(engine) {}
    ~SceneManager();

    void RegisterScene(int buildIndex, std::string name, SceneBuilder builder);
    bool HasScene(int buildIndex) const { return m_builders.count(buildIndex) != 0; }
    // Builds and activates at once (start-up, tests).
    void LoadScene(int buildIndex);
    // Builds over several frames; nullptr for an unknown index (logged).
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    bool loading() const { return m_pending != nullptr; }

    Scene* activeScene() const { return m_active.get(); }
    Scene& persistentScene() const { return *m_persistent; }
    int activeBuildIndex() const;

    // Called by the engine once per frame after the end-of-frame phase.
    void Advance();
    // Tears every scene down (engine shutdown).
    void UnloadAll();

private:
    struct Pending {
        std::unique_ptr<Scene> scene;
        std::unique_ptr<SceneLoad> load;
        std::shared_ptr<AsyncOperation> op;
        float totalWeight = 0, doneWeight = 0;
        bool built = false;
    };
    void Activate(std::unique_ptr<Scene> scene);
    void Unload(std::unique_ptr<Scene> scene);
    void TearDown(Scene& scene);

    Engine& m_engine;
    struct Entry {
        std::string name;
        SceneBuilder builder;
    };
    std::map<int, Entry> m_builders;
    std::unique_ptr<Scene> m_active;
    std::unique_ptr<Scene> m_persistent;
    std::unique_ptr<Pending> m_pending;
};

} // namespace mew
