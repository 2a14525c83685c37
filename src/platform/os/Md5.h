#pragma once
// MD5 digests, used where a peer expects one (the promo-code server authenticates with it).
#include <string>
#include <string_view>

namespace mew {

class Md5 {
public:
    // 32 lowercase hexadecimal digits of the MD5 of the bytes of `data`.
    static std::string Hex(std::string_view data);
};

} // namespace mew
