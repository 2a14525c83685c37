#pragma once
// Face sprites, laid over any body: eyes, nose, mouth, blush and small extras from a FaceDesc
// description, plus the moods the game switches to (eyes closed, frightened, talking, chewing).
// They share the body canvas (see CatLayout.h), so both sprites line up on one transform.
#include "game/art/ArtCatalog.h"
#include "platform/render/Atlas.h"

#include <cairo.h>

#include <string>

class FaceArt {
public:
    static mew::AtlasImage DrawFace(const FaceDesc& face, std::string name);
    // The same face straight onto `cr`, whose user space is already the cat's box (see CatLayout.h).
    static void DrawFaceInBox(cairo_t* cr, const FaceDesc& face);

    enum class Mood { EyesClosed, Frightened, Talking, ChewingClosed, ChewingBite };
    static mew::AtlasImage DrawMood(Mood mood, std::string name);
};
