#pragma once
// Builds the rescue: the garden with the bush, the stray's eyes and the two toys (world objects over
// the lobby view, hidden until the window opens the rescue), and its UI: back button, interest bar,
// inventory, toy store and reward panel, plus the white flash between the lobby and the garden.
struct GameSceneContext;
class CatRescueHandler;

class GameSceneRescue {
public:
    static CatRescueHandler* Build(GameSceneContext& ctx);
    // The white flash between the lobby and the garden; call it last so it covers every panel.
    static void BuildFlash(GameSceneContext& ctx, CatRescueHandler* handler);
};
