/*
 * Registers a command that runs as a coroutine, giving up one frame at a time until HTTP traffic
 * ends or a deadline passes.
 */
#include "game/scenes/NetworkCommands.h"

#include "platform/core/Automation.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/net/HttpClient.h"

// The command keeps `engine` by reference, so the engine must outlive the registration.
void RegisterNetworkCommands(mew::Automation& automation, mew::Engine& engine) {
    automation.RegisterFramed("settle", [&engine](nlohmann::json) -> mew::CommandTask {
        const double deadline = engine.backend().RealTimeSeconds() + 15;
        int frames = 0;
        // At least one frame, so requests started by the previous command get polled.
        do {
            co_await mew::FrameRequest::RealTime();
            ++frames;
        } while (mew::HttpClient::InFlight() > 0 && engine.backend().RealTimeSeconds() < deadline);
        // Counted afresh after the loop: a timeout with requests still open gives false.
        bool settled = mew::HttpClient::InFlight() == 0;
        co_return nlohmann::json{{"settled", settled}, {"frames", frames}, {"time", mew::Time::time()}};
    });
}
