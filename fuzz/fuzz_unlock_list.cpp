// The stored skin and face unlock lists ("1%0%1…"), read back as the game scene starts.
#include "game/core/PlayerPrefsManager.h"
#include "platform/core/Log.h"
#include "platform/storage/PreferenceStore.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (mew::Log::SetQuiet(true), true);
    (void)quiet;
    mew::PreferenceStore store{std::filesystem::path{}};
    PlayerPrefsManager::SetStore(&store);
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Half the input for each list, so both are exercised by one run.
    store.SetString(PlayerPrefsManager::SKINS_UNLOCKED_KEY, text.substr(0, size / 2));
    store.SetString(PlayerPrefsManager::FACES_UNLOCKED_KEY, text.substr(size / 2));
    PlayerPrefsManager::loadSkinsAndFaces();
    PlayerPrefsManager::getSkinsUnlockedCount();
    PlayerPrefsManager::GetTotalFacesUnlocked();
    PlayerPrefsManager::isSkinUnlocked(80);
    PlayerPrefsManager::unlockFace(42);
    PlayerPrefsManager::SetStore(nullptr);
    return 0;
}
