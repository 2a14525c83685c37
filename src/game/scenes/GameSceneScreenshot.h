#pragma once
// Builds the photo card: a full-screen drifting paw pattern with the framed cat, its name and
// description, the card's close button, the white cover the card emerges from, the flash over
// everything and the notice that tells where the picture was kept. Call it after every panel whose
// camera button uses it, so the card lies above them.
struct GameSceneContext;
class ScreenshotHandler;

class GameSceneScreenshot {
public:
    static ScreenshotHandler* Build(GameSceneContext& ctx);
};
