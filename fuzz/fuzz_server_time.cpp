// The time server's reply: read exactly, or not at all.
#include "game/time/ServerTimeHandler.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string reply(reinterpret_cast<const char*>(data), size);
    const auto t = ServerTimeHandler::ParseReply(reply);
    if (t && (size != 19 || !t->IsValid())) __builtin_trap(); // only the exact 19-character form is read
    return 0;
}
