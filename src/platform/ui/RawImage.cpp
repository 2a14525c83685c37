/*
 * Picks the picture a raw image repeats, and scrolls the UV rectangle of a drifting one.
 */
#include "platform/ui/RawImage.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

#include <cmath>

namespace mew {

Texture* RawImage::TileTexture(RectInt& tile) const {
    if (texture) {
        tile = {0, 0, texture->width, texture->height};
        return texture.get();
    }
    if (sprite && sprite->texture) {
        tile = sprite->rect;
        return sprite->texture.get();
    }
    // The tile is cleared as well, so no old rectangle goes with the null result.
    tile = {};
    return nullptr;
}

void DriftingBackground::Awake() {
    if (!target) target = gameObject().GetComponent<RawImage>();
}

void DriftingBackground::Update() {
    if (!m_drifting || !target) return;
    Rect& uv = target->uvRect;
    uv.x -= speedX * Time::deltaTime();
    uv.y -= speedY * Time::deltaTime();
    // Whole tiles look the same; dropping them keeps float precision over long sessions.
    uv.x -= std::floor(uv.x);
    // Rounding down also wraps negative positions: -0.05 minus -1 gives 0.95.
    uv.y -= std::floor(uv.y);
}

} // namespace mew
