#pragma once
// One skin of the catalogue: its body sprite, id (also its index in the stored unlock array), the stem
// of its album texts and whether a normal or a premium toy wins it.
#include "platform/render/Sprite.h"

#include <string>

class CatEntry {
public:
    enum class CatType : int { Normal = 0, Premium = 1 };

    mew::SpritePtr sprite;
    int id = 0;
    std::string nameKey;
    CatType _type = CatType::Normal;
};
