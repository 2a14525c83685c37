/*
 * Polls a probe address in an endless routine to keep an online flag, and uses that flag to choose
 * the clock for the review reminder. Awake settles which instance stays, and a duplicate skips
 * both the loop and the reminder. A review check runs from CheckReviewPopup through the server or
 * device time to CalculateReviewTime, and ShowReviewPopup stores the new date.
 */
#include "game/time/InternetChecker.h"

#include "game/core/BigNumberFormatter.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/core/Singleton.h"
#include "game/time/ServerTimeHandler.h"
#include "platform/core/SceneObject.h"
#include "platform/net/Reachability.h"
#include "platform/routine/Yielders.h"

void InternetChecker::Awake() {
    m_duplicate = !ClaimInstance(Instance, this);
    if (m_duplicate) return;
    m_hasInternetConnection = false;
    mew::DontDestroyOnLoad(&gameObject());
}

void InternetChecker::Start() {
    if (m_duplicate) return;
    PlayerPrefsManager::ResetAdClientInit();
    StartRoutine(checkInternetConnection());
}

void InternetChecker::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

std::string InternetChecker::ProbeRequestUrl() const {
    if (probeUrl.empty()) return {};
    // An address ending in "/ping" gets "?format=0", while "/ping?a=1" gets "&format=0", so its
    // own query is kept.
    return probeUrl + (probeUrl.find('?') == std::string::npos ? "?format=0" : "&format=0");
}

mew::Routine InternetChecker::checkInternetConnection() {
    for (;;) {
        if (!mew::Reachability::IsReachable(probeUrl)) {
            m_hasInternetConnection = false;
        } else {
            mew::HttpRequestPtr probe = httpClient->Get(ProbeRequestUrl());
            // Waiting frame by frame keeps the game running, and the flag holds its previous value
            // until the request is done.
            while (!probe->done())
                co_await mew::Yielders::EndOfFrame();
            m_hasInternetConnection = !probe->failed();
        }
        // The pause starts after the request ends, so a request of 2 seconds puts probes about 7
        // seconds apart.
        co_await mew::Yielders::WaitForSeconds(PROBE_PERIOD);
    }
}

void InternetChecker::CheckReviewPopup() {
    if (m_duplicate) return;
    if (hasInternetConnection())
        CheckServerTime();
    else
        CalculateReviewTime(mew::DeviceClock::Now());
}

void InternetChecker::CheckServerTime() {
    if (!ServerTimeHandler::Instance) {
        CalculateReviewTime(mew::DeviceClock::Now());
        return;
    }
    InternetChecker* self = this;
    ServerTimeHandler::Instance->GetServerTime([self](mew::DateTime now) {
        // The answer may come after this checker is gone (the game is closing).
        if (Instance == self) self->CalculateReviewTime(now);
    });
}

void InternetChecker::CalculateReviewTime(mew::DateTime currentServerTime) {
    const std::string stored = PlayerPrefsManager::GetReviewDate();
    if (!stored.empty()) {
        // An unreadable stored date counts as none, so the reminder is not blocked for good.
        if (const auto last = BigNumberFormatter::getDateTimeFromString(stored)) {
            // Whole days, truncated towards zero; a date in the future gives fewer than the wait.
            const int64_t days = mew::DateTime::SecondsBetween(*last, currentServerTime) / 86400;
            // 71 hours are 255600 seconds and give 2 days, so the check stops here; 72 hours give
            // 3 and pass.
            if (days < REVIEW_WAIT_DAYS) return;
        }
    }
    ShowReviewPopup();
}

void InternetChecker::ShowReviewPopup() {
    if (!PlayerPrefsManager::hasPlayerFinishedTutorial()) return;
    // Below these counts no date is stored, so the next check tries again instead of waiting three
    // days.
    if (PlayerPrefsManager::getSkinsUnlockedCount() > 1 || PlayerPrefsManager::getFacesUnlockedCount() > 2)
        PlayerPrefsManager::SetReviewDate();
}
