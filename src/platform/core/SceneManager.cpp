#include "platform/core/SceneManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Refs.h"
#include "platform/core/Scene.h"

#include <algorithm>

namespace mew {

SceneManager::~SceneManager() = default;

void SceneManager::RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
    m_builders[buildIndex] = {std::move(name), std::move(builder)};
    if (!m_persistent) m_persistent = std::make_unique<Scene>("DontDestroyOnLoad", -1);
}

int SceneManager::activeBuildIndex() const {
    return m_active ? m_active->buildIndex() : -1;
}

void SceneManager::LoadScene(int buildIndex) {
    auto op = LoadSceneAsync(buildIndex);
    if (!op) return;
    while (!op->isDone())
        Advance();
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    if (!m_persistent) m_persistent = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    auto it = m_builders.find(buildIndex);
    if (it == m_builders.end()) {
        Log::Error("Scene " + std::to_string(buildIndex) + " is not registered");
        return nullptr;
    }
    if (m_pending) {
        Log::Warning("A scene load is already running; scene " + std::to_string(buildIndex) +
                     " waits for it");
        return nullptr;
    }
    m_pending = std::make_unique<Pending>();
    m_pending->scene = std::make_unique<Scene>(it->second.name, buildIndex);
    m_pending->scene->m_deferAwake = true;
    m_pending->load = std::make_unique<SceneLoad>(*m_pending->scene);
    m_pending->op = std::make_shared<AsyncOperation>();
    return m_pending->op;
}

void SceneManager::Advance() {
    if (!m_pending) return;
    Pending& p = *m_pending;
    if (!p.built) {
        // The builder itself runs in the first frame of the load; its steps run in the following ones.
        m_builders[p.scene->buildIndex()].builder(*p.load);
        p.built = true;
        for (auto& s : p.load->m_steps)
            p.totalWeight += s.weight;
    } else if (p.load->m_next < p.load->m_steps.size()) {
        auto& step = p.load->m_steps[p.load->m_next++];
        step.run();
        p.doneWeight += step.weight;
    }
    bool built = p.load->m_next >= p.load->m_steps.size();
    p.op->m_progress = built ? 0.9f : 0.9f * (p.totalWeight > 0 ? p.doneWeight / p.totalWeight : 0.0f);
    if (!built || !p.op->allowSceneActivation) return;
    auto pending = std::move(m_pending);
    Activate(std::move(pending->scene));
    pending->op->m_progress = 1.0f;
    pending->op->m_done = true;
}

void SceneManager::Activate(std::unique_ptr<Scene> scene) {
    if (m_active) Unload(std::move(m_active));
    m_active = std::move(scene);
    SceneObject::LookupsChanged();
    m_active->m_deferAwake = false;
    // The builder and its steps are done: every component's wiring is checked before any of them wakes,
    // hidden ones too, so a field the builder left empty is named before something trips over it.
    for (auto& o : m_active->objects()) {
        if (o->destroyed()) continue;
        for (auto& c : o->components()) {
            if (c->m_destroyed || c->m_wiringChecked) continue;
            c->m_wiringChecked = true;
            c->CheckWiring();
        }
    }
    if (WiringHeld()) {
        Log::Error("Scene '" + m_active->name() + "' is held: a wiring fault was found as it activated");
        return;
    }
    // Wake the new scene in creation order: Awake and OnEnable per component, object by object.
    std::vector<SceneObject*> objs;
    for (auto& o : m_active->objects())
        objs.push_back(o.get());
    for (SceneObject* o : objs) {
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        std::vector<Component*> comps;
        for (auto& c : o->components())
            comps.push_back(c.get());
        for (Component* c : comps) {
            if (c->m_destroyed || c->m_awoken || !o->activeInHierarchy()) continue;
            c->m_awoken = true;
            c->Awake();
            if (c->m_enabled && !c->m_enabledCalled && o->activeInHierarchy()) {
                c->m_enabledCalled = true;
                c->OnEnable();
            }
            m_engine.QueueStart(c);
        }
    }
}

void SceneManager::Unload(std::unique_ptr<Scene> scene) {
    TearDown(*scene);
    scene.reset();
}

void SceneManager::TearDown(Scene& scene) {
    for (SceneObject* root : scene.RootObjects())
        m_engine.QueueDestroy(root);
    // Objects go at once: the engine tears queued objects down immediately outside a frame's walk.
    m_engine.FlushDestroyedNow();
    // What is left hangs under objects of another scene: detach and destroy it too, or freeing the
    // scene would leave it in that scene's hierarchy.
    std::vector<SceneObject*> hung;
    for (auto& o : scene.objects())
        if (!o->destroyed()) hung.push_back(o.get());
    for (SceneObject* o : hung)
        m_engine.QueueDestroy(o);
    m_engine.FlushDestroyedNow();
}

void SceneManager::UnloadAll() {
    // A load still under way is torn down like the others, not just dropped: while it was built its
    // objects may have been hung under objects of the other scenes (or taken some as children), and
    // each object is freed by the scene that owns it. So every scene stays alive until all are flushed.
    std::unique_ptr<Pending> pending = std::move(m_pending);
    std::unique_ptr<Scene> active = std::move(m_active);
    SceneObject::LookupsChanged();
    std::unique_ptr<Scene> persistent = std::move(m_persistent);
    for (Scene* scene : {active.get(), pending ? pending->scene.get() : nullptr, persistent.get()})
        if (scene) TearDown(*scene);
}

} // namespace mew
