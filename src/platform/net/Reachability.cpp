/*
 * Answers whether a request could leave the machine, from a forced value if one is set, else from
 * the address text and the system's interface list. The forced value is one process-wide atomic
 * that Force writes and both reachability checks read first; IsLoopbackUrl ignores it. No packet
 * is sent.
 */
#include "platform/net/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>

namespace mew {

namespace {
// -1 = not forced, 0 = offline, 1 = online.
std::atomic<int> g_forced{-1};
} // namespace

bool Reachability::IsNetworkReachable() {
    const int forced = g_forced.load();
    if (forced >= 0) return forced == 1;

    ifaddrs* list = nullptr;
    // A failed query counts as no network.
    if (getifaddrs(&list) != 0) return false;
    bool reachable = false;
    for (ifaddrs* a = list; a && !reachable; a = a->ifa_next) {
        // Interfaces without an address are listed with a null ifa_addr.
        if (!a->ifa_addr) continue;
        const int family = a->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        const unsigned flags = a->ifa_flags;
        // The first interface that passes ends the loop.
        reachable = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return reachable;
}

bool Reachability::IsLoopbackUrl(std::string_view url) {
    const size_t scheme = url.find("://");
    if (scheme == std::string_view::npos) return false;
    std::string_view rest = url.substr(scheme + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (const size_t at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
    std::string_view host;
    if (!rest.empty() && rest.front() == '[') {
        const size_t close = rest.find(']');
        if (close == std::string_view::npos) return false;
        host = rest.substr(1, close - 1);
        return host == "::1";
    }
    host = rest.substr(0, rest.find(':'));
    if (host == "localhost") return true;
    // A dotted IPv4 address in 127.0.0.0/8: four decimal parts of at most 255.
    if (host.substr(0, 4) != "127.") return false;
    int parts = 0;
    size_t i = 0;
    // `<=` lets a trailing dot produce an empty last part, which is refused: "127.0.0.1." fails,
    // and "127.1" ends with two parts and fails too. With at most three digits a value stays
    // within 999, so it cannot overflow.
    while (i <= host.size()) {
        const size_t dot = std::min(host.find('.', i), host.size());
        const std::string_view part = host.substr(i, dot - i);
        if (part.empty() || part.size() > 3) return false;
        int value = 0;
        for (char c : part) {
            if (c < '0' || c > '9') return false;
            value = value * 10 + (c - '0');
        }
        if (value > 255) return false;
        ++parts;
        i = dot + 1;
    }
    return parts == 4;
}

// With false forced, even a loopback address counts as unreachable.
bool Reachability::IsReachable(std::string_view url) {
    const int forced = g_forced.load();
    if (forced >= 0) return forced == 1;
    return IsLoopbackUrl(url) || IsNetworkReachable();
}

// nullopt goes back to the real check.
void Reachability::Force(std::optional<bool> value) {
    g_forced.store(value ? (*value ? 1 : 0) : -1);
}

std::optional<bool> Reachability::Forced() {
    const int forced = g_forced.load();
    if (forced < 0) return std::nullopt;
    return forced == 1;
}

} // namespace mew
