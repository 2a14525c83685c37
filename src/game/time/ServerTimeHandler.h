#pragma once
// Asks the time server for the current date and time, for the timed rewards (daily wheel, Christmas
// window, review reminder). Each caller starts its own request; a failed request still answers, with
// the phone's clock, while an unreadable reply answers nothing. One per game scene (Instance).
#include "platform/core/Component.h"
#include "platform/core/DateTime.h"
#include "platform/net/HttpClient.h"

#include <functional>
#include <optional>
#include <string>

class ServerTimeHandler : public mew::Component {
public:
    static inline ServerTimeHandler* Instance = nullptr;

    // The time server's address (…/server-tools/ServerTime.php), from the settings; empty = no server,
    // so every request fails at once and callers get the phone's time.
    std::string serverScriptUrl;
    mew::DateTime currentServerTime;
    mew::DateTime lastSavedTime;
    // Where requests go; the application's shared client unless a test gives its own.
    mew::HttpClient* httpClient = &mew::HttpClient::Default();

    void Awake() override;
    void OnDestroy() override;

    // Starts the request as a routine of this component; calls `onSuccess` once later, or never when
    // the reply cannot be read.
    void GetServerTime(std::function<void(mew::DateTime)> onSuccess);

    // The reply form "MM-dd-yyyy HH:mm:ss" ("/" may stand for "-"), nothing else around it.
    static std::optional<mew::DateTime> ParseReply(std::string reply);

private:
    mew::Routine getServerTime(std::function<void(mew::DateTime)> callback);
    std::optional<mew::DateTime> getDateTimeFromString(const std::string& dateTimeString) const;
    bool m_duplicate = false;
};
