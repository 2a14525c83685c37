#pragma once
// The one place where the game keeps what outlives a launch: coins, levels, tutorial flags, stocks,
// furniture, skin and face unlocks, language, sound and the daily-wheel timestamps. Static operations
// over the preference store bound at start-up with SetStore(); no instances.
//
// Every write commits the store at once, except IncreaseGameOverCount and the last two writes of
// resetToTutorialState, which are committed with the next save or when the store closes. An action
// that changes several values (a purchase and its price, a prize and its cooldown, an unlock list and
// its total) holds the commits in a PreferenceStore::Batch, so they land as one transaction.
//
// Besides the store it owns the skin and face unlock arrays, loaded once per process (loadSkinsAndFaces)
// and written back as "%"-joined lists on every change. Main thread only.
#include "game/core/FurnitureKinds.h"

#include <string>
#include <string_view>
#include <vector>

namespace mew {
class PreferenceStore;
}

class PlayerPrefsManager {
public:
    using FURNITURE_COLLECTION = FurnitureKinds::FURNITURE_COLLECTION;
    using FURNITURE_ITEM = FurnitureKinds::FURNITURE_ITEM;
    using FURNITURE_TOY = FurnitureKinds::FURNITURE_TOY;

    static constexpr const char* ADS_INITIALIZED_KEY = "ADS_INITIALIZED_KEY";
    static constexpr const char* TUTORIAL_COMPLETE_KEY = "TUTORIAL_COMPLETE_KEY";
    static constexpr const char* ROOM_TUTORIAL_COMPLETE_KEY = "ROOM_TUTORIAL_COMPLETE_KEY";
    static constexpr const char* LANGUAGE_KEY = "LANGUAGE_KEY";
    static constexpr const char* INITIAL_LANG_SELECTED = "INITIAL_LANG_SELECTED";
    static constexpr const char* LANGUAGE_SELECTION_KEY = "LANGUAGE_SELECTION_KEY";
    static constexpr const char* AUDIO_TOGGLE_KEY = "AUDIO_TOGGLE_KEY";
    static constexpr const char* PLAYER_COINS_KEY = "PLAYER_COINS_KEY";
    static constexpr const char* GLOBAL_HIGHSCORE_KEY = "GLOBAL_HIGHSCORE_KEY";
    static constexpr const char* GAMEOVER_COUNT_KEY = "GAMEOVER_COUNT_KEY";
    static constexpr const char* CHALLENGE_LEVEL_KEY = "CHALLENGE_LEVEL_KEY";
    static constexpr const char* CURRENT_LEVEL_KEY = "CURRENT_LEVEL_KEY";
    static constexpr const char* LEVEL_ATTEMPTS_KEY = "LEVEL_ATTEMPTS_KEY";
    static constexpr const char* PAID_USER_KEY = "PAID_USER_KEY";
    static constexpr const char* ACCEPTED_TERMS_KEY = "ACCEPTED_TERMS_KEY";
    static constexpr const char* ACCEPTED_CONSENT_KEY = "ACCEPTED_CONSENT_KEY";
    static constexpr const char* REVIEW_DATE_KEY = "REVIEW_DATE_KEY";
    static constexpr const char* DAILY_WHEEL_DATE_KEY = "DAILY_WHEEL_DATE_KEY";
    static constexpr const char* DAILY_WHEEL_COOLDOWN_KEY = "DAILY_WHEEL_COOLDOWN_KEY";
    static constexpr const char* SECOND_SPIN_CLAIMED = "SECOND_SPIN_CLAIMED";
    static constexpr const char* FIRST_DAILY_WHEEL_KEY = "FIRST_DAILY_WHEEL_KEY";
    static constexpr const char* SKINS_UNLOCKED_KEY = "SKINS_UNLOCKED_KEY";
    static constexpr const char* FACES_UNLOCKED_KEY = "FACES_UNLOCKED_KEY";
    static constexpr const char* TOTAL_SKINS_UNLOCKED = "TOTAL_SKINS_UNLOCKED";
    static constexpr const char* TOTAL_FACES_UNLOCKED = "TOTAL_FACES_UNLOCKED";
    static constexpr const char* TREATS_STOCK_KEY = "TREATS_STOCK_KEY";
    static constexpr const char* NORMAL_TOY_STOCK_KEY = "NORMAL_TOY_STOCK_KEY";
    static constexpr const char* PREMIUM_TOY_STOCK_KEY = "PREMIUM_TOY_STOCK_KEY";
    static constexpr const char* SELECTED_CAT_KEY = "SELECTED_CAT_KEY";
    static constexpr const char* WELCOME_BUNDLE_PURCHASE_KEY = "WELCOME_BUNDLE_PURCHASE_KEY";
    // The deluxe bundle shares the welcome bundle's stored flag.
    static constexpr const char* DELUXE_BUNDLE_PURCHASE_KEY = "WELCOME_BUNDLE_PURCHASE_KEY";
    static constexpr const char* XMAS_BUNDLE_PURCHASE_KEY = "XMAS_BUNDLE_PURCHASE_KEY";
    static constexpr const char* ACHIEVEMENTS_UNLOCKED_ONLY_LOCALLY = "ACHIEVEMENTS_UNLOCKED_ONLY_LOCALLY";
    static constexpr const char* GOOGLE_PLAY_SHOULD_CONNECT_AUTOMATICALLY =
        "GOOGLE_PLAY_SHOULD_CONNECT_AUTOMATICALLY";

