#pragma once
// Where a scene's sprites come from: the art baked at build time (BakedArt) when it was drawn from the
// catalogues the game reads now, else drawn at run time through the ArtDrawer seam (a player or modder
// edited skins.json, or the baked files are missing or damaged). No Cairo here (see BakedArt.h).
//
// Lifetime: a scene's builder creates one and steps it while the scene loads (baked art is ready at
// once; its pages are read on their first draw); lookups by name afterwards.
#include "platform/render/Atlas.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

class ArtDrawer;

class GameArt {
public:
    struct Desc {
        std::string set;                // "startup" or "game"
        std::filesystem::path dataDir;  // holds skins.json and faces.json
        std::filesystem::path bakedDir; // the baked art's folder; empty: always drawn
        bool useCache = true;           // drawn art is kept in the art cache folder
    };
    explicit GameArt(Desc desc);
    ~GameArt();
    GameArt(const GameArt&) = delete;
    GameArt& operator=(const GameArt&) = delete;

    // At most `maxDrawings` sprites drawn (nothing when baked); true once every sprite is there.
    bool BuildStep(int maxDrawings = 8);
    void BuildAll();
    bool IsReady() const { return m_ready; }
    float Progress() const;
    // True when the sprites are the baked ones.
    bool Baked() const { return m_baked; }

    mew::SpritePtr Get(std::string_view name) const { return m_sprites.Find(name); }
    const mew::SpriteLibrary& Sprites() const { return m_sprites; }

private:
    struct Redrawn;
    Desc m_desc;
    mew::SpriteLibrary m_sprites;
    std::unique_ptr<ArtDrawer> m_drawer;
    bool m_ready = false, m_baked = false;
};
