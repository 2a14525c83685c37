// A baked atlas page (QOI) as the game decodes it on its first draw.
#include "platform/render/QoiImage.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    int width = 0, height = 0;
    if (!mew::QoiImage::ReadSize(data, size, width, height)) return 0;
    // The table names the size; pages stay small here so the fuzzer's memory limit holds.
    if (static_cast<int64_t>(width) * height > 1 << 20) return 0;
    std::vector<uint8_t> out;
    std::string error;
    if (mew::QoiImage::Decode(data, size, width, height, out, error) &&
        out.size() != static_cast<size_t>(width) * height * 4)
        __builtin_trap(); // a decoded page always fills its size
    return 0;
}
