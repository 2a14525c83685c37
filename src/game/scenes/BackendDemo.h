#pragma once
// A stand-in scene 0 that shows the drawing layer at work (a lobby backdrop, a cat, a panel with
// rich text and a coin, a drifting pattern and a turning shine) until the game's own scenes exist.
// Remove it, and its one call in GameApp::RegisterScenes, when scene 0 is built for real.
namespace mew {
class SceneLoad;
}

void BuildBackendDemoScene(mew::SceneLoad& load);
