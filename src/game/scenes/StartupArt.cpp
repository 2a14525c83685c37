#include "game/scenes/StartupArt.h"

#include "game/art/ArtCatalog.h"
#include "game/art/CatArt.h"
#include "game/art/FaceArt.h"
#include "game/art/UiArt.h"

#include <algorithm>
#include <string>

namespace {
const char* const kUiSprites[] = {"ui/panel",        "ui/progress_frame", "ui/progress_fill",
                                  "ui/button_green", "ui/button_pink",    "ui/button_blue",
                                  "ui/glow"};
}

mew::SpriteLibrary StartupArt::Build() {
    mew::AtlasBuilder builder({"startup", 2048, 2});
    for (const ArtJob& job : UiArt::Jobs()) {
        if (std::find_if(std::begin(kUiSprites), std::end(kUiSprites),
                         [&](const char* n) { return job.name == n; }) != std::end(kUiSprites))
            builder.Add(job.draw());
    }
    // The ginger loaf with the happy face: the same cat greets the player on both start-up screens.
    // Drawn from the same catalogue as the album and the lobby.
    const auto skins = ArtCatalog::PackagedSkins();
    const auto faces = ArtCatalog::BuiltInFaces();
    const SkinDesc& skin = skins.size() > 2 ? skins[2] : skins.front();
    builder.Add(CatArt::DrawSkin(skin, "cat"));
    builder.Add(FaceArt::DrawFace(faces.front(), "cat_face"));
    return builder.Build();
}
