#pragma once
// The descriptions the cat art is drawn from: one SkinDesc per skin (data/skins.json) and one FaceDesc
// per face (data/faces.json). Enum-like fields stay as normalised text (lower case, no spaces, '_' or
// '-'). The skins file is the one catalogue of how each cat looks: a pattern or accessory the art has no
// drawing for is an error naming the skin (which keeps the rest of its look). Loading never fails: a
// missing or malformed skins file is an error and the cats are drawn plain; faces fall back to the
// built-in descriptions.
#include "platform/render/Color.h"

#include <string>
#include <string_view>
#include <vector>

struct SkinDesc {
    int id = 0;
    std::string nameKey;
    bool premium = false;
    mew::Color base{0.98f, 0.85f, 0.62f, 1};
    std::string pattern = "solid";
    std::vector<mew::Color> patternColors;
    mew::Color eyes{0.3f, 0.22f, 0.25f, 1};
    std::string accessory;                   // empty for none
    std::vector<mew::Color> accessoryColors; // optional; each accessory has its own defaults
    bool christmas = false;
};

struct FaceDesc {
    int id = 0;
    std::string eyes = "round";
    std::string mouth = "w";
    std::string blush; // empty for none; "pink", "lines", "hearts" …
    std::string extra; // empty for none
};

class ArtCatalog {
public:
    static constexpr int kSkinCount = 81;
    static constexpr int kFaceCount = 43;

    // Reads the file; entries come back ordered by id, exactly kSkinCount/kFaceCount of them. A skin the
    // file lacks is a plain cream cat (and an error); a face it lacks keeps its built-in look.
    static std::vector<SkinDesc> LoadSkins(const std::string& path);
    // "skins.json" of the data folder: what every screen draws its cats from.
    static std::vector<SkinDesc> PackagedSkins();
    static std::vector<FaceDesc> LoadFaces(const std::string& path);
    static std::vector<SkinDesc> ParseSkins(std::string_view json, std::string_view source);
    static std::vector<FaceDesc> ParseFaces(std::string_view json, std::string_view source);

    static std::vector<FaceDesc> BuiltInFaces();

    static std::string Normalize(std::string_view text);
};
