// A language's text file ({"items":[{"key":…,"value":…}]}).
#include "game/presentation/LocalizationData.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LocalizationData out;
    std::string error;
    const bool ok =
        LocalizationData::FromJson(std::string_view(reinterpret_cast<const char*>(data), size), out, error);
    if (!ok && error.empty()) __builtin_trap(); // a refusal always says why
    return 0;
}
