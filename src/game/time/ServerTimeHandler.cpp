/*
 * Fetches the server's date and time in a routine and hands it to a callback. GetServerTime starts
 * the routine, which waits frame by frame for the request and then passes the reply text to
 * ParseReply. Only a reply that parses updates currentServerTime; the device's time used after a
 * failed request goes to the callback alone.
 */
#include "game/time/ServerTimeHandler.h"

#include "game/core/Singleton.h"
#include "platform/core/Log.h"
#include "platform/core/LogText.h"
#include "platform/core/SceneObject.h"
#include "platform/routine/Yielders.h"

#include <algorithm>
#include <cctype>

void ServerTimeHandler::Awake() {
    m_duplicate = !ClaimInstance(Instance, this);
}

void ServerTimeHandler::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ServerTimeHandler::GetServerTime(std::function<void(mew::DateTime)> onSuccess) {
    // A duplicate starts nothing, so its callback is not called.
    if (m_duplicate) return;
    StartRoutine(getServerTime(std::move(onSuccess)));
}

mew::Routine ServerTimeHandler::getServerTime(std::function<void(mew::DateTime)> callback) {
    mew::HttpRequestPtr request = httpClient->Get(serverScriptUrl);
    while (!request->done())
        co_await mew::Yielders::EndOfFrame();

    if (request->failed()) {
        mew::Log::Warning(mew::LogText::Safe(request->error()));
        if (callback) callback(mew::DeviceClock::Now());
        co_return;
    }
    const std::optional<mew::DateTime> time = getDateTimeFromString(request->body());
    if (!time) co_return; // unreadable: callers keep their previous state
    currentServerTime = *time;
    if (callback) callback(*time);
}

std::optional<mew::DateTime>
ServerTimeHandler::getDateTimeFromString(const std::string& dateTimeString) const {
    return ParseReply(dateTimeString);
}

std::optional<mew::DateTime> ServerTimeHandler::ParseReply(std::string reply) {
    std::replace(reply.begin(), reply.end(), '/', '-');
    // Exactly "MM-dd-yyyy HH:mm:ss": every field zero-padded, no white space anywhere around it.
    static constexpr const char* kPattern = "00-00-0000 00:00:00";
    if (reply.size() != 19) return std::nullopt;
    for (size_t i = 0; i < reply.size(); ++i) {
        const bool digit = std::isdigit(static_cast<unsigned char>(reply[i])) != 0;
        // A "0" in the pattern accepts any digit and other positions need that exact character, so
        // the stoi calls below get digits only.
        if (kPattern[i] == '0' ? !digit : reply[i] != kPattern[i]) return std::nullopt;
    }
    auto number = [&](size_t at, size_t length) { return std::stoi(reply.substr(at, length)); };
    // The year is read first although the reply starts with the month.
    mew::DateTime t{number(6, 4), number(0, 2), number(3, 2), number(11, 2), number(14, 2), number(17, 2)};
    // The pattern alone would let month 13 or hour 25 through.
    if (!t.IsValid()) return std::nullopt;
    return t;
}
