/*
 * Draws the game's sprites a few at a time and packs each group of art into its own atlas. The
 * constructor reads the catalogues and queues named jobs; BuildStep then tries the disk cache once
 * and, failing that, takes images from ArtPrefetch in queue order, fills each group's builder and
 * merges the packed result into m_sprites. Lookups read m_sprites, so a group's sprites appear
 * only after its packing step. DrawStartupSet stands apart: it draws a small set in one go and
 * uses no instance.
 */
#include "game/art/ArtLibrary.h"

#include "game/art/ArtCache.h"
#include "game/art/CatArt.h"
#include "game/art/FaceArt.h"
#include "game/art/FurnitureArt.h"
#include "game/art/TutorialArt.h"
#include "game/art/UiArt.h"
#include "game/art/WorldArt.h"
#include "platform/core/Log.h"

#include <algorithm>

ArtLibrary::ArtLibrary(ArtLibraryDesc desc) : m_desc(std::move(desc)) {
    if (m_desc.dataDir.empty()) {
        m_skins = ArtCatalog::PackagedSkins();
        m_faces = ArtCatalog::BuiltInFaces();
    } else {
        m_skins = ArtCatalog::LoadSkins(m_desc.dataDir + "/skins.json");
        m_faces = ArtCatalog::LoadFaces(m_desc.dataDir + "/faces.json");
    }

    ArtJobs cats;
    // Each job holds its own copy of the description, since it runs long after this loop and
    // possibly on a helper thread.
    for (const SkinDesc& s : m_skins)
        cats.push_back({SkinName(s.id), [s] { return CatArt::DrawSkin(s, SkinName(s.id)); }});
    for (const FaceDesc& f : m_faces)
        cats.push_back({FaceName(f.id), [f] { return FaceArt::DrawFace(f, FaceName(f.id)); }});
    using Mood = FaceArt::Mood;
    const std::pair<const char*, Mood> moods[] = {{"face_eyes_closed", Mood::EyesClosed},
                                                  {"face_frightened", Mood::Frightened},
                                                  {"face_talking", Mood::Talking},
                                                  {"face_chewing_0", Mood::ChewingClosed},
                                                  {"face_chewing_1", Mood::ChewingBite}};
    for (auto [name, mood] : moods) {
        std::string n = name;
        Mood m = mood;
        cats.push_back({n, [n, m] { return FaceArt::DrawMood(m, n); }});
    }
    cats.push_back({"cat/face_base", [] { return CatArt::DrawFaceBase("cat/face_base"); }});
    cats.push_back({"cat/silhouette", [] { return CatArt::DrawSilhouette("cat/silhouette"); }});
    AddGroup("cats", std::move(cats));
    AddGroup("ui", UiArt::Jobs());
    AddGroup("richtext", UiArt::RichTextJobs());
    AddGroup("world", WorldArt::Jobs());
    AddGroup("furniture", FurnitureArt::Jobs());
    AddGroup("tutorial", TutorialArt::Jobs());
}

// Queues one atlas. Units measure Progress: a group of 3 jobs adds 4, one for each pass
// BuildStep's loop spends on it.
void ArtLibrary::AddGroup(const std::string& atlas, ArtJobs jobs) {
    m_totalUnits += jobs.size() + 1; // +1 for packing
    mew::AtlasDesc d;
    d.name = atlas;
    d.maxPageSize = m_desc.maxPageSize;
    m_groups.push_back({atlas, std::move(jobs), 0, false, mew::AtlasBuilder(d)});
}

namespace {
// Pixels for a cached page found damaged when it is read: from the art drawn again without the
// cache (once, however many pages need it).
std::function<void(mew::Texture&)> Redrawer(ArtLibraryDesc plain) {
    // With no cache folder the second library paints everything, so it cannot end up reading the
    // same damaged cache again.
    plain.cacheDir.clear();
    // Behind a shared pointer because std::function copies what it holds: all copies then fill and
    // reuse one library.
    auto rebuilt = std::make_shared<std::unique_ptr<ArtLibrary>>();
    return [plain, rebuilt](mew::Texture& page) {
        if (!*rebuilt) {
            *rebuilt = std::make_unique<ArtLibrary>(plain);
            (*rebuilt)->BuildAll();
        }
        // Name and size must both match, as the sprites' rectangles were made for a page of that
        // size. Without a match the page stays as it was.
        for (const auto& fresh : (*rebuilt)->Sprites().Pages())
            if (fresh->name == page.name && fresh->width == page.width && fresh->height == page.height)
                page.rgba = fresh->rgba;
    };
}
} // namespace

// Changes the library only once the load has succeeded, so after false the queued groups are still
// whole and can be drawn.
bool ArtLibrary::LoadFromCache() {
    ArtCache cache(m_desc.cacheDir, ArtCache::KeyFor(m_desc.dataDir, m_desc.maxPageSize));
    auto lib = cache.Load(Redrawer(m_desc));
    if (!lib) return false;
    m_sprites = std::move(*lib);
    m_groups.clear();
    m_fromCache = true;
    return true;
}

void ArtLibrary::StoreInCache() const {
    ArtCache cache(m_desc.cacheDir, ArtCache::KeyFor(m_desc.dataDir, m_desc.maxPageSize));
    if (!cache.Store(m_sprites)) {
        mew::Log::Warning("The art could not be kept in " + m_desc.cacheDir);
        return;
    }
    // From now on the pages can be read back from the file, so a renderer that uploads them to a
    // GPU may let go of the drawn pixels, as it does after a warm start.
    auto stored = cache.Load(Redrawer(m_desc));
    if (!stored) return;
    // Only the loader function is handed over; the sprites keep pointing at the pages that were
    // drawn.
    for (const auto& page : m_sprites.Pages())
        for (const auto& kept : stored->Pages())
            if (kept->name == page->name && kept->width == page->width && kept->height == page->height)
                page->loadPixels = kept->loadPixels;
}

