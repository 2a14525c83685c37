/*
 * Turns the text of a promo answer into a PromoReply by cutting it at "@" and reading each piece
 * by its first letter. Parse drives the work: Split hands out views into the text, KindOf picks
 * the reward type, and Number reads ids and counts. Form and kind are judged separately, so
 * entries can be filled while wellFormed stays false.
 */
#include "game/store/PromoReply.h"

#include <charconv>
#include <climits>

namespace {
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// Calls fn at least once, even for an empty s, and keeps empty pieces: "3,,5" gives "3", "" and
// "5".
template <class Fn> void Split(std::string_view s, char sep, Fn&& fn) {
    size_t start = 0;
    while (true) {
        const size_t end = s.find(sep, start);
        fn(s.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return;
        start = end + 1;
    }
}

// The kinds in the order they are tested.
bool KindOf(char letter, Redeemable::Types& type) {
    switch (letter) {
    case 's':
        type = Redeemable::Types::SKIN;
        return true;
    case 'f':
        type = Redeemable::Types::FACE;
        return true;
    case 'n':
        type = Redeemable::Types::TOY;
        return true;
    case 'p':
        type = Redeemable::Types::PREMIUM_TOY;
        return true;
    case 'c':
        type = Redeemable::Types::COINS;
        return true;
    case 't':
        type = Redeemable::Types::TREAT;
        return true;
    default:
        return false;
    }
}
} // namespace

long long PromoReply::Number(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    long long v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || end != text.data() + text.size()) return 0;
    // from_chars still consumes all the digits when the value does not fit a long long, so the
    // check for leftover text passes and the sign picks the limit.
    if (ec == std::errc::result_out_of_range) return text.front() == '-' ? INT_MIN : INT_MAX;
    if (ec != std::errc()) return 0;
    // 3000000000 fits a long long but not an int and comes back as 2147483647, which keeps the
    // cast to int in Parse lossless.
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return v;
}

PromoReply PromoReply::Parse(std::string_view body) {
    PromoReply reply;
    if (body == "0") {
        reply.refused = true;
        return reply;
    }
    while (!body.empty() && (body.back() == '\n' || body.back() == '\r'))
        body.remove_suffix(1);
    bool form = !body.empty();
    for (char c : body)
        form = form && c >= 0x20 && c <= 0x7e;
    Split(body, '@', [&](std::string_view entry) {
        Entry e;
        // A lone "s" spoils the form yet still adds an entry, while "z:1" keeps the form and adds
        // none.
        if (entry.size() < 2 || entry.front() < 'a' || entry.front() > 'z') form = false;
        if (entry.empty() || !KindOf(entry.front(), e.type)) return;
        e.payload = std::string(entry.size() > 2 ? entry.substr(2) : std::string_view{});
        if (e.type == Redeemable::Types::SKIN || e.type == Redeemable::Types::FACE)
            Split(e.payload, ',',
                  [&](std::string_view id) { e.ids.push_back(static_cast<int>(Number(id))); });
        else
            e.count = Number(e.payload);
        reply.entries.push_back(std::move(e));
    });
    reply.wellFormed = form && !reply.entries.empty();
    return reply;
}
