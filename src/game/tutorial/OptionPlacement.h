#pragma once
// World positions of the room's four option buttons (treats, window, phone, album) for one screen
// shape. The scene authors one for ordinary screens and one for narrow, tall phones.
#include "platform/core/Math.h"

struct OptionPlacement {
    mew::Vector3 TreatsPosition{};
    mew::Vector3 WindowPosition{};
    mew::Vector3 PhonePosition{};
    mew::Vector3 AlbumPosition{};
};
