/*
 * Carries out the life of a scene's objects: waking and hiding their components, re-parenting,
 * lookup by name, deferred destruction and the move into the persistent scene. SetActive and
 * SetParent both note whether the object was active in the hierarchy, make their change, then let
 * PropagateActive deliver the difference down the tree. Attach runs the same wake sequence for one
 * new component. While a scene defers waking, hooks are held back.
 */
#include "platform/core/SceneObject.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/routine/RoutineScheduler.h"

namespace mew {

SceneObject::SceneObject(Scene* scene, std::string name)
    : m_scene(scene), m_name(std::move(name)), m_transform(this) {}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::parent() const {
    Transform* p = m_transform.parent();
    return p ? &p->gameObject() : nullptr;
}

// The old state has to be read before the transform moves, since the new parent may be hidden or
// shown differently.
void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    bool was = activeInHierarchy();
    m_transform.SetParent(parent ? &parent->transform() : nullptr, worldPositionStays);
    PropagateActive(was);
}

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent())
        if (!o->m_activeSelf) return false;
    return true;
}

// A change under a hidden parent sets the flag but runs no hooks: activeInHierarchy() is false
// before and after.
void SceneObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    bool was = activeInHierarchy();
    m_activeSelf = active;
    PropagateActive(was);
}

void SceneObject::PropagateActive(bool wasActive) {
    bool now = activeInHierarchy();
    if (now == wasActive || m_destroyed) return;
    Engine* engine = Engine::Current();
    bool deferred = m_scene && m_scene->deferAwake();
    if (now) {
        if (!deferred) {
            // By index, without a copy (this runs while pools recycle objects): a hook may add
            // components, which wake by themselves and are skipped here.
            const size_t count = m_components.size();
            // An earlier hook may have removed components, hidden this object or destroyed a later
            // component, so the size and both states are checked again on each pass.
            for (size_t i = 0; i < count && i < m_components.size(); ++i) {
                Component* c = m_components[i].get();
                if (c->m_destroyed || !activeInHierarchy()) continue;
                if (!c->m_awoken) {
                    c->m_awoken = true;
                    c->Awake();
                }
                // Awake may have disabled the component or hidden the object. The flag is set
                // before the call, so a nested activation does not run OnEnable twice.
                if (c->m_enabled && !c->m_enabledCalled && activeInHierarchy()) {
                    c->m_enabledCalled = true;
                    c->OnEnable();
                    if (!c->m_started && engine) engine->QueueStart(c);
                }
            }
        }
    } else {
        for (auto& c : m_components) {
            // Pairs the hooks: a component that never got OnEnable gets no OnDisable.
            if (c->m_enabledCalled) {
                c->m_enabledCalled = false;
                c->OnDisable();
            }
        }
        if (engine) engine->ObjectDeactivated(this);
    }
    // Children follow unless they are hidden themselves (then nothing changes for them).
    const auto& kids = m_transform.children();
    // A child whose own flag is set was exactly as active as its parent, so wasActive holds for it
    // too.
    for (size_t i = 0; i < kids.size(); ++i) {
        SceneObject& o = kids[i]->gameObject();
        if (o.m_activeSelf) o.PropagateActive(wasActive);
    }
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->m_object = this;
    m_components.push_back(std::move(component));
    LookupsChanged(); // a kept "no such component" answer is stale
    Engine* engine = Engine::Current();
    if (engine) engine->RegisterComponent(c);
    if (m_scene && m_scene->deferAwake()) return; // woken when the scene activates
    if (!activeInHierarchy()) return;
    c->m_awoken = true;
    c->Awake();
    // Awake may have destroyed or disabled the component, hidden the object, or toggled it so that
    // OnEnable already ran.
    if (c->m_enabled && !c->m_destroyed && activeInHierarchy() && !c->m_enabledCalled) {
        c->m_enabledCalled = true;
        c->OnEnable();
    }
    if (engine && !c->m_destroyed) engine->QueueStart(c);
}

// A path commits to the first child matching its head: with two children named "A", "A/B" searches
// only the first. A plain name tries all direct children before going deeper.
SceneObject* SceneObject::FindChild(std::string_view nameOrPath) {
    auto slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        std::string_view head = nameOrPath.substr(0, slash);
        for (Transform* t : m_transform.children())
            if (t->gameObject().name() == head)
                return t->gameObject().FindChild(nameOrPath.substr(slash + 1));
        return nullptr;
    }
    for (Transform* t : m_transform.children()) {
        if (t->gameObject().name() == nameOrPath) return &t->gameObject();
    }
    for (Transform* t : m_transform.children())
        if (SceneObject* found = t->gameObject().FindChild(nameOrPath)) return found;
    return nullptr;
}

void Destroy(SceneObject* object) {
    if (!object || object->destroyed()) return;
    if (Engine* e = Engine::Current()) e->QueueDestroy(object);
}

void DestroyComponent(Component* component) {
    if (!component) return;
    if (Engine* e = Engine::Current()) e->QueueDestroy(component);
}

void DontDestroyOnLoad(SceneObject* object) {
    Engine* e = Engine::Current();
    if (!object || !e) return;
    Scene& persistent = e->scenes().persistentScene();
    // Detaching comes before the scene check, so a child already in the persistent scene still
    // becomes a root. It keeps its world position.
    if (object->parent()) object->SetParent(nullptr, true);
    if (object->scene() == &persistent) return;
    Scene* from = object->scene();
    // Move the object and all its descendants.
    std::vector<SceneObject*> subtree{object};
    // The list grows while it is walked, which reaches every depth without recursion.
    for (size_t i = 0; i < subtree.size(); ++i)
        for (Transform* t : subtree[i]->transform().children())
            subtree.push_back(&t->gameObject());
    for (SceneObject* o : subtree) {
        auto owned = from->Take(o);
        o->m_scene = &persistent;
        persistent.Adopt(std::move(owned));
    }
}

} // namespace mew
