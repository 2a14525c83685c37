/*
 * Checks that a click on an AudioButton both requests the UI sound and runs the actions added to
 * it, with or without an SFXHandler in the scene. The recording device shows which sounds began,
 * and a counter shows that the action ran.
 */
#include "game/presentation/AudioButton.h"
#include "AudioGameFixture.h"
#include "game/presentation/SFXHandler.h"
#include "platform/core/Log.h"

using audiotest::Tone;

namespace {

class AudioButtonTest : public audiotest::AudioGameTest {
protected:
    AudioButton* MakeButton() {
        auto* b = world->Create("btnSettings")->AddComponent<AudioButton>();
        b->AddOnClick([this] { ++actions; });
        return b;
    }
    int actions = 0;
};

TEST_F(AudioButtonTest, ClickPlaysTheUiClickAndRunsItsOwnAction) {
    auto* sfx = world->Create("SFXHandler")->AddComponent<SFXHandler>();
    sfx->audioSource = sfx->gameObject().AddComponent<mew::AudioSource>();
    sfx->SFX_SoundsUI = Tone("ui_click", 0.1f);
    AudioButton* button = MakeButton();
    Frames(1);
    button->Click();
    // The click only queues its sound; the handler starts it during a frame, so one must run
    // before the device's list is read.
    Frames(1);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(device->started, std::vector<std::string>{"ui_click"});

    // The switch itself: turning sound off with a click makes no click sound.
    button->AddOnClick([] { PlayerPrefsManager::setAudioEnabled(false); });
    button->Click();
    Frames(2);
    EXPECT_EQ(actions, 2);
    EXPECT_EQ(device->started.size(), 1u);
}

TEST_F(AudioButtonTest, ClickWithoutTheEffectsHandlerLogsAndStillActs) {
    // Instance is static, so this also confirms that no handler from an earlier test is left
    // behind.
    ASSERT_EQ(SFXHandler::Instance, nullptr);
    AudioButton* button = MakeButton();
    Frames(1);
    mew::LogCapture log;
    button->Click();
    EXPECT_EQ(actions, 1);
    EXPECT_TRUE(log.Contains(mew::LogLevel::Error, "SFX Handler is not present "));
    EXPECT_TRUE(device->started.empty());
}

} // namespace
