/*
 * Steps the engine from inside an automation command until the network goes quiet, then answers
 * with how the wait ended.
 */
#include "game/scenes/NetworkCommands.h"

#include "platform/core/Automation.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/net/HttpClient.h"

#include <chrono>
#include <thread>

void RegisterNetworkCommands(mew::Automation& automation, mew::Engine& engine) {
    automation.Register("settle", [&engine](const nlohmann::json&) {
        using Clock = std::chrono::steady_clock;
        const auto deadline = Clock::now() + std::chrono::seconds(15);
        auto last = Clock::now();
        int frames = 0;
        // At least one frame, so requests started by the previous command get polled.
        do {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            auto now = Clock::now();
            // The delta is the measured time since the previous frame, so game time keeps pace
            // with the real clock.
            engine.RunFrameWithDelta(std::chrono::duration<double>(now - last).count());
            last = now;
            ++frames;
        } while (mew::HttpClient::InFlight() > 0 && Clock::now() < deadline);
        // The loop ends either on quiet or on the deadline; the count tells which, so a timeout
        // with requests still open gives false.
        bool settled = mew::HttpClient::InFlight() == 0;
        return nlohmann::json{{"settled", settled}, {"frames", frames}, {"time", mew::Time::time()}};
    });
}
