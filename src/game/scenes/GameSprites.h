#pragma once
// The sprites the game scene is dressed with. It takes them from the art library when the game has
// one, and paints plain stand-ins (flat shapes in the game's colours) for every name the library
// does not hold, so the scene always has a complete set.
#include "platform/render/Atlas.h"

#include <memory>
#include <string>
#include <string_view>

class GameSprites {
public:
    GameSprites();
    ~GameSprites();
    // Builds everything at once; tests and benchmarks use it, the loader uses the steps.
    void BuildAll();
    // One bounded piece of work; true when everything is ready.
    bool BuildStep();
    float Progress() const;

    // The sprite of that name (the art library's names: "skin_<id>", "face_<id>", "face_eyes_closed",
    // "face_frightened", "world/…", "ui/…"); never null once built.
    mew::SpritePtr Get(std::string_view name) const;
    mew::SpritePtr Skin(int id) const { return Get("skin_" + std::to_string(id)); }
    mew::SpritePtr Face(int id) const { return Get("face_" + std::to_string(id)); }

private:
    struct Art;
    std::unique_ptr<Art> m_art;
    mew::SpriteLibrary m_own;
    int m_stage = 0;
};
