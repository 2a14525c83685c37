// The cat names and descriptions file ({"items":[{"ID":…,"Name":…,"Desc":…}]}).
#include "game/collection/CatData.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Feeds arbitrary bytes to the parser through a view that carries its own length, and traps when a
// refusal leaves the error text empty.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CatData out;
    std::string error;
    const bool ok =
        CatData::FromJson(std::string_view(reinterpret_cast<const char*>(data), size), out, error);
    if (!ok && error.empty()) __builtin_trap();
    return 0;
}
