/*
 * Checks the effects handler, which puts requests in a queue and starts at most one of them per
 * frame as a one-shot. The fixture gives it a named tone for each effect, and the tests compare
 * the names started on each frame with the requests made. They also cover the landing cycle, the
 * sound switch and which handler counts as the current instance. A handler accepts requests only
 * once it has started, so SetUp ends by running a frame.
 */
#include "game/presentation/SFXHandler.h"
#include "AudioGameFixture.h"

#include <utility>

using audiotest::Tone;
using Strings = std::vector<std::string>;

namespace {

class SFXHandlerTest : public audiotest::AudioGameTest {
protected:
    void SetUp() override {
        AudioGameTest::SetUp();
        mew::SceneObject* o = world->Create("SFXHandler");
        source = o->AddComponent<mew::AudioSource>();
        sfx = o->AddComponent<SFXHandler>();
        sfx->audioSource = source;
        // Three landing sounds make the cycle wrap on the fourth request.
        for (int i = 0; i < 3; ++i)
            sfx->SFX_CatOverCat.push_back(Tone("landing_" + std::to_string(i), 0.3f));
        sfx->SFX_SoundsUI = Tone("ui_click", 0.1f);
        sfx->SFX_GameOver = Tone("game_over", 1.25f);
        sfx->SFX_Bite = Tone("bite", 0.2f);
        sfx->SFX_FaceReward = Tone("face_reward", 0.8f);
        sfx->SFX_SkinReward = Tone("skin_reward", 0.9f);
        sfx->SFX_Purchase = Tone("purchase", 0.5f);
        sfx->SFX_Rattle = Tone("rattle", 0.4f);
        sfx->SFX_CameraShutter = Tone("camera_shutter", 0.3f);
        sfx->SFX_PhoneRing = Tone("phone_ring", 1.0f);
        sfx->SFX_WheelSpin = Tone("wheel_spin", 1.5f);
        sfx->SFX_WheelReward = Tone("wheel_reward", 1.0f);
        Frames(1); // the scene starts: the queue opens
    }
    // Runs frames one by one and notes what each one started.
    std::vector<Strings> StartedPerFrame(int frames) {
        std::vector<Strings> out;
        for (int i = 0; i < frames; ++i) {
            // The list only grows during a frame, so the names past the old size are the ones this
            // frame started. A quiet frame adds an empty entry, which keeps positions in the
            // result equal to frame numbers.
            size_t before = device->started.size();
            Frames(1);
            out.emplace_back(device->started.begin() + static_cast<long>(before), device->started.end());
        }
        return out;
    }

