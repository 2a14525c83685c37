// The promo server's answer as the game reads it.
#include "game/store/PromoReply.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const PromoReply reply = PromoReply::Parse(body);
    for (const auto& e : reply.entries)
        if (e.payload.size() > size) __builtin_trap(); // a payload is a piece of the body
    // Only a reward list grants: a reply in the server's form is never refused and has entries.
    if (reply.wellFormed && (reply.refused || reply.entries.empty())) __builtin_trap();
    PromoReply::Number(body);
    return 0;
}
