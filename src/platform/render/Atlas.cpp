/*
 * Packs queued images into texture pages and hands them out as sprites found by name. Add checks
 * and repairs each image, so Build can rely on positive sizes and matching pixel data. Build gives
 * tiling and oversized images a texture of their own, sorts the rest by height, fills pages shelf
 * by shelf and copies each image in with its edges repeated. The returned library shares ownership
 * of the pages with the sprites that point to them.
 */
#include "platform/render/Atlas.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace mew {

void SpriteLibrary::Add(SpritePtr sprite) {
    if (!sprite) return;
    // The key is read before the pointer is emptied: std::move is only a cast, and the move itself
    // happens in the assignment. A sprite of the same name is replaced.
    m_sprites[sprite->name] = std::move(sprite);
}

void SpriteLibrary::AddPage(std::shared_ptr<Texture> page) {
    if (page) m_pages.push_back(std::move(page));
}

void SpriteLibrary::Merge(const SpriteLibrary& other) {
    for (const auto& [name, sprite] : other.m_sprites)
        m_sprites[name] = sprite;
    for (const auto& page : other.m_pages)
        m_pages.push_back(page);
}

SpritePtr SpriteLibrary::Find(std::string_view name) const {
    // The map's transparent comparison (std::less<>) looks a string_view up without building a
    // string.
    auto it = m_sprites.find(name);
    return it == m_sprites.end() ? nullptr : it->second;
}

std::vector<std::string> SpriteLibrary::Names() const {
    std::vector<std::string> names;
    names.reserve(m_sprites.size());
    for (const auto& [name, sprite] : m_sprites)
        names.push_back(name);
    return names;
}

AtlasBuilder::AtlasBuilder(AtlasDesc desc) : m_desc(std::move(desc)) {
    // These limits may leave no room at all: a 16-pixel page with padding 16 needs 33 pixels even
    // for a 1×1 image, so Build then gives every image its own texture.
    m_desc.maxPageSize = std::max(m_desc.maxPageSize, 16);
    m_desc.padding = std::clamp(m_desc.padding, 0, 16);
}

void AtlasBuilder::Add(AtlasImage image) {
    // Negative sides count as 0 before the conversion to size_t, which would turn them into huge
    // numbers.
    size_t expected = static_cast<size_t>(std::max(image.width, 0)) * std::max(image.height, 0) * 4;
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != expected) {
        // An image without area becomes a 1×1 clear one silently; only a wrong byte count for a
        // real size is worth a warning.
        if (image.width > 0 && image.height > 0)
            Log::Warning(fmt::format("Atlas image '{}' has {} bytes for {}x{}; left blank", image.name,
                                     image.rgba.size(), image.width, image.height));
        image.width = std::max(image.width, 1);
        image.height = std::max(image.height, 1);
        image.rgba.assign(static_cast<size_t>(image.width) * image.height * 4, 0);
    }
    m_images.push_back(std::move(image));
}

namespace {

// Smallest power of two not below v: 300 gives 512, 512 stays 512, and 0 gives 1.
int NextPow2(int v) {
    int p = 1;
    while (p < v)
        p <<= 1;
    return p;
}

struct Placement {
    size_t image;
    int x, y; // top-left of the image itself (padding lies around it)
};

// Copies an image into a page and repeats its edge pixels outwards into the padding.
void Blit(Texture& page, const AtlasImage& img, int x0, int y0, int pad) {
    const int pw = page.width;
    for (int y = -pad; y < img.height + pad; ++y) {
        int py = y0 + y;
        if (py < 0 || py >= page.height) continue;
        // Padding rows copy the nearest image row: y = -2 reads row 0, and y = height + 1 reads
        // the last row. The left and right padding below is filled for these rows too, so the
        // corners are covered.
        int sy = std::clamp(y, 0, img.height - 1);
        const uint8_t* srcRow = img.rgba.data() + static_cast<size_t>(sy) * img.width * 4;
        uint8_t* dstRow = page.rgba.data() + static_cast<size_t>(py) * pw * 4;
        std::memcpy(dstRow + static_cast<size_t>(x0) * 4, srcRow, static_cast<size_t>(img.width) * 4);
        for (int x = 1; x <= pad; ++x) {
            if (x0 - x >= 0) std::memcpy(dstRow + static_cast<size_t>(x0 - x) * 4, srcRow, 4);
            int right = x0 + img.width - 1 + x;
            if (right < pw)
                std::memcpy(dstRow + static_cast<size_t>(right) * 4, srcRow + (img.width - 1) * 4, 4);
        }
    }
}

SpritePtr MakeSprite(const AtlasImage& img, const std::shared_ptr<Texture>& page, int x, int y) {
    auto s = std::make_shared<Sprite>();
    s->name = img.name;
    s->texture = page;
    s->rect = {x, y, img.width, img.height};
    s->pivot = img.pivot;
    s->pixelsPerUnit = img.pixelsPerUnit;
    s->borderL = img.borderL;
    s->borderB = img.borderB;
    s->borderR = img.borderR;
    s->borderT = img.borderT;
    return s;
}

} // namespace

