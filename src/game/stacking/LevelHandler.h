#pragma once
// The level progress as the run sees it: the objective of level n is 5 × n landed cats.
#include "game/core/PlayerPrefsManager.h"

#include <algorithm>
#include <climits>

class LevelHandler {
public:
    static constexpr int baseObjective = 5;
    static int CurrentLevel() { return PlayerPrefsManager::GetSavedLevel(); }
    // Held at the largest int for a level so high that 5 × level would not fit.
    static int CurrentObjective() {
        return static_cast<int>(
            std::min<long long>(static_cast<long long>(CurrentLevel()) * baseObjective, INT_MAX));
    }
    static int CurrentLevelAttempts() { return PlayerPrefsManager::GetAttemptsForLevel(); }
    static void LevelComplete() { PlayerPrefsManager::IncreaseSavedLevel(); }
};