bool ArtLibrary::BuildStep(int maxDrawings) {
    // At least one unit a call, or a caller looping until true with a budget of 0 would never
    // finish.
    int budget = std::max(maxDrawings, 1);
    if (!m_cacheTried && !m_ready) {
        m_cacheTried = true;
        if (!m_desc.cacheDir.empty() && LoadFromCache()) {
            m_doneUnits = m_totalUnits;
            m_ready = true;
            return true;
        }
    }
    // The prefetch keeps plain pointers into the groups' job lists, so no list may change while
    // its jobs are still to be drawn. The list is flattened group by group, the order in which the
    // loop below takes the images.
    if (!m_prefetch && !m_ready) {
        std::vector<const ArtJob*> all;
        for (const Group& g : m_groups)
            for (const ArtJob& job : g.jobs)
                all.push_back(&job);
        m_prefetch = std::make_unique<ArtPrefetch>(std::move(all), ArtPrefetch::DefaultHelpers());
    }
    // One unit a pass. With a budget of 8 and 5 jobs left in a group, a step takes five images,
    // packs the atlas and goes on with two units of the next group.
    while (!m_ready && budget > 0) {
        if (m_current >= m_groups.size()) {
            m_ready = true;
            break;
        }
        Group& g = m_groups[m_current];
        if (g.next < g.jobs.size()) {
            // g.next counts within the group and m_taken across all groups; they advance together,
            // so m_taken is this job's index in the prefetch.
            const ArtJob& job = g.jobs[g.next++];
            mew::AtlasImage img = m_prefetch->Take(m_taken++);
            img.name = job.name;
            g.builder.Add(std::move(img));
        } else if (!g.packed) {
            m_sprites.Merge(g.builder.Build());
            g.packed = true;
            // All images of the group have been taken, so the prefetch no longer needs these jobs.
            g.jobs.clear();
            g.jobs.shrink_to_fit();
            ++m_current;
        }
        ++m_doneUnits;
        --budget;
    }
    // When the budget ran out on the last packing, this reports the end now instead of one call
    // later.
    if (m_current >= m_groups.size()) m_ready = true;
    // A prefetch exists only if the set was drawn, not loaded, and is gone after this, so the
    // cache is written once at most.
    if (m_ready && m_prefetch) {
        m_prefetch.reset();
        if (!m_desc.cacheDir.empty()) StoreInCache();
    }
    return m_ready;
}

void ArtLibrary::BuildAll() {
    while (!BuildStep(64)) {
    }
}

float ArtLibrary::Progress() const {
    if (m_ready || m_totalUnits == 0) return 1.0f;
    return static_cast<float>(m_doneUnits) / static_cast<float>(m_totalUnits);
}

mew::SpritePtr ArtLibrary::Skin(int id) const {
    return Get(SkinName(id));
}
mew::SpritePtr ArtLibrary::Face(int id) const {
    return Get(FaceName(id));
}
mew::SpritePtr ArtLibrary::RichText(int index) const {
    return Get(RichTextName(index));
}

// Collections count from 1 and items from 0: (1, 0) reads kCollections[0] and kItems[0].
std::string ArtLibrary::FurnitureName(int collection, int item) {
    if (collection < 1 || collection > FurnitureArt::kCollectionCount || item < 0 ||
        item >= FurnitureArt::kItemCount)
        return {};
    return std::string("furniture/") + FurnitureArt::kCollections[collection - 1] + "/" +
           FurnitureArt::kItems[item];
}

std::string ArtLibrary::FurnitureToyName(int toy) {
    if (toy < 0 || toy >= FurnitureArt::kToyCount) return {};
    return std::string("furniture_toy/") + FurnitureArt::kToys[toy];
}

mew::SpriteLibrary ArtLibrary::DrawStartupSet(const std::string& dataDir) {
    static const char* const kUiSprites[] = {"ui/panel",        "ui/progress_frame", "ui/progress_fill",
                                             "ui/button_green", "ui/button_pink",    "ui/button_blue",
                                             "ui/glow"};
    mew::AtlasBuilder builder({"startup", 2048, 2});
    for (const ArtJob& job : UiArt::Jobs()) {
        if (std::find_if(std::begin(kUiSprites), std::end(kUiSprites),
                         [&](const char* n) { return job.name == n; }) != std::end(kUiSprites))
            builder.Add(job.draw());
    }
    // The ginger loaf with the happy face: the same cat greets the player on both start-up screens.
    // Drawn from the same catalogue as the album and the lobby.
    const auto skins =
        dataDir.empty() ? ArtCatalog::PackagedSkins() : ArtCatalog::LoadSkins(dataDir + "/skins.json");
    const auto faces = ArtCatalog::BuiltInFaces();
    // The third skin if there is one, else the first: 3 entries give index 2, 2 entries give index
    // 0. The catalogue must hold at least one skin.
    const SkinDesc& skin = skins.size() > 2 ? skins[2] : skins.front();
    builder.Add(CatArt::DrawSkin(skin, "cat"));
    builder.Add(FaceArt::DrawFace(faces.front(), "cat_face"));
    return builder.Build();
}
