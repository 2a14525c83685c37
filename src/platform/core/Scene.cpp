/*
 * Owns scene objects in one flat list, children beside their parents, and finds them by name with
 * a linear scan that skips destroyed ones. Each change made to the list here is followed by
 * SceneObject::LookupsChanged. The free functions pick a scene through the current engine and
 * return null when there is no engine.
 */
#include "platform/core/Scene.h"

#include "platform/core/Engine.h"

#include <algorithm>

namespace mew {

Scene::~Scene() {
    SceneObject::LookupsChanged();
}

SceneObject* Scene::CreateObject(std::string name, SceneObject* parent) {
    auto obj = std::make_unique<SceneObject>(this, std::move(name));
    SceneObject* raw = obj.get();
    m_objects.push_back(std::move(obj));
    SceneObject::LookupsChanged();
    if (parent) raw->transform().SetParent(&parent->transform(), false);
    return raw;
}

std::vector<SceneObject*> Scene::RootObjects() const {
    std::vector<SceneObject*> roots;
    for (auto& o : m_objects)
        if (!o->parent() && !o->destroyed()) roots.push_back(o.get());
    return roots;
}

SceneObject* Scene::Find(std::string_view name) const {
    for (auto& o : m_objects)
        if (!o->destroyed() && o->name() == name) return o.get();
    return nullptr;
}

// Hands over this one entry without destroying it; children have entries of their own and stay
// behind. Null means this scene does not own the object.
std::unique_ptr<SceneObject> Scene::Take(SceneObject* object) {
    auto it = std::find_if(m_objects.begin(), m_objects.end(), [&](auto& p) { return p.get() == object; });
    if (it == m_objects.end()) return nullptr;
    auto owned = std::move(*it);
    m_objects.erase(it);
    SceneObject::LookupsChanged();
    return owned;
}

void Scene::Adopt(std::unique_ptr<SceneObject> object) {
    if (object) m_objects.push_back(std::move(object));
    SceneObject::LookupsChanged();
}

SceneObject* CreateObject(std::string name, SceneObject* parent) {
    Engine* e = Engine::Current();
    if (!e) return nullptr;
    // The parent's scene wins over the active one, so a child is owned by the same scene as its
    // parent.
    Scene* scene = parent ? parent->scene() : e->scenes().activeScene();
    if (!scene) scene = &e->scenes().persistentScene();
    return scene->CreateObject(std::move(name), parent);
}

SceneObject* FindObject(std::string_view name) {
    Engine* e = Engine::Current();
    if (!e) return nullptr;
    if (Scene* s = e->scenes().activeScene())
        if (SceneObject* o = s->Find(name)) return o;
    return e->scenes().persistentScene().Find(name);
}

} // namespace mew
