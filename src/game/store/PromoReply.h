#pragma once
// The promo server's answer, read into reward entries: "0" refuses the code; anything else is a list
// of entries joined by "@", each a kind letter, one separator character and a payload (skin or face ids
// joined by ",", or a count). Entries of an unknown kind are skipped; a number that does not read as a
// whole decimal number counts as 0. Reading takes the text only, so it can be fed anything.
#include "game/store/Redeemable.h"

#include <string>
#include <string_view>
#include <vector>

struct PromoReply {
    struct Entry {
        Redeemable::Types type;
        std::vector<int> ids; // skins and faces
        long long count = 0;  // products; clamped to the 32-bit range
        std::string payload;  // the text after the separator, shown as the quantity
    };

    bool refused = false; // exactly "0"
    // In the server's form: printable ASCII, every "@"-separated entry a lower-case kind letter, its
    // separator and a payload, and at least one entry of a kind the game grants (a line end after the
    // last is allowed). An empty body or a proxy's HTML page is not, and must grant nothing.
    bool wellFormed = false;
    std::vector<Entry> entries;

    static PromoReply Parse(std::string_view body);
    // A whole decimal number (surrounding blanks allowed), clamped to the 32-bit range; 0 otherwise.
    static long long Number(std::string_view text);
};
