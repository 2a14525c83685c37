// The reference server under hostile crowds, on the real clock, with a good client measuring what it
// gets: fresh TLS connections asking the time every 20 ms from 127.0.0.1. One line per case:
//   bench_server_crowd [SECONDS per case, default 8]
// The crowds (tests/support/SlowCrowd.h) reconnect as soon as the server closes one of theirs. The
// goal for the good client is no failure and p99 under 50 ms.
#include "support/LocalServers.h"
#include "support/RawClients.h"
#include "support/SlowCrowd.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace {

struct Case {
    const char* what;
    std::function<std::vector<std::shared_ptr<void>>(int port)> crowd;
};

std::shared_ptr<void> Crowd(int port, std::vector<std::string> addresses, size_t count, int dripMs) {
    return std::make_shared<mewtest::SlowCrowd>(port, std::move(addresses), count, dripMs);
}

} // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 8;
    if (!mewtest::RaiseFileLimit(16000)) {
        std::fprintf(stderr, "bench_server_crowd: needs 16000 open files (ulimit -n)\n");
        return 1;
    }
    using mewtest::LoopbackAddresses;
    const Case cases[] = {
        {"1000 idle from 100 addresses + 100 dripping from 10",
         [](int port) {
             return std::vector<std::shared_ptr<void>>{Crowd(port, LoopbackAddresses(10, 100), 1000, 0),
                                                       Crowd(port, LoopbackAddresses(110, 10), 100, 1000)};
         }},
        {"10240 idle from 150 addresses (10x the cap)",
         [](int port) {
             return std::vector<std::shared_ptr<void>>{Crowd(port, LoopbackAddresses(10, 150), 10240, 0)};
         }},
        {"1000 dripping from the good client's own address",
         [](int port) { return std::vector<std::shared_ptr<void>>{Crowd(port, {"127.0.0.1"}, 1000, 20)}; }},
        {"8 blank-line floods",
         [](int port) {
             return std::vector<std::shared_ptr<void>>{
                 std::make_shared<mewtest::BlankLineFlood>(port, "127.0.0.7", 8)};
         }},
    };
    std::printf("%-55s %8s %7s %8s %8s %8s %9s %9s %8s\n", "case", "requests", "failed", "p50 ms", "p99 ms",
                "max ms", "evicted", "timed out", "refused");
    bool met = true;
    for (const Case& c : cases) {
        mewtest::RefServer server;
        auto crowd = c.crowd(server.Port());
        std::this_thread::sleep_for(std::chrono::milliseconds(1500)); // the crowd is in place
        std::vector<double> ms;
        size_t failed = 0;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < end) {
            const auto r = mewtest::TlsGetOnce(server.Port(), "/server-tools/ServerTime.php");
            if (r.ok && mewtest::BodyOf(r.answer).size() == 19)
                ms.push_back(r.ms);
            else
                ++failed;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        const auto& stats = server.server->Stats();
        const double p99 = mewtest::Percentile(ms, 0.99);
        std::printf("%-55s %8zu %7zu %8.1f %8.1f %8.1f %9zu %9zu %8zu\n", c.what, ms.size() + failed, failed,
                    mewtest::Percentile(ms, 0.5), p99, mewtest::Percentile(ms, 1.0), stats.evicted.load(),
                    stats.timedOut.load(), stats.refused.load());
        std::fflush(stdout);
        met = met && failed == 0 && p99 < 50;
        crowd.clear();
    }
    std::printf("goal (no failure, p99 < 50 ms): %s\n", met ? "met" : "missed");
    return 0;
}
