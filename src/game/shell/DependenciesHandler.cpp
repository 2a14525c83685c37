/*
 * Polls the registered dependencies from a routine and loads the scene at loadSceneIndex once none
 * is pending.
 */
#include "game/shell/DependenciesHandler.h"

#include "platform/core/Engine.h"
#include "platform/routine/Yielders.h"

using mew::Yielders;

void DependenciesHandler::Start() {
    StartRoutine(WaitForDependencies());
}

int DependenciesHandler::CountPending() const {
    int pending = 0;
    for (const Dependency* d : dependencies)
        if (!d->IsReady()) ++pending;
    return pending;
}

mew::Routine DependenciesHandler::WaitForDependencies() {
    co_await Yielders::WaitForSeconds(0.25f);
    pendingDependencies = CountPending();
    while (pendingDependencies > 0) {
        // Counted before the pause, so a count of zero still waits 0.1 s before the loop ends.
        pendingDependencies = CountPending();
        co_await Yielders::WaitForSeconds(0.1f);
    }
    co_await Yielders::WaitForSeconds(0.25f);
    if (auto* engine = mew::Engine::Current()) engine->scenes().LoadSceneAsync(loadSceneIndex);
}
