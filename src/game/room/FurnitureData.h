#pragma once
// Reads the furniture collections (data/furniture.json) and the toys (data/furniture_toys.json).
// A file that is not valid JSON, or an entry with a missing or wrong field, is reported naming the
// file and the entry; every entry that could be read is kept, and an item that could not is simply
// not for sale (never sold at a made-up price).
#include "game/room/FurnitureCollection.h"
#include "game/room/FurnitureToyCollection.h"
#include "platform/render/Sprite.h"

#include <functional>
#include <string>
#include <vector>

class FurnitureData {
public:
    static constexpr const char* kCollectionsFile = "furniture.json";
    static constexpr const char* kToysFile = "furniture_toys.json";
    static constexpr int kMaxPrice = 1000000;
    using SpriteLookup = std::function<mew::SpritePtr(const std::string&)>;

    // Indexed by FURNITURE_COLLECTION value: entry 0 is NONE (no pictures), 1…6 the collections.
    static std::vector<FurnitureCollection> ParseCollections(const std::string& text, const std::string& file,
                                                             const SpriteLookup& sprite,
                                                             std::vector<std::string>& errors);
    static FurnitureToyCollection ParseToys(const std::string& text, const std::string& file,
                                            const SpriteLookup& sprite, std::vector<std::string>& errors);

    // From the packaged data folder; errors go to the log.
    static std::vector<FurnitureCollection> LoadCollections(const SpriteLookup& sprite);
    static FurnitureToyCollection LoadToys(const SpriteLookup& sprite);
};
