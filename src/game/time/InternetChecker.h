#pragma once
// Keeps the online flag that timed rewards and the coin store consult, by probing a small web address
// every few seconds for the whole run; and does the review reminder's bookkeeping (three days since the
// last reminder, enough collected) after a rescue or a treat. Survives scene changes (Instance).
#include "platform/core/Component.h"
#include "platform/core/DateTime.h"
#include "platform/net/HttpClient.h"

#include <string>

class InternetChecker : public mew::Component {
public:
    static inline InternetChecker* Instance = nullptr;

    static constexpr float PROBE_PERIOD = 5.0f;
    static constexpr int REVIEW_WAIT_DAYS = 3;

    // The probe address, from the settings; requested with "?format=0". Empty = never online.
    std::string probeUrl;
    mew::HttpClient* httpClient = &mew::HttpClient::Default();

    // The last probe succeeded; false until the first one finishes.
    bool hasInternetConnection() const { return m_hasInternetConnection; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The probe loop; started by Start.
    mew::Routine checkInternetConnection();
    // After a rescue reward or a treat: records the review date when it is due. Shows nothing.
    void CheckReviewPopup();

    // The probe request's address: probeUrl with the query "format=0".
    std::string ProbeRequestUrl() const;

private:
    void CheckServerTime();
    void CalculateReviewTime(mew::DateTime currentServerTime);
    void ShowReviewPopup();

    bool m_hasInternetConnection = false;
    bool m_duplicate = false;
};
