#pragma once
// What a cat can wear, by the name the skin catalogue gives it: prints on the coat (stars, hearts,
// clouds, a galaxy; drawn inside the body's outline, clear of the face) and pieces worn over the cat
// (hats, bows, glasses, sparkles…). Names are normalised (see ArtCatalog::Normalize).
#include "game/art/ArtCatalog.h"
#include "game/art/ArtPaint.h"

#include <cairo.h>

#include <string_view>

class CatAccessories {
public:
    using Draw = void (*)(cairo_t* cr, const SkinDesc& skin);
    struct Look {
        Draw print = nullptr; // on the coat, inside the body's clip
        Draw worn = nullptr;  // over the finished cat
    };

    // The drawings of that accessory; null for a name the art does not know.
    static const Look* Find(std::string_view name);
    // Empty is "no accessory", which every skin may have.
    static bool Knows(std::string_view name) { return name.empty() || Find(name) != nullptr; }

    // What the skin's accessory draws on the coat / over the cat; a premium cat without an accessory
    // the art knows still sparkles.
    static void DrawPrint(cairo_t* cr, const SkinDesc& skin);
    static void DrawWorn(cairo_t* cr, const SkinDesc& skin);

    // Stars strewn over the coat: dots of radius `dot`, every fourth a twinkle.
    static void StarField(cairo_t* cr, paint::Rng& rng, int count, double dot, mew::Color star);
    // The five twinkles around a premium cat, jittered by `seed`.
    static void Sparkles(cairo_t* cr, int seed);
};
