#pragma once
// The sprites the game scene is dressed with: the art library's, plus the few the gameplay screen
// draws for itself (the frames of the tap hint).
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

    // The sprite of that name ("skin_<id>", "face_<id>", "face_eyes_closed", "world/…", "ui/…",
    // "ui/tap_0|1"), or null before the build is done or for an unknown name.
    mew::SpritePtr Get(std::string_view name) const;
    mew::SpritePtr Skin(int id) const { return Get("skin_" + std::to_string(id)); }
    mew::SpritePtr Face(int id) const { return Get("face_" + std::to_string(id)); }

private:
    struct Art;
    std::unique_ptr<Art> m_art;
    mew::SpriteLibrary m_own;
    int m_stage = 0;
};
