/*
 * Supplies a scene's sprites from one of two sources, chosen in the constructor. When the baked
 * set loads, its library is moved in and the object is ready at once. Otherwise an ArtDrawer is
 * kept, and BuildStep advances it until its sprites can be copied over and the drawer released.
 * While m_ready is false m_drawer is set, which lets BuildStep and Progress use it without a null
 * test.
 */
#include "game/art/GameArt.h"

#include "game/art/ArtDrawer.h"
#include "game/art/BakedArt.h"
#include "platform/core/Log.h"

// The set drawn in full the first time a baked page of it turns out damaged, shared by its pages.
struct GameArt::Redrawn {
    std::string set;
    std::filesystem::path dataDir;
    std::unique_ptr<ArtDrawer> drawer;
    bool tried = false;

    // Draws the set at most once: later pages reuse the same drawer, or the same failure, which
    // leaves them as they were. Pixels come only from a page of equal name, width and height, so
    // rgba keeps matching the page's size.
    void Fill(mew::Texture& page) {
        if (!tried) {
            tried = true;
            drawer = ArtDrawer::Make(set, dataDir, false);
            if (drawer) drawer->BuildAll();
        }
        if (!drawer) return;
        for (const auto& fresh : drawer->Sprites().Pages())
            if (fresh->name == page.name && fresh->width == page.width && fresh->height == page.height &&
                fresh->EnsurePixels())
                page.rgba = fresh->rgba;
    }
};

GameArt::GameArt(Desc desc) : m_desc(std::move(desc)) {
    std::string why = "no folder of baked art is known";
    if (!m_desc.bakedDir.empty()) {
        auto redrawn = std::make_shared<Redrawn>();
        redrawn->set = m_desc.set;
        redrawn->dataDir = m_desc.dataDir;
        auto baked = BakedArt::Load(
            m_desc.bakedDir, m_desc.set, BakedArt::KeyFor(m_desc.dataDir),
            [redrawn](mew::Texture& page) { redrawn->Fill(page); }, why);
        if (baked) {
            m_sprites = std::move(*baked);
            m_ready = m_baked = true;
            mew::Log::Info("Art (" + m_desc.set + "): baked, " + m_desc.bakedDir.string());
            return;
        }
        // Edited catalogues are expected (a modder's skins.json); a missing or damaged table is not.
        const bool edited = why.find("drawn from other") != std::string::npos;
        mew::Log::Write(edited ? mew::LogLevel::Info : mew::LogLevel::Warning,
                        "Baked art (" + m_desc.set + "): " + why +
                            "; drawing the art (or reading it from the art cache)");
    }
    m_drawer = ArtDrawer::Make(m_desc.set, m_desc.dataDir, m_desc.useCache);
    if (!m_drawer) {
        mew::Log::Error("Baked art (" + m_desc.set + "): " + why + ", and this build cannot draw art");
        // Marked ready with an empty library, since BuildStep and Progress would otherwise go
        // through a null drawer.
        m_ready = true;
    }
}

GameArt::~GameArt() = default;

bool GameArt::BuildStep(int maxDrawings) {
    if (m_ready) return true;
    if (m_drawer->BuildStep(maxDrawings)) {
        m_sprites = m_drawer->Sprites();
        m_drawer.reset();
        m_ready = true;
    }
    return m_ready;
}

void GameArt::BuildAll() {
    while (!BuildStep(64)) {
    }
}

float GameArt::Progress() const {
    return m_ready ? 1.0f : m_drawer->Progress();
}
