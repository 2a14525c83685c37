#pragma once
// Every sprite of the game, drawn with Cairo at load time and packed into atlases.
//
// Lifetime: the game scene's loader creates one, calls BuildStep() once per frame (each call draws a
// bounded number of sprites, so the loading bar moves) until IsReady(), then scene builders look
// sprites up by name. Tests and tools may call BuildAll() instead. Lookups before the build is done
// find only what is packed so far (nothing, until the end).
//
// Names: "skin_<0…80>", "face_<0…42>", "face_eyes_closed", "face_frightened", "face_talking",
// "face_chewing_0" (between bites), "face_chewing_1" (bite), "cat/face_base", "cat/silhouette";
// "ui/…", "icon/…", "bg/…", "world/…", "toy/…", "treat/…", "wheel/…", "furniture/<COLLECTION>/<ITEM>",
// "furniture_toy/<TOY>", and the rich-text sheet "richtext/<index>" (see RichTextIndex).
#include "game/art/ArtCatalog.h"
#include "game/art/ArtJob.h"
#include "game/art/ArtPrefetch.h"
#include "platform/render/Atlas.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Inline sprites of rich text, `<sprite=N>`. The coin must stay at 15: prices are written with it.
enum class RichTextIndex : int {
    Heart = 0,
    Star = 1,
    Paw = 2,
    CatFace = 3,
    Treat = 4,
    Toy = 5,
    PremiumToy = 6,
    Gift = 7,
    Clock = 8,
    Check = 9,
    Cross = 10,
    Lock = 11,
    Camera = 12,
    Note = 13,
    Sparkle = 14,
    Coin = 15,
    Wheel = 16,
    Sofa = 17,
    FlagEN = 18,
    FlagES = 19,
    Count = 20
};

struct ArtLibraryDesc {
    // Folder holding "skins.json" and "faces.json"; empty reads the skins of the data folder and the
    // built-in faces.
    std::string dataDir;
    int maxPageSize = 2048;
    // Folder of the on-disk atlas cache (ArtCache); empty draws everything and keeps nothing.
    std::string cacheDir{};
};

class ArtLibrary {
public:
    explicit ArtLibrary(ArtLibraryDesc desc = {});

    // Draws at most `maxDrawings` sprites (packing an atlas counts as one); true once everything is built.
    bool BuildStep(int maxDrawings = 8);
    void BuildAll();
    bool IsReady() const { return m_ready; }
    // True when the sprites came from the on-disk cache instead of being drawn.
    bool FromCache() const { return m_fromCache; }
    // 0…1 share of the work done.
    float Progress() const;

    // The sprite of that name, or null (before the build finishes, or for an unknown name).
    mew::SpritePtr Get(std::string_view name) const { return m_sprites.Find(name); }
    mew::SpritePtr Skin(int id) const;
    mew::SpritePtr Face(int id) const;
    mew::SpritePtr RichText(int index) const;
    const mew::SpriteLibrary& Sprites() const { return m_sprites; }
    const std::vector<SkinDesc>& Skins() const { return m_skins; }
    const std::vector<FaceDesc>& Faces() const { return m_faces; }

    static std::string SkinName(int id) { return "skin_" + std::to_string(id); }
    static std::string FaceName(int id) { return "face_" + std::to_string(id); }
    static std::string RichTextName(int index) { return "richtext/" + std::to_string(index); }
    // By the stored enum values: collection 1 (SECOND_HAND) … 6 (XMAS), item 0 (POST) … 9 (FOODBOWLS);
    // empty for NONE or anything out of range.
    static std::string FurnitureName(int collection, int item);
    // Toy 0 (MOUSE), 1 (FISH), 2 (OLI).
    static std::string FurnitureToyName(int toy);

    // The few sprites the first two scenes show, drawn at once from the catalogues of `dataDir` (empty:
    // the data folder's): "ui/panel", "ui/progress_frame", "ui/progress_fill", "ui/button_green",
    // "ui/button_pink", "ui/button_blue", "ui/glow", and "cat" / "cat_face" (body and face of the
    // greeting cat, sharing one canvas).
    static mew::SpriteLibrary DrawStartupSet(const std::string& dataDir);

private:
    struct Group {
        std::string atlas;
        ArtJobs jobs;
        size_t next = 0;
        bool packed = false;
        mew::AtlasBuilder builder;
    };
    void AddGroup(const std::string& atlas, ArtJobs jobs);
    bool LoadFromCache();
    void StoreInCache() const;

    ArtLibraryDesc m_desc;
    std::vector<SkinDesc> m_skins;
    std::vector<FaceDesc> m_faces;
    std::vector<Group> m_groups;
    size_t m_current = 0;
    size_t m_doneUnits = 0, m_totalUnits = 0;
    bool m_ready = false;
    bool m_cacheTried = false, m_fromCache = false;
    mew::SpriteLibrary m_sprites;
    // Started on the first step, once every group is known; jobs are taken in group order.
    std::unique_ptr<ArtPrefetch> m_prefetch;
    size_t m_taken = 0;
};
