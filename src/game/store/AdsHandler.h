#pragma once
// The game's ad service. This build has no ad network behind it: it answers that ads are ready, keeps
// the callbacks it is given and never runs them, so no reward for watching an ad is ever granted.
// One instance per process, created on first use and kept to the end. GetInstance() may be called from
// any thread; everything else belongs to the main thread.
#include <atomic>
#include <functional>
#include <mutex>
#include <string_view>

class AdsHandler {
public:
    using Callback = std::function<void()>;

    static AdsHandler& GetInstance();

    bool IsRewardedAdReady() const { return true; }
    bool IsInterstitialReady() const { return true; }
    void Init() {}
    // Keeps both callbacks (replacing earlier ones); `placement` is not used.
    void ShowRewardedAd(Callback successCallback, std::string_view placement, Callback skippedCallback = {});

    Callback successCallbackAction;
    Callback skippedCallbackAction;

private:
    AdsHandler() = default;
    void SetupInterstitialEventCallbacks() {}
    void SetupRewardedAdEventCallbacks() {}
    void LoadInterstitialAd() {}
    void LoadRewardAd() {}

    static std::atomic<AdsHandler*> _instance;
    static std::mutex padlock;
};
