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

// The skyline of a page being filled: the top edge of what is placed so far, as segments from left to
// right covering the page's whole width. Each image goes where its top ends lowest (bottom-left), which
// packs mixed sizes tighter than shelves do.
class Skyline {
public:
    explicit Skyline(int side) : m_side(side), m_nodes{{0, 0, side}} {}

    // Where a w × h box goes (its top-left), or false when it fits nowhere on the page.
    bool Place(int w, int h, int& outX, int& outY) {
        size_t best = m_nodes.size();
        int bestTop = 0, bestX = 0, bestY = 0;
        for (size_t i = 0; i < m_nodes.size(); ++i) {
            const int x = m_nodes[i].x;
            if (x + w > m_side) break;
            int y = 0;
            for (size_t j = i; j < m_nodes.size() && m_nodes[j].x < x + w; ++j)
                y = std::max(y, m_nodes[j].y);
            if (y + h > m_side) continue;
            if (best == m_nodes.size() || y + h < bestTop) best = i, bestTop = y + h, bestX = x, bestY = y;
        }
        if (best == m_nodes.size()) return false;
        Raise(best, bestX, bestY + h, w);
        outX = bestX;
        outY = bestY;
        return true;
    }

private:
    struct Node {
        int x, y, width;
    };
    // The span [x, x + w) now ends at `top`: one node for it, the ones under it cut back or dropped.
    void Raise(size_t at, int x, int top, int w) {
        m_nodes.insert(m_nodes.begin() + static_cast<std::ptrdiff_t>(at), Node{x, top, w});
        for (size_t k = at + 1; k < m_nodes.size();) {
            Node& n = m_nodes[k];
            if (n.x >= x + w) break;
            const int cut = x + w - n.x;
            n.x += cut;
            n.width -= cut;
            if (n.width > 0) break;
            m_nodes.erase(m_nodes.begin() + static_cast<std::ptrdiff_t>(k));
        }
        for (size_t k = 0; k + 1 < m_nodes.size();) {
            if (m_nodes[k].y == m_nodes[k + 1].y) {
                m_nodes[k].width += m_nodes[k + 1].width;
                m_nodes.erase(m_nodes.begin() + static_cast<std::ptrdiff_t>(k + 1));
            } else {
                ++k;
            }
        }
    }

    int m_side;
    std::vector<Node> m_nodes;
};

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

    // Tallest first: the skyline then stays flat, and sprites of one kind (sharing heights) sit together.
    std::stable_sort(packable.begin(), packable.end(), [&](size_t a, size_t b) {
        if (m_images[a].height != m_images[b].height) return m_images[a].height > m_images[b].height;
        return m_images[a].width > m_images[b].width;
    });

    // Pages are sized to what they hold (no rounding up), at most maxSide on each side.
    std::vector<size_t> left = std::move(packable);
    while (!left.empty()) {
        std::vector<Placement> placed;
        std::vector<size_t> later;
        Skyline skyline(maxSide);
        int usedW = 0, usedH = 0;
        for (size_t i : left) {
            const AtlasImage& img = m_images[i];
            const int w = img.width + 2 * pad, h = img.height + 2 * pad;
            int x = 0, y = 0;
            if (!skyline.Place(w, h, x, y)) {
                later.push_back(i);
                continue;
            }
            placed.push_back({i, x + pad, y + pad});
            usedW = std::max(usedW, x + w);
            usedH = std::max(usedH, y + h);
        }
        if (placed.empty()) break; // cannot happen: whatever is left fits an empty page
        auto page = std::make_shared<Texture>();
        page->name = fmt::format("{}#{}", m_desc.name, m_pageCounter++);
        page->width = usedW;
        page->height = usedH;
        page->rgba.assign(static_cast<size_t>(page->width) * page->height * 4, 0);
        for (const Placement& p : placed) {
            Blit(*page, m_images[p.image], p.x, p.y, pad);
            lib.Add(MakeSprite(m_images[p.image], page, p.x, p.y));
        }
        lib.AddPage(page);
        left = std::move(later);
    }
    m_images.clear();
    return lib;
}

} // namespace mew