    mew::AudioSource* source = nullptr;
    SFXHandler* sfx = nullptr;
};

TEST_F(SFXHandlerTest, EachNamedOperationPlaysItsOwnClip) {
    // Calling each operation through a member pointer lets one loop check them all. GameOverPlay
    // returns a float and does not fit the table's type, so it is checked separately below.
    const std::vector<std::pair<void (SFXHandler::*)(), const char*>> cases = {
        {&SFXHandler::SoundsUIPlay, "ui_click"},         {&SFXHandler::PlayBiteSfx, "bite"},
        {&SFXHandler::PlayFaceRewardSfx, "face_reward"}, {&SFXHandler::PlaySkinRewardSfx, "skin_reward"},
        {&SFXHandler::PlayPurchaseSFX, "purchase"},      {&SFXHandler::PlayRattleSFX, "rattle"},
        {&SFXHandler::PlayShutterSFX, "camera_shutter"}, {&SFXHandler::PlayPhoneRingSFX, "phone_ring"},
        {&SFXHandler::PlayWheelSpinSFX, "wheel_spin"},   {&SFXHandler::PlayWheelRewardSFX, "wheel_reward"},
        {&SFXHandler::CatOverCatPlay, "landing_0"},
    };
    for (const auto& [play, clip] : cases) {
        // Each pass starts with an empty list and an empty queue, so one frame is enough and the
        // list must hold exactly one name.
        device->started.clear();
        (sfx->*play)();
        Frames(1);
        EXPECT_EQ(device->started, Strings{clip});
    }
    device->started.clear();
    EXPECT_FLOAT_EQ(sfx->GameOverPlay(), 1.25f);
    Frames(1);
    EXPECT_EQ(device->started, Strings{"game_over"});
}

TEST_F(SFXHandlerTest, RequestsOfOneFrameStartOnConsecutiveFramesInOrderAndOverlap) {
    sfx->PlayPurchaseSFX();
    sfx->SoundsUIPlay();
    sfx->GameOverPlay();
    sfx->PlayBiteSfx();
    EXPECT_EQ(StartedPerFrame(5),
              (std::vector<Strings>{{"purchase"}, {"ui_click"}, {"game_over"}, {"bite"}, {}}));
    // The shortest clip, ui_click, lasts 0.1 s or six frames and began on the second of the five,
    // so all four are still sounding.
    EXPECT_EQ(source->oneShotsPlaying(), 4); // one-shots do not cut each other
}

TEST_F(SFXHandlerTest, LandingSoundsCycleInArrayOrderAndWrap) {
    for (int i = 0; i < 4; ++i)
        sfx->CatOverCatPlay();
    EXPECT_EQ(StartedPerFrame(4),
              (std::vector<Strings>{{"landing_0"}, {"landing_1"}, {"landing_2"}, {"landing_0"}}));
    sfx->CatOverCatPlay(); // landing_1
    // The clip is chosen when the request is made, not when it starts: landing_1 is already queued
    // and still plays after the reset.
    sfx->ResetCurrentCatSound();
    sfx->CatOverCatPlay();
    EXPECT_EQ(StartedPerFrame(2), (std::vector<Strings>{{"landing_1"}, {"landing_0"}}));

    sfx->currentCatSound = 7; // out of range (a shorter set was authored): starts over
    sfx->CatOverCatPlay();
    // The landing_0 request made just before is still waiting and plays all the same, because
    // clearing the array does not touch the queue.
    sfx->SFX_CatOverCat.clear();
    sfx->CatOverCatPlay(); // no landing sounds at all: nothing, and no crash
    EXPECT_EQ(StartedPerFrame(2), (std::vector<Strings>{{"landing_0"}, {}}));
}

// Follows three sounds through the switch: the spin already playing is cut, the purchase and
// landing_0 waiting in the queue are dropped, and requests made while sound is off are never
// queued.
TEST_F(SFXHandlerTest, SoundOffQueuesNothingDropsWhatWaitsAndCutsWhatSounds) {
    sfx->PlayWheelSpinSFX();
    Frames(1); // the spin sounds (1.5 s)
    sfx->PlayPurchaseSFX();
    sfx->CatOverCatPlay();
    PlayerPrefsManager::setAudioEnabled(false);
    sfx->PlaySkinRewardSfx();
    sfx->CatOverCatPlay();
    EXPECT_FLOAT_EQ(sfx->GameOverPlay(), 1.25f); // the length even with sound off
    EXPECT_EQ(sfx->AudioClipQueue.size(), 2u);   // only what came before the switch
    // Four empty entries: none of the waiting sounds may start, even though there are more frames
    // than requests.
    EXPECT_EQ(StartedPerFrame(4), (std::vector<Strings>(4)));
    EXPECT_TRUE(sfx->AudioClipQueue.empty());
    EXPECT_EQ(device->ActiveCount(), 0);

    // Back on: the landing cycle did not move while off, and nothing stale comes back.
    PlayerPrefsManager::setAudioEnabled(true);
    sfx->CatOverCatPlay();
    // The cycle moved to landing_1 when landing_0 was queued, although that sound was later
    // dropped; the request made with sound off did not move it. The empty second frame shows that
    // nothing old was left in the queue.
    EXPECT_EQ(StartedPerFrame(2), (std::vector<Strings>{{"landing_1"}, {}}));
}

TEST_F(SFXHandlerTest, InstanceIsTheLatestAndRequestsBeforeTheSceneStartsAreIgnored) {
    EXPECT_EQ(SFXHandler::Instance, sfx);
    auto* later = world->Create("LaterSFX")->AddComponent<SFXHandler>();
    later->audioSource = source;
    later->SFX_SoundsUI = sfx->SFX_SoundsUI;
    EXPECT_EQ(SFXHandler::Instance, later);
    later->SoundsUIPlay(); // before its Start
    // The handler starts during this frame, yet the earlier request is lost and not held back, so
    // the list stays empty.
    EXPECT_EQ(StartedPerFrame(1), (std::vector<Strings>{{}}));
    later->SoundsUIPlay();
    EXPECT_EQ(StartedPerFrame(1), (std::vector<Strings>{{"ui_click"}}));
    // The first handler still exists, but Instance becomes null when the latest one is destroyed
    // and does not fall back to it.
    mew::Destroy(&later->gameObject());
    Frames(1);
    EXPECT_EQ(SFXHandler::Instance, nullptr);
}

} // namespace
