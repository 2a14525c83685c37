#pragma once
// Body sprites of the cats: a chubby front-facing loaf with ears, paws and a tail wrapped in front,
// coloured and patterned from a SkinDesc description, with premium and Christmas accessories.
#include "game/art/ArtCatalog.h"
#include "platform/render/Atlas.h"

#include <cairo.h>

#include <string>
#include <string_view>

class CatArt {
public:
    static mew::AtlasImage DrawSkin(const SkinDesc& skin, std::string name);
    // A plain cream cat the album lays faces on, and a dark silhouette for locked skins.
    static mew::AtlasImage DrawFaceBase(std::string name);
    static mew::AtlasImage DrawSilhouette(std::string name);
    // The same body as DrawSkin straight onto `cr`, whose user space is already the cat's box (world
    // units, see CatLayout.h), for pictures at any size such as the game's icon.
    static void DrawSkinInBox(cairo_t* cr, const SkinDesc& skin);
    // Whether the art draws a coat pattern of that (normalised) name; empty is a plain coat.
    static bool KnowsPattern(std::string_view name);
};
