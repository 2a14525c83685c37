// A save snapshot file, read without touching the store.
#include "game/core/PlayerSaveStructure.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto save =
        PlayerSaveStructure::FromJson(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    if (!save && error.empty()) __builtin_trap();
    // What was taken is written back so that it reads again, the same.
    if (save && PlayerSaveStructure::FromJson(save->ToJson()) != save) __builtin_trap();
    return 0;
}
