#pragma once
// One sprite to draw: its name and the drawing that makes it. Art areas hand lists of these to
// ArtLibrary, which runs a few per frame while a scene loads.
#include "platform/render/Atlas.h"

#include <functional>
#include <string>
#include <vector>

struct ArtJob {
    std::string name;
    std::function<mew::AtlasImage()> draw;
};

using ArtJobs = std::vector<ArtJob>;
