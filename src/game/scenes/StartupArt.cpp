#include "game/scenes/StartupArt.h"

#include "game/art/BakedArt.h"
#include "game/art/GameArt.h"
#include "platform/storage/DataFolder.h"

mew::SpriteLibrary StartupArt::Build() {
    // Baked with the game; drawn here only when the catalogues changed since (it is a handful of
    // sprites, so in one go).
    GameArt art({"startup", mew::DataFolder::Root(), BakedArt::Folder(), false});
    art.BuildAll();
    return art.Sprites();
}