    // The consent dialog's answer, kept in the same store.
    static constexpr const char* UNDERAGE_KEY = "UNDERAGE_KEY";
    // Lower case and a colon, which no setting's key has.
    static constexpr const char* PROMO_CODE_PREFIX = "promo:";

    // The player's text size: 0 normal, 1 large.
    static constexpr const char* TEXT_SIZE_KEY = "TEXT_SIZE_KEY";

    static constexpr int MAX_GAMEOVER_COUNT = 5;

    // Binds the facade to the application's store (not owned). Binding another store drops the
    // in-memory unlock arrays, which belong to the old store's contents. Without a bound store an
    // in-memory one is used, so nothing is kept across launches.
    static void SetStore(mew::PreferenceStore* store);
    static mew::PreferenceStore& Store();

    static bool IsAdClientInitialized();
    static void SetAdClientInit();
    static void ResetAdClientInit();

    static bool hasPlayerFinishedTutorial();
    static void SetPlayerFinishedTutorial();
    static bool HasPlayerFinishedRoomTutorial();
    static void SetPlayerFinishedRoomTutorial();

    // `lang` is a LocalizationManager::LANGUAGES value (EN 0, ES 1); others are logged and ignored.
    static int getLang();
    static void setLang(int lang);
    static int getInitialLangSelected();
    static void setInitialLangSelected(int value = 1);
    static bool hasPlayerSelectedLanguage();
    static void setPlayerHasSelectedLanguage();

    static bool getIsAudioEnabled();
    static void setAudioEnabled(bool value);

    // 0 normal, 1 large; anything else stored reads as normal.
    static int GetTextSize();
    static void SetTextSize(int size);

    static int getPlayerCoins();
    static void setPlayerCoins(int value);
    static void IncreasePlayerCoins(int increment);
    // `product` names what was bought, for the caller's records; it is not stored.
    static void ReducePlayerCoins(int increment, const std::string& product);

    static int getGlobalHighscore();
    static void setGlobalHighscore(int score);

    static int getGameOverCount();
    static void IncreaseGameOverCount();

    static int GetChallengeLevel();
    static void SetChallengeLevel(int increment);
    static void IncreaseCurrentLevel();

    static int GetSavedLevel();
    static void SetSavedLevel(int savedLevel);
    static void IncreaseSavedLevel();

    // One counter shared by every level: `level` does not take part in the key.
    static int GetAttemptsForLevel(int level = 1);
    static void SetAttemptsForLevel(int level = 1, int attempts = 0);
    static void IncreaseAttemptsForLevel(int level = 1);

    static int getPaidUserStatus();
    static void setPaidUserStatus();
    static int getAcceptedTerms();
    static void setAcceptedTerms(int value = 1);
    static int getAcceptedConsentDialog();
    static void setAcceptedConsentDialog(int value = 1);

    // Date texts of the phone's local time; BigNumberFormatter::getDateTimeFromString reads them back.
    static std::string GetReviewDate();
    static void SetReviewDate();
    static std::string GetDailyWheelDate();
    static void SetDailyWheelDate();
    static float GetDailyWheelCooldown();
    static void SetDailyWheelCooldown(float value);
    static bool IsSecondSpinAvailable();
    static void SetSecondSpinClaimed();
    static void ResetSecondSpinClaimed();
    static bool IsFirstTimeShowingDailyWheel();
    static void SetFirstTimeShowingDailyWheel();

