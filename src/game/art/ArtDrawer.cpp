// The Cairo side of the seam: the sets the game draws, for GameArt and the build tool.
#include "game/art/ArtDrawer.h"

#include "game/art/ArtCache.h"
#include "game/art/ArtLibrary.h"

namespace {

// Pages of the game set stay at 512 a side (well under any GPU's limit): a screen then uploads only
// the pages holding what it shows (a 10-cat windowed run: 18 MiB of pages; 27 at 1024, 35 at 2048).
// Sprites larger than that get a page of their own, as before.
constexpr int kGamePageSide = 512;

// The game set: every sprite of the art library.
class LibraryDrawer final : public ArtDrawer {
public:
    explicit LibraryDrawer(ArtLibraryDesc desc) : m_library(std::move(desc)) {}
    bool BuildStep(int maxDrawings) override { return m_library.BuildStep(maxDrawings); }
    float Progress() const override { return m_library.Progress(); }
    const mew::SpriteLibrary& Sprites() const override { return m_library.Sprites(); }
    bool FromCache() const override { return m_library.FromCache(); }

private:
    ArtLibrary m_library;
};

// The startup set: a handful of sprites, drawn in one step.
class StartupDrawer final : public ArtDrawer {
public:
    explicit StartupDrawer(std::filesystem::path dataDir) : m_dataDir(std::move(dataDir)) {}
    bool BuildStep(int) override {
        if (!m_done) m_sprites = ArtLibrary::DrawStartupSet(m_dataDir.string());
        m_done = true;
        return true;
    }
    float Progress() const override { return m_done ? 1.0f : 0.0f; }
    const mew::SpriteLibrary& Sprites() const override { return m_sprites; }
    bool FromCache() const override { return false; }

private:
    std::filesystem::path m_dataDir;
    mew::SpriteLibrary m_sprites;
    bool m_done = false;
};

} // namespace

std::unique_ptr<ArtDrawer> ArtDrawer::Make(const std::string& set, const std::filesystem::path& dataDir,
                                           bool useCache) {
    if (set == "startup") return std::make_unique<StartupDrawer>(dataDir);
    if (set != "game") return nullptr;
    return std::make_unique<LibraryDrawer>(ArtLibraryDesc{
        dataDir.string(), kGamePageSide, useCache ? ArtCache::Folder().string() : std::string()});
}
