#pragma once
// The daily wheel's screens: the HUD button with its countdown (under btnDailyWheel, which the shell
// shows and hides by scene state), and the pop-up with the wheel, its shine, the spin button and the
// prize panel. Built after the lobby and the run's screens, so the pop-up lies above them.
struct GameSceneContext;
class DailyWheel;

DailyWheel* BuildDailyWheel(GameSceneContext& ctx);
