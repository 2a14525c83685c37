#pragma once
// Builds the album popup: title, the two mode tabs, the page of eight slots on its coloured
// background, the arrows and page dots, the description panel, and the lobby's album button. The
// tabs and arrows drive the grid and the dots together. Call it before the photo card's builder, so
// the card lies above the description panel.
struct GameSceneContext;
class GalleryHandler;

class GameSceneAlbum {
public:
    static GalleryHandler* Build(GameSceneContext& ctx);
};
