// An output opened on a helper thread: the game goes on with the virtual device meanwhile, gets the
// real one once it is open, and an output that cannot be opened leaves the virtual one in place.
#include "platform/audio/AudioDevice.h"

#include <gtest/gtest.h>

#include <cstring>
#include <future>

namespace {

class NamedDevice : public mew::VirtualAudioDevice {
public:
    const char* name() const override { return "opened"; }
};

} // namespace

TEST(AudioDeviceOpening, TheVirtualDeviceServesUntilTheOutputIsOpenThenTheOutputDoes) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    mew::AudioDevice::OpenInBackground([released]() -> std::unique_ptr<mew::AudioDevice> {
        released.wait();
        return std::make_unique<NamedDevice>();
    });
    EXPECT_STREQ(mew::AudioDevice::Get().name(), "virtual") << "the opening is still under way";
    release.set_value();
    mew::AudioDevice::Settle();
    EXPECT_STREQ(mew::AudioDevice::Get().name(), "opened");

    // One that cannot be opened (null) keeps whatever was there; Set() waits for an opening first.
    mew::AudioDevice::Set(nullptr);
    mew::AudioDevice::OpenInBackground([] { return std::unique_ptr<mew::AudioDevice>(); });
    mew::AudioDevice::Settle();
    EXPECT_STREQ(mew::AudioDevice::Get().name(), "virtual");
    mew::AudioDevice::OpenInBackground([] { return std::make_unique<NamedDevice>(); });
    mew::AudioDevice::Set(nullptr);
    EXPECT_STREQ(mew::AudioDevice::Get().name(), "virtual") << "Set replaced the device opened before it";
}
