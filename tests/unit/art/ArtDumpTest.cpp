// Not a check: with MEWSTACK_ART_DUMP=<folder> set, writes every atlas page and contact sheets of
// the generated art there as PNG files, for looking at the drawings.
#include "game/art/ArtDebug.h"
#include "game/art/ArtLibrary.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

TEST(ArtDump, WritesPagesAndSheetsWhenAsked) {
    const char* dir = std::getenv("MEWSTACK_ART_DUMP");
    // An unset variable and an empty one are treated alike. The skip returns from the test body,
    // so an ordinary run builds no art and writes no files.
    if (!dir || !*dir) GTEST_SKIP() << "set MEWSTACK_ART_DUMP to a folder to dump the art";
    std::filesystem::create_directories(dir);
    ArtLibrary lib({.dataDir = MEWSTACK_TEST_DATA_DIR});
    lib.BuildAll();
    // Advances only for pages that are written, so the file numbers have no gaps; after a skipped
    // page they fall behind the page's place in the list.
    int i = 0;
    for (const auto& page : lib.Sprites().Pages())
        if (page->width * page->height <= 2048 * 2048)
            ArtDebug::WriteTexture(*page, std::string(dir) + "/page_" + std::to_string(i++) + ".png");
    std::map<std::string, std::vector<mew::SpritePtr>> byPrefix;
    for (const std::string& name : lib.Sprites().Names()) {
        // The group is the text before the first underscore or slash: "icon/coin" gives "icon".
        // With neither character, substr takes the whole name.
        std::string prefix = name.substr(0, name.find_first_of("_/"));
        // Index 10 is just past "furniture/", so "furniture/XMAS/WALLPAPER" is grouped as
        // "furniture/XMAS". "furniture_toy/OLI" also reaches this line and becomes
        // "furniture_toy".
        if (prefix == "furniture") prefix = name.substr(0, name.find('/', 10));
        byPrefix[prefix].push_back(lib.Get(name));
    }
    for (auto& [prefix, sprites] : byPrefix) {
        std::string file = prefix;
        // A slash left in the name would point into a subfolder that nothing here creates, so the
        // sheet becomes "sheet_furniture-XMAS.png".
        for (char& c : file)
            if (c == '/') c = '-';
        ArtDebug::WriteContactSheet(sprites, std::string(dir) + "/sheet_" + file + ".png", 8, 150);
    }
    // Every skin wearing a face, and every face on the album's base cat.
    std::vector<std::vector<mew::SpritePtr>> dressed, faces;
    for (int id = 0; id < ArtCatalog::kSkinCount; ++id)
        dressed.push_back({lib.Skin(id), lib.Face(id % ArtCatalog::kFaceCount)});
    for (int id = 0; id < ArtCatalog::kFaceCount; ++id)
        faces.push_back({lib.Get("cat/face_base"), lib.Face(id)});
    for (const char* m :
         {"face_eyes_closed", "face_frightened", "face_talking", "face_chewing_0", "face_chewing_1"})
        faces.push_back({lib.Get("cat/face_base"), lib.Get(m)});
    ArtDebug::WriteLayeredSheet(dressed, std::string(dir) + "/dressed.png", 9, 150);
    ArtDebug::WriteLayeredSheet(faces, std::string(dir) + "/faces_on_base.png", 8, 150);
    // A close-up of names listed in MEWSTACK_ART_ZOOM (comma separated).
    if (const char* zoom = std::getenv("MEWSTACK_ART_ZOOM")) {
        std::vector<std::vector<mew::SpritePtr>> picked;
        std::string list = zoom;
        // The last item has no comma, so its end is the list's size and the next start is one past
        // it, which ends the loop. For "a,b" start runs 0, 2, 4.
        for (size_t start = 0; start <= list.size();) {
            size_t end = list.find(',', start);
            if (end == std::string::npos) end = list.size();
            std::string item = list.substr(start, end - start);
            std::vector<mew::SpritePtr> layers; // "skin_3+face_7" stacks sprites
            for (size_t a = 0; a <= item.size();) {
                size_t b = item.find('+', a);
                if (b == std::string::npos) b = item.size();
                if (auto s = lib.Get(item.substr(a, b - a))) layers.push_back(s);
                a = b + 1;
            }
            // Names without a sprite are dropped above, so an item of unknown names adds no empty
            // cell.
            if (!layers.empty()) picked.push_back(layers);
            start = end + 1;
        }
        ArtDebug::WriteLayeredSheet(picked, std::string(dir) + "/zoom.png", 4, 400);
    }
}
