#pragma once
// A tree of scene objects built by a builder function. The engine keeps one active scene plus the
// persistent scene that holds objects marked to survive scene loads.
#include "platform/core/SceneObject.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mew {

class Scene {
public:
    Scene(std::string name, int buildIndex) : m_name(std::move(name)), m_buildIndex(buildIndex) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return m_name; }
    int buildIndex() const { return m_buildIndex; }

    // Creates an object (under `parent` when given). During an async load the new object's components
    // wake only when the scene activates.
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    std::vector<SceneObject*> RootObjects() const;
    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return m_objects; }
    // First object with that exact name (active or not), or nullptr.
    SceneObject* Find(std::string_view name) const;

    bool deferAwake() const { return m_deferAwake; }

private:
    friend class SceneManager;
    friend class Engine;
    friend void DontDestroyOnLoad(SceneObject*);
    std::unique_ptr<SceneObject> Take(SceneObject* object);
    void Adopt(std::unique_ptr<SceneObject> object);

    std::string m_name;
    int m_buildIndex;
    bool m_deferAwake = false;
    std::vector<std::unique_ptr<SceneObject>> m_objects;
};

// Creates an object in the active scene (runtime spawns such as pools and popups).
SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
// Finds an active-or-inactive object by name in the active and the persistent scene.
SceneObject* FindObject(std::string_view name);

} // namespace mew
