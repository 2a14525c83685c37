#pragma once
// A node of a scene: a name, a tag, a transform, an active flag, children and owned components.
// Objects are owned by their scene; destroying one takes effect at the end of the frame.
#include "platform/core/Component.h"
#include "platform/core/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace mew {

class Scene;
class SceneObject;
void DontDestroyOnLoad(SceneObject* object);

class SceneObject {
public:
    SceneObject(Scene* scene, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return m_name; }
    void SetName(std::string name) {
        m_name = std::move(name);
        LookupsChanged();
    }
    // Changes whenever a lookup by name could give another answer or a found object or component could
    // be freed (objects or components made, renamed, destroyed, moved to another scene, scenes
    // swapped): code that polls
    // every frame keeps what it found until this moves.
    static uint64_t lookupVersion() { return s_lookupVersion; }
    static void LookupsChanged() { ++s_lookupVersion; }
    const std::string& tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }

    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }
    SceneObject* parent() const;
    void SetParent(SceneObject* parent, bool worldPositionStays = false);
    Scene* scene() const { return m_scene; }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool destroyed() const { return m_destroyed; }

    template <class T, class... Args> T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T> T* GetComponent() const {
        for (auto& c : m_components)
            if (!c->m_destroyed)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : m_components)
            if (!c->m_destroyed)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, this object included; inactive ones only when includeInactive.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : m_transform.children())
            if (auto* t = child->gameObject().template GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T> T* GetComponentInParent() {
        for (SceneObject* o = this; o; o = o->parent())
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    // Finds a descendant by name (depth first), or by a "A/B/C" path of child names.
    SceneObject* FindChild(std::string_view nameOrPath);

private:
    friend class Scene;
    friend class Engine;
    friend class SceneManager;
    friend void DontDestroyOnLoad(SceneObject*);
    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) {
        if (!includeInactive && !activeInHierarchy()) return;
        auto mine = GetComponents<T>();
        out.insert(out.end(), mine.begin(), mine.end());
        for (Transform* child : m_transform.children())
            child->gameObject().template CollectInChildren<T>(out, includeInactive);
    }
    void Attach(std::unique_ptr<Component> component);
    // Delivers activation changes down the tree after SetActive or a re-parent.
    void PropagateActive(bool wasActive);

    Scene* m_scene;
    static inline uint64_t s_lookupVersion = 0;
    std::string m_name;
    std::string m_tag = "Untagged";
    Transform m_transform;
    bool m_activeSelf = true;
    bool m_destroyed = false;
    std::vector<std::unique_ptr<Component>> m_components;
};

// Destroys an object (and its children) at the end of the frame. Safe on nullptr and twice.
void Destroy(SceneObject* object);
// Destroys one component at the end of the frame.
void DestroyComponent(Component* component);
// Moves a root object (re-rooting it if needed) into the scene that survives scene loads.
void DontDestroyOnLoad(SceneObject* object);

// Shows or hides `o`; nothing when there is no such object (a screen this scene does not build).
inline void SetShown(SceneObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

} // namespace mew
