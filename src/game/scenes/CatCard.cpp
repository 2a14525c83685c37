/*
 * Turns a Def into scene objects: the shine, the cat and the two labels go under d.parent, while
 * the face goes under the cat so that it moves and hides with it. Build returns pointers to the
 * first four; the face is not among them and has to be found by its name. The sprites set here are
 * starting pictures, and neither label gets a text.
 */
#include "game/scenes/CatCard.h"

#include "game/scenes/GameSprites.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

using namespace mew;
using kit::ImageDef;
using kit::LabelDef;

// The unity build batches this file with others: its names keep to a namespace of their own.
namespace {
namespace cat_card {
// The face lies over the whole cat.
constexpr kit::Place Over(const kit::Place& cat) {
    // The cat's own offset is left out because the face is its child, and adding it again would
    // shift the face twice. The album's cat, at y -160 and 500 by 360, gives a centred face of 500
    // by 360.
    return {0.5f, 0.5f, 0, 0, cat.w, cat.h};
}
} // namespace cat_card
} // namespace

CatCard CatCard::Build(Scene& s, const GameSprites& art, const Def& d) {
    const Layout& at = d.layout;
    CatCard card;
    card.shine = kit::Spawn(s, ImageDef{.name = d.names.shine,
                                        .parent = d.parent,
                                        .place = at.shine,
                                        .sprite = art.Get("ui/shine"),
                                        .catchTaps = false});
    card.cat = kit::Spawn(s, ImageDef{.name = d.names.cat,
                                      .parent = d.parent,
                                      .place = at.cat,
                                      .sprite = art.Skin(0),
                                      .catchTaps = d.catCatchesTaps,
                                      .preserveAspect = true});
    // This takes the cat's object, so it has to wait until the cat exists, although the shine is
    // spawned first to lie beneath it.
    kit::CentreBehind(card.shine, card.cat->gameObject());
    kit::Spawn(s, ImageDef{.name = d.names.face,
                           .parent = &card.cat->gameObject(),
                           .place = cat_card::Over(at.cat),
                           .sprite = art.Face(1),
                           .preserveAspect = true});
    card.name = kit::Spawn(s, LabelDef{.name = d.names.name,
                                       .parent = d.parent,
                                       .place = at.name,
                                       .size = at.nameSize,
                                       .color = d.nameColor,
                                       .bold = true,
                                       .outline = Color::White(),
                                       .outlineWidth = at.nameOutline});
    card.description = kit::Spawn(s, LabelDef{.name = d.names.description,
                                              .parent = d.parent,
                                              .place = at.description,
                                              .size = at.descriptionSize});
    return card;
}
