/*
 * Hands the drawing to a temporary GameIconArt that lives just for the call.
 */
#include "app/WindowIcon.h"

#include "game/art/GameIconArt.h"

std::vector<uint8_t> WindowIcon::Rgba(int size) {
    return GameIconArt().DrawRGBA(size);
}
