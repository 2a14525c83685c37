// Build-time tool: draws every sprite of the game with its own art code, once, and writes the atlas
// pages and their tables (BakedArt) into the build's data, share/mewstack/art, installed with the data,
// with the sound effects' lengths (EffectLengths).
#include "game/art/ArtDrawer.h"
#include "game/art/BakedArt.h"
#include "game/sound/EffectLengths.h"
#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    CLI::App app{"Draws the Mewstack art and writes it as baked atlases"};
    std::string dataDir, outDir;
    app.add_option("--data-dir", dataDir, "folder holding skins.json and faces.json")->required();
    app.add_option("--out", outDir, "folder to write the tables and pages into")->required();
    CLI11_PARSE(app, argc, argv);

    mew::DataFolder::SetRoot(dataDir);
    const BakedArtKey key = BakedArt::KeyFor(dataDir);
    for (const char* set : {"startup", "game"}) {
        std::unique_ptr<ArtDrawer> drawer = ArtDrawer::Make(set, dataDir, false);
        if (!drawer) {
            std::fprintf(stderr, "mewstack-art: this build cannot draw the %s art\n", set);
            return 1;
        }
        drawer->BuildAll();
        std::string error;
        if (!BakedArt::Write(outDir, set, key, drawer->Sprites(), error)) {
            std::fprintf(stderr, "mewstack-art: %s\n", error.c_str());
            return 1;
        }
    }
    // The effects' lengths, so a game nobody hears need not synthesize them.
    std::string error;
    if (!EffectLengths::Write(EffectLengths::FileIn(outDir), error)) {
        std::fprintf(stderr, "mewstack-art: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
