// The ad service: one instance however many threads ask at once; ready answers; callbacks kept, never run.
#include "game/store/AdsHandler.h"

#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <thread>
#include <vector>

TEST(AdsHandler, ThreadsAskingTogetherGetOneInstance) {
    constexpr int kThreads = 8;
    std::barrier start(kThreads);
    std::vector<AdsHandler*> seen(kThreads, nullptr);
    std::vector<std::thread> threads;
    threads.reserve(kThreads);
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            seen[i] = &AdsHandler::GetInstance();
        });
    for (auto& t : threads)
        t.join();
    for (AdsHandler* p : seen)
        EXPECT_EQ(p, seen.front());
    EXPECT_EQ(&AdsHandler::GetInstance(), seen.front());
}

TEST(AdsHandler, ReadyAndKeepsCallbacksWithoutRunningThem) {
    AdsHandler& ads = AdsHandler::GetInstance();
    EXPECT_TRUE(ads.IsRewardedAdReady());
    EXPECT_TRUE(ads.IsInterstitialReady());
    ads.Init();
    EXPECT_TRUE(ads.IsRewardedAdReady());
    EXPECT_TRUE(ads.IsInterstitialReady());

    int a = 0, b = 0, c = 0;
    ads.ShowRewardedAd([&] { ++a; }, "wheel", [&] { ++b; });
    ASSERT_TRUE(ads.successCallbackAction);
    ASSERT_TRUE(ads.skippedCallbackAction);
    ads.ShowRewardedAd([&] { ++c; }, "rescue");
    EXPECT_FALSE(ads.skippedCallbackAction); // replaced by the empty one
    ads.successCallbackAction();             // what is stored now is the later callback
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(c, 1);
    ads.successCallbackAction = nullptr;
}
