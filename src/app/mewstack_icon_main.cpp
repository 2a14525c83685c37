// Build-time tool: renders the game's icon (the lobby cat) as PNG files in the icon theme layout,
// <out>/<N>x<N>/apps/<name>.png for each size asked, from the data folder's skin and face descriptions.
#include "game/art/GameIconArt.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    CLI::App app{"Renders the Mewstack icon in the icon theme layout"};
    std::string dataDir, outDir, name;
    std::vector<int> sizes;
    app.add_option("--data-dir", dataDir, "folder holding skins.json and faces.json")->required();
    app.add_option("--out", outDir, "root of the icon theme folders to write")->required();
    app.add_option("--name", name, "icon name (the file name without .png)")->required();
    app.add_option("sizes", sizes, "edge lengths in pixels")->required()->check(CLI::Range(16, 1024));
    CLI11_PARSE(app, argc, argv);

    GameIconArt icon(dataDir);
    for (int size : sizes) {
        const std::string edge = std::to_string(size);
        const std::filesystem::path dir = std::filesystem::path(outDir) / (edge + "x" + edge) / "apps";
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        const std::filesystem::path file = dir / (name + ".png");
        if (ec || !icon.WritePng(size, file.string())) {
            std::fprintf(stderr, "mewstack-icon: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
