#include "game/art/GameIconArt.h"

#include "game/art/ArtCanvas.h"
#include "game/art/ArtPaint.h"
#include "game/art/CatArt.h"
#include "game/art/CatLayout.h"
#include "game/art/FaceArt.h"

using namespace paint;

namespace {

// In icon sizes (the tile is 1 × 1): the margin launchers expect around a tile, its corner, and how much
// of the tile's width the cat fills.
constexpr double kTileMargin = 0.04;
constexpr double kTileCorner = 0.22;
constexpr double kCatWidth = 0.78;
constexpr double kCatBottom = 0.84; // where the cat's box ends, from the top

void Draw(ArtCanvas& canvas, const SkinDesc& skin, const FaceDesc& face) {
    cairo_t* cr = canvas.cr();
    const double size = canvas.Width();
    cairo_scale(cr, size, size);

    const double tile = 1 - 2 * kTileMargin;
    RoundedRect(cr, kTileMargin, kTileMargin, tile, tile, kTileCorner);
    FillVertical(cr, kTileMargin, Hex(0xffe3ef), 1 - kTileMargin, Hex(0xf7b9d2));
    // The lobby's warm glow behind the cat and a floor line it sits on.
    Ellipse(cr, 0.5, 0.55, 0.40, 0.34);
    FillRadial(cr, 0.5, 0.55, 0.40, Hex(0xfff6d8, 0.95f), Hex(0xfff6d8, 0));
    Ellipse(cr, 0.5, kCatBottom, 0.36, 0.045);
    Fill(cr, Hex(0xc9799c), 0.35f);

    const double scale = kCatWidth / catlayout::kBoxWidth;
    cairo_save(cr);
    cairo_translate(cr, 0.5 - kCatWidth / 2, kCatBottom - catlayout::kBoxHeight * scale);
    cairo_scale(cr, scale, scale);
    CatArt::DrawSkinInBox(cr, skin);
    FaceArt::DrawFaceInBox(cr, face);
    cairo_restore(cr);
}

} // namespace

GameIconArt::GameIconArt(const std::string& dataDir) {
    const std::vector<SkinDesc> skins =
        dataDir.empty() ? ArtCatalog::PackagedSkins() : ArtCatalog::LoadSkins(dataDir + "/skins.json");
    const std::vector<FaceDesc> faces =
        dataDir.empty() ? ArtCatalog::BuiltInFaces() : ArtCatalog::LoadFaces(dataDir + "/faces.json");
    if (!skins.empty()) m_skin = skins.front();
    if (!faces.empty()) m_face = faces.front();
}

std::vector<uint8_t> GameIconArt::DrawRGBA(int size) const {
    ArtCanvas canvas(size, size);
    Draw(canvas, m_skin, m_face);
    return canvas.ToRGBA();
}

bool GameIconArt::WritePng(int size, const std::string& path) const {
    ArtCanvas canvas(size, size);
    Draw(canvas, m_skin, m_face);
    return canvas.WritePng(path);
}
