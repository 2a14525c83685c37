#pragma once
// The first scene's controller: when the scene starts it waits until every registered dependency
// reports ready, counting again every 0.1 s without a time-out, and then loads the next scene. With
// everything ready at once the next scene starts loading 0.5 s after the first scene started.
// Lives in the first scene and ends with it.
#include "game/shell/Dependency.h"
#include "platform/core/Component.h"
#include "platform/core/Refs.h"

#include <vector>

// What the first scene waits for.
struct DependenciesHandlerRefs {
    std::vector<Dependency*> dependencies;
    MEW_REFS("FirstScene::Build", dependencies)
};

class DependenciesHandler : public mew::Component, public DependenciesHandlerRefs {
public:
    void CheckWiring() const override { mew::CheckRefs(*this, "DependenciesHandler"); }
    int pendingDependencies = 999;
    int loadSceneIndex = 1;

    void Start() override;

private:
    mew::Routine WaitForDependencies();
    int CountPending() const;
};
