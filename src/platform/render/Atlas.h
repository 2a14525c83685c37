#pragma once
// Texture atlases. AtlasBuilder collects many small RGBA images (straight alpha) and packs them into
// as few pages as it can (skyline packing; each page sized to what it holds, 2048×2048 at most),
// leaving padding around every image so filtered sampling never picks up a neighbour. Each packed
// image becomes a named Sprite in a SpriteLibrary. Images that must tile (wrapping texture
// rectangles) or that exceed a page get a texture of their own.
#include "platform/render/Sprite.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mew {

// One image waiting to be packed; the fields after `rgba` become the sprite's drawing data.
struct AtlasImage {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; // width * height * 4, straight alpha, rows top to bottom
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
    float borderL = 0, borderB = 0, borderR = 0, borderT = 0; // nine-slice, pixels
    bool ownTexture = false; // true for images that tile: they get a page sized to themselves
};

// Sprites by name, plus the pages that hold them (kept alive here).
class SpriteLibrary {
public:
    void Add(SpritePtr sprite);
    void AddPage(std::shared_ptr<Texture> page);
    // Adds every sprite and page of another library; names already present are replaced.
    void Merge(const SpriteLibrary& other);

    // The sprite of that name, or null.
    SpritePtr Find(std::string_view name) const;
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    size_t Size() const { return m_sprites.size(); }
    std::vector<std::string> Names() const;
    const std::vector<std::shared_ptr<Texture>>& Pages() const { return m_pages; }

private:
    std::map<std::string, SpritePtr, std::less<>> m_sprites;
    std::vector<std::shared_ptr<Texture>> m_pages;
};

struct AtlasDesc {
    std::string name = "atlas"; // pages are called name#0, name#1 …
    int maxPageSize = 2048;     // the longest page side (the GPU's limit); pages are sized to their content
    int padding = 2;            // pixels between images; edge pixels are repeated into it
};

class AtlasBuilder {
public:
    explicit AtlasBuilder(AtlasDesc desc = {});

    // Queues an image. Empty images (0×0) are kept as 1×1 transparent sprites so lookups still work.
    void Add(AtlasImage image);
    size_t PendingCount() const { return m_images.size(); }

    // Packs everything queued so far into new pages and returns their sprites; the queue is emptied.
    SpriteLibrary Build();

private:
    AtlasDesc m_desc;
    std::vector<AtlasImage> m_images;
    int m_pageCounter = 0;
};

} // namespace mew