SpriteLibrary AtlasBuilder::Build() {
    SpriteLibrary lib;
    const int pad = m_desc.padding;
    const int maxSide = m_desc.maxPageSize;

    std::vector<size_t> packable;
    for (size_t i = 0; i < m_images.size(); ++i) {
        const AtlasImage& img = m_images[i];
        // Padding counts on both sides: with 2048-pixel pages and padding 2, a side of 2044 is
        // packed and one of 2045 gets its own texture.
        if (img.ownTexture || img.width + 2 * pad > maxSide || img.height + 2 * pad > maxSide) {
            auto tex = std::make_shared<Texture>();
            tex->name = img.name;
            tex->width = img.width;
            tex->height = img.height;
            tex->rgba = img.rgba;
            lib.AddPage(tex);
            lib.Add(MakeSprite(img, tex, 0, 0));
        } else {
            packable.push_back(i);
        }
    }

    // Shelf packing, tallest first: simple, and sprites of one kind share heights so shelves fill well.
    std::stable_sort(packable.begin(), packable.end(), [&](size_t a, size_t b) {
        if (m_images[a].height != m_images[b].height) return m_images[a].height > m_images[b].height;
        return m_images[a].width > m_images[b].width;
    });

    // Each pass of the outer loop makes one page. Whatever is in `packable` fits an empty page, so
    // a pass places at least one image and the loop ends.
    size_t next = 0;
    while (next < packable.size()) {
        std::vector<Placement> placed;
        int shelfY = 0, shelfH = 0, cursorX = 0, usedW = 0;
        while (next < packable.size()) {
            const AtlasImage& img = m_images[packable[next]];
            int w = img.width + 2 * pad, h = img.height + 2 * pad;
            if (cursorX + w > maxSide) { // start a new shelf
                shelfY += shelfH;
                shelfH = 0;
                cursorX = 0;
            }
            // The image that did not fit keeps its index in `next` and opens the following page.
            if (shelfY + h > maxSide) break; // page full
            placed.push_back({packable[next], cursorX + pad, shelfY + pad});
            cursorX += w;
            usedW = std::max(usedW, cursorX);
            shelfH = std::max(shelfH, h);
            ++next;
        }
        auto page = std::make_shared<Texture>();
        // The counter lives in the builder, so a later Build continues the numbering instead of
        // repeating names.
        page->name = fmt::format("{}#{}", m_desc.name, m_pageCounter++);
        // The cap matters when the limit is not a power of two: with a limit of 1000, a used width
        // of 600 rounds up to 1024 and is cut to 1000, which still holds it.
        page->width = std::min(NextPow2(usedW), maxSide);
        page->height = std::min(NextPow2(shelfY + shelfH), maxSide);
        page->rgba.assign(static_cast<size_t>(page->width) * page->height * 4, 0);
        for (const Placement& p : placed) {
            Blit(*page, m_images[p.image], p.x, p.y, pad);
            lib.Add(MakeSprite(m_images[p.image], page, p.x, p.y));
        }
        lib.AddPage(page);
    }
    m_images.clear();
    return lib;
}

} // namespace mew
