#pragma once
// The seam between the art the game reads and the art it can draw. GameArt asks for a drawer only
// when the baked art cannot be used; the Cairo side (ArtDrawer.cpp) makes one that draws the set with
// the game's art code, a bounded number of sprites a step, keeping it in the art cache folder
// (ArtCache). A build without Cairo defines Make to return null and so shows only baked art.
#include "platform/render/Atlas.h"

#include <filesystem>
#include <memory>
#include <string>

class ArtDrawer {
public:
    virtual ~ArtDrawer() = default;

    // Draws at most `maxDrawings` sprites; true once the whole set is there.
    virtual bool BuildStep(int maxDrawings) = 0;
    virtual float Progress() const = 0;
    virtual const mew::SpriteLibrary& Sprites() const = 0;
    // True when the drawn art came from the art cache folder instead of being painted.
    virtual bool FromCache() const = 0;

    // A drawer of the set ("startup" or "game") from the catalogues of `dataDir`; `useCache` keeps
    // and reads the drawing in the art cache folder. Null where the build cannot draw.
    static std::unique_ptr<ArtDrawer> Make(const std::string& set, const std::filesystem::path& dataDir,
                                           bool useCache);

    void BuildAll() {
        while (!BuildStep(64)) {
        }
    }
};
