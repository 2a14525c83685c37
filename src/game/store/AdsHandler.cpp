#include "game/store/AdsHandler.h"

std::atomic<AdsHandler*> AdsHandler::_instance{nullptr};
std::mutex AdsHandler::padlock;

AdsHandler& AdsHandler::GetInstance() {
    // Tested before and again under the lock, so only the first caller pays for the lock and exactly
    // one instance is made. It is never freed: it lives as long as the process.
    AdsHandler* instance = _instance.load(std::memory_order_acquire);
    if (!instance) {
        std::lock_guard<std::mutex> lock(padlock);
        instance = _instance.load(std::memory_order_relaxed);
        if (!instance) {
            instance = new AdsHandler();
            _instance.store(instance, std::memory_order_release);
        }
    }
    return *instance;
}

void AdsHandler::ShowRewardedAd(Callback successCallback, std::string_view, Callback skippedCallback) {
    successCallbackAction = std::move(successCallback);
    skippedCallbackAction = std::move(skippedCallback);
}
