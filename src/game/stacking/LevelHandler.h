#pragma once
// The level progress as the run sees it: the objective of level n is 5 × n landed cats.
#include "game/core/PlayerPrefsManager.h"

class LevelHandler {
public:
    static constexpr int baseObjective = 5;
    static int CurrentLevel() { return PlayerPrefsManager::GetSavedLevel(); }
    static int CurrentObjective() { return CurrentLevel() * baseObjective; }
    static int CurrentLevelAttempts() { return PlayerPrefsManager::GetAttemptsForLevel(); }
    static void LevelComplete() { PlayerPrefsManager::IncreaseSavedLevel(); }
};
