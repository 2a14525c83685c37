#pragma once
// A texture drawn in a UI rectangle through a UV rectangle. UVs beyond 0…1 repeat the picture, so a
// small pattern tiles a whole panel and moving the UV rectangle scrolls it (drifting backgrounds).
// The picture is either a whole texture or one sprite's rectangle of its atlas page.
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

#include <memory>

namespace mew {

class RawImage : public Graphic {
public:
    std::shared_ptr<Texture> texture;
    SpritePtr sprite; // used when no texture is set: its rectangle is the tile
    Rect uvRect{0, 0, 1, 1};

    // The texture and the pixel rectangle that one UV unit covers (null texture: plain colour).
    Texture* TileTexture(RectInt& tile) const;
};

// Moves a RawImage's UV rectangle by (−speedX·dt, −speedY·dt) every frame while drifting.
// The rectangle's position is kept within one tile (the picture repeats, so nothing shows).
class DriftingBackground : public Component {
public:
    RawImage* target = nullptr; // defaults to the RawImage on the same object
    float speedX = 0.2f, speedY = 0.2f;

    void Stop() { m_drifting = false; }
    void Play() { m_drifting = true; }
    bool drifting() const { return m_drifting; }

    void Awake() override;
    void Update() override;

private:
    bool m_drifting = true;
};

} // namespace mew
