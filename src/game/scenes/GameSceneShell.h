#pragma once
// The lobby's shell: the settings button and popup (sound, language, text size, credits, promo codes,
// rate, share, the two social links), the credits screen, the promo-code panel, the notice toast and
// the label binder. Each screen has its own builder file; BuildShell runs them in drawing order, after
// the other areas, so the popups lie above every other screen.
struct GameSceneContext;

namespace shell {
void BuildShell(GameSceneContext& ctx);

void BuildSettings(GameSceneContext& ctx);
void BuildCredits(GameSceneContext& ctx);
void BuildPromoPanel(GameSceneContext& ctx);
void BuildNotice(GameSceneContext& ctx);
// The coin store popup, opened by the lobby's store button.
void BuildCoinStore(GameSceneContext& ctx);
// The bundle-overflow popup and its handler.
void BuildOverflowPopup(GameSceneContext& ctx);
// The binder, wired to the labels of every screen that exists; the labels of screens still to come
// are made here with their keys, under a hidden holder, for those screens to take.
void BuildLabels(GameSceneContext& ctx);
} // namespace shell