    // Skin and face unlocks. Index 0 always reads as unlocked.
    static void loadSkinsAndFaces();
    static bool isSkinUnlocked(int skinId);
    static bool isFaceUnlocked(int faceId);
    static void unlockSkin(int skinId, int unlockValue = 1);
    static void unlockFace(int faceId, int unlockValue = 1);
    static int getSkinsUnlockedCount();
    static int getFacesUnlockedCount();
    static int GetTotalSkinsUnlocked();
    static int GetTotalFacesUnlocked();
    // The live arrays, not copies.
    static std::vector<int>& getSkinsUnlocked();
    static std::vector<int>& getFacesUnlocked();
    static void resetToTutorialState();

    static int GetTreatsStock();
    static void SetTreatsStock(int value);
    static void IncreaseTreatsStock(int increment = 1);
    static void DecreaseTreatsStock(int decrement = 1);

    // `toyType` is a CatRescueHandler::TOY_TYPE value (NORMAL 0, PREMIUM 1); other values read as 0 and
    // store nothing.
    static int GetToyStockForToyType(int toyType);
    static void SetToyStockForToyType(int toyType, int quantity);
    static void IncreaseStockForToyType(int toyType, int increment);
    static void DecreaseStockForToyType(int toyType, int decrement = 1);

    static int GetSelectedCat();
    static void SetSelectedCat(int catIndex);

    static FURNITURE_COLLECTION GetSelectedFurnitureItem(FURNITURE_ITEM item);
    static void SetSelectedFurnitureItem(FURNITURE_ITEM item, FURNITURE_COLLECTION collection);
    static bool IsFurnitureItemSelectedFromCollection(FURNITURE_ITEM item, FURNITURE_COLLECTION collection);
    static bool IsFurnitureItemUnlockedForCollection(FURNITURE_ITEM item, FURNITURE_COLLECTION collection);
    static void UnlockFurnitureItemForCollection(FURNITURE_ITEM item, FURNITURE_COLLECTION collection,
                                                 int unlockValue = 1);
    static bool IsFurnitureToyUnlocked(FURNITURE_TOY toy);
    static void UnlockFurnitureToy(FURNITURE_TOY toy, int unlockValue = 1);
    static bool IsFurnitureToySelected(FURNITURE_TOY toy);
    static void SetSelectedFurnitureToy(FURNITURE_TOY toy, int selected);
    // The declared names used in keys ("SECOND_HAND", "POST", "FISH"); empty for undeclared values.
    static std::string_view CollectionName(FURNITURE_COLLECTION collection);
    static std::string_view ItemName(FURNITURE_ITEM item);
    static std::string_view ToyName(FURNITURE_TOY toy);

    static bool HasPurchasedWelcomeBundle();
    static void SetWelcomeBundlePurchase();
    static bool HasPurchasedDeluxeBundle();
    static void SetDeluxeBundlePurchase();
    static bool HasPurchasedXmasBundle();
    static void SetXmasBundlePurchase();

    static void setAchievementsUnlockedOnlyLocally(bool flag);
    static bool areAchievementsUnlockedOnlyLocally();
    static void setShouldConnectAutomatically(int value);
    static bool shouldConnectAutomatically();
    static void unlockAchievementLocally(const std::string& achievementId);
    static bool isAchievementLocallyUnlocked(const std::string& achievementId);

    // Redeemed promo codes, kept under PROMO_CODE_PREFIX and the code in upper case, so no code can
    // name a setting; marks that older versions kept under the bare code are still read.
    static void RecordPromoCode(const std::string& code);
    static bool WasCodeAlreadyRedeemed(const std::string& code);
    static std::string PromoCodeKey(const std::string& code);
    // Whether `key` is one the game (or the consent dialog) keeps a setting under.
    static bool IsSettingKey(std::string_view key);

private:
    static void InitSkinAndFacesArray();
    static void EnsureSkinsAndFaces();
    static std::string GetDefaultSkinsSave();
    static std::string GetDefaultFacesSave();
    static void saveSkinsUnlocked();
    static void saveFacesUnlocked();
    static void CheckTotalSkinsUnlocked();
    static void CheckTotalFacesUnlocked();

    static bool GetFlag(const char* key, int defaultValue = 0);
    static void SetIntAndSave(std::string_view key, int value);
};
