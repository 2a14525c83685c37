/*
 * Compares the stored coin total less `unrevealed` every frame, and rewrites the label only when
 * that figure changes.
 */
#include "game/presentation/CoinBalance.h"

#include "game/core/PlayerPrefsManager.h"
#include "game/presentation/CounterText.h"

void CoinBalance::OnEnable() {
    // Forgets the last figure, so the call below normally writes the label at once.
    m_shown = -1;
    Update();
}

void CoinBalance::Update() {
    const int64_t coins = PlayerPrefsManager::getPlayerCoins() - unrevealed;
    if (coins == m_shown) return;
    m_shown = coins;
    CounterText::Show(label, coins);
}
