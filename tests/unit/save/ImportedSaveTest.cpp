// A save imported into a new data folder is a returning player's: the first start runs no first-time
// tutorial over it (the tutorial's reset would wipe the coins, stocks and unlocks just imported).
#include "game/core/PlayerPrefsManager.h"
#include "game/core/SaveHandler.h"
#include "support/GameSceneFixture.h"
#include "support/LocalServers.h"

namespace {

class ImportedSaveTest : public mewtest::GameSceneFixture {};

TEST_F(ImportedSaveTest, TheFirstStartAfterAnImportKeepsTheImportedProgress) {
    std::string json;
    {
        OpenStore();
        PlayerPrefsManager::setPlayerCoins(4321);
        PlayerPrefsManager::SetTreatsStock(7);
        PlayerPrefsManager::SetToyStockForToyType(0, 3);
        PlayerPrefsManager::unlockSkin(12, 1);
        PlayerPrefsManager::unlockFace(5, 1);
        json = SaveHandler::GameDataToSaveStructure().ToJson();
        CloseGame();
    }
    mewtest::TempDir fresh;
    OpenStore(fresh.path());
    std::string error;
    ASSERT_TRUE(SaveHandler::StringToGameData(json, &error)) << error;
    CloseGame(true);

    OpenStore(fresh.path());
    LoadGame();
    engine->Advance(2);
    EXPECT_TRUE(PlayerPrefsManager::hasPlayerFinishedTutorial());
    EXPECT_EQ(PlayerPrefsManager::getPlayerCoins(), 4321);
    EXPECT_EQ(PlayerPrefsManager::GetTreatsStock(), 7);
    EXPECT_EQ(PlayerPrefsManager::GetToyStockForToyType(0), 3);
    EXPECT_TRUE(PlayerPrefsManager::isSkinUnlocked(12));
    EXPECT_TRUE(PlayerPrefsManager::isFaceUnlocked(5));
}

} // namespace
