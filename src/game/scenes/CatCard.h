#pragma once
// The cat on a card: a shine turning behind the cat's picture (body with its face on top), its name
// and its description, the binder writing both texts. The album's description card, the rescue's
// reward and the photo card build theirs here, each with its own names and places.
#include "game/scenes/SceneKit.h"

class GameSprites;

class CatCard {
public:
    // The card's objects' names: scripts and tests find them by these.
    struct Names {
        const char* shine;
        const char* cat;
        const char* face;
        const char* name;
        const char* description;
    };
    // Where they lie on the card (the face covers the cat) and how the name reads.
    struct Layout {
        kit::Place shine, cat, name, description;
        float nameSize, nameOutline, descriptionSize;
    };
    struct Def {
        Names names;
        Layout layout;
        mew::SceneObject* parent = nullptr;
        mew::Color nameColor = kit::kInk;
        bool catCatchesTaps = false; // the photo card's cat takes taps, so none reach the lobby
    };

    static CatCard Build(mew::Scene& s, const GameSprites& art, const Def& d);

    mew::Image* shine = nullptr;
    mew::Image* cat = nullptr;
    mew::Label* name = nullptr;
    mew::Label* description = nullptr;
};
