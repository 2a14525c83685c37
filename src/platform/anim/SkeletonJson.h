#pragma once
// Skeleton data from a small JSON format of our own (tests and hand-made effects):
//
//   { "name": "cloud",
//     "bones": [ {"name": "root"}, {"name": "puff", "parent": "root", "x": 0, "y": 0.2,
//                "rotation": 0, "scaleX": 1, "scaleY": 1} ],
//     "slots": [ {"name": "puff", "bone": "puff", "attachment": "puff", "color": "#ffffffff"} ],
//     "skins": { "default": { "puff": { "puff": {"sprite": "cloud_puff", "x": 0, "y": 0,
//                "rotation": 0, "scaleX": 1, "scaleY": 1, "width": 0, "height": 0} } } },
//     "animations": { "puff": { "duration": 0.5,
//         "bones": { "puff": { "rotate": [ {"time": 0, "value": 0, "curve": "stepped"} ],
//                              "translate": [ {"time": 0, "x": 0, "y": 0} ],
//                              "scale": [ {"time": 0, "x": 1, "y": 1, "curve": [0.4, 0, 0.6, 1]} ] } },
//         "slots": { "puff": { "attachment": [ {"time": 0.4, "name": ""} ],
//                              "color": [ {"time": 0, "color": "#ffffff"} ] } } } } }
//
// Every field but the names is optional. Curves are "linear" (default), "stepped" or four bezier
// control values. Colours are "#RRGGBB" or "#RRGGBBAA". Sprites are looked up by name.
#include "platform/anim/SkeletonData.h"
#include "platform/render/Atlas.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace mew {

struct SkeletonLoadResult {
    std::shared_ptr<SkeletonData> data; // null on failure
    std::string error;                  // what was wrong and where
    explicit operator bool() const { return data != nullptr; }
};

using SpriteResolver = std::function<SpritePtr(std::string_view)>;

SkeletonLoadResult LoadSkeletonJson(std::string_view text, const SpriteResolver& sprites);
SkeletonLoadResult LoadSkeletonJson(std::string_view text, const SpriteLibrary& sprites);

} // namespace mew
