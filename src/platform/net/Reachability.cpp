#include "platform/net/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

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
    if (getifaddrs(&list) != 0) return false;
    bool reachable = false;
    for (ifaddrs* a = list; a && !reachable; a = a->ifa_next) {
        if (!a->ifa_addr) continue;
        const int family = a->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        const unsigned flags = a->ifa_flags;
        reachable = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return reachable;
}

void Reachability::Force(std::optional<bool> value) {
    g_forced.store(value ? (*value ? 1 : 0) : -1);
}

std::optional<bool> Reachability::Forced() {
    const int forced = g_forced.load();
    if (forced < 0) return std::nullopt;
    return forced == 1;
}

} // namespace mew
