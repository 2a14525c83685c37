/*
 * Reads and writes the player's saved progress, options and unlocks as key/value pairs in one
 * preference store. Getters ask the store on each call and supply a default for a key never
 * written, while setters mostly write and save in one step. Skin and face unlocks differ: they are
 * held in two arrays shared by the whole program, loaded from "%"-separated text on first use and
 * written back as a whole list. SetStore picks the store and has to come before anything that
 * should be kept, because until then a temporary in-memory store answers. The furniture, toy and
 * promo code parts build their keys from name tables or from the code's own text.
 */
#include "game/core/PlayerPrefsManager.h"

#include "game/core/BigNumberFormatter.h"
#include "game/core/UtilsTamvex.h"
#include "platform/core/DateTime.h"
#include "platform/core/Log.h"
#include "platform/storage/PreferenceStore.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <numeric>
#include <set>

namespace {

// Not owned: the pointer is only kept and is not deleted here, so the store must outlive its use
// by these methods. While it is null, Store() hands out its fallback.
mew::PreferenceStore* g_store = nullptr;
// Empty until created by InitSkinAndFacesArray.
std::vector<int> g_skinsUnlocked;
std::vector<int> g_facesUnlocked;

// The position in each of these three tables is the enum's numeric value, so the order must follow
// the enums. The texts also become part of stored keys, so changing one cuts players off from
// unlocks already saved under the old spelling.
constexpr std::string_view kCollectionNames[] = {"NONE",    "SECOND_HAND", "SIMPLE", "MODERN",
                                                 "NATURAL", "ELEGANT",     "XMAS"};
constexpr std::string_view kItemNames[] = {"POST",  "BED",   "WINDOW", "PLAYGROUND", "SOFA",
                                           "PHONE", "TABLE", "LIGHT",  "WALLPAPER",  "FOODBOWLS"};
constexpr std::string_view kToyNames[] = {"MOUSE", "FISH", "OLI"};

// One row per furniture item: the key that holds the chosen collection, and the collection
// reported while nothing is stored under it.
struct SelectedFurnitureKey {
    const char* key;
    FurnitureKinds::FURNITURE_COLLECTION defaultCollection;
};
using Collection = FurnitureKinds::FURNITURE_COLLECTION;
// Indexed by the numeric value of FURNITURE_ITEM, in the same order as kItemNames. The last key
// ends in FOODBOWL while the item name is FOODBOWLS; both spellings are in stored keys, so they
// can't be unified without losing saved choices.
constexpr SelectedFurnitureKey kSelectedFurniture[] = {
    {"FURNITURE_SELECTED_POST", Collection::NONE},
    {"FURNITURE_SELECTED_BED", Collection::NONE},
    {"FURNITURE_SELECTED_WINDOW", Collection::SECOND_HAND},
    {"FURNITURE_SELECTED_PLAYGROUND", Collection::NONE},
    {"FURNITURE_SELECTED_SOFA", Collection::NONE},
    {"FURNITURE_SELECTED_PHONE", Collection::SECOND_HAND},
    {"FURNITURE_SELECTED_TABLE", Collection::SECOND_HAND},
    {"FURNITURE_SELECTED_LIGHT", Collection::SECOND_HAND},
    {"FURNITURE_SELECTED_WALLPAPER", Collection::SECOND_HAND},
    {"FURNITURE_SELECTED_FOODBOWL", Collection::SECOND_HAND},
};

// N is deduced from the array, so the bounds check follows the table's size by itself. A value
// outside the table gives an empty view instead of reading past the end, and a key built from it
// then has a gap where the name would be.
template <typename E, size_t N> std::string_view NameOf(E value, const std::string_view (&names)[N]) {
    const int i = static_cast<int>(value);
    return i >= 0 && i < static_cast<int>(N) ? names[i] : std::string_view{};
}

// Null marks a toy type with no stock of its own. GetToyStockForToyType turns that into 0 and
// SetToyStockForToyType into a warning, so neither passes a null key to the store.
const char* ToyStockKey(int toyType) {
    switch (toyType) {
    case 0:
        return PlayerPrefsManager::NORMAL_TOY_STOCK_KEY;
    case 1:
        return PlayerPrefsManager::PREMIUM_TOY_STOCK_KEY;
    default:
        return nullptr;
    }
}

// The inverse of ParseListInto: {1, 0, 1} becomes "1%0%1". The separator goes before each entry
// but the first, because a trailing one would be read back as an additional piece.
std::string ListText(const std::vector<int>& entries) {
    std::string text;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i > 0) text += '%';
        text += std::to_string(entries[i]);
    }
    return text;
}

// The saved form of a fresh array, with entry 0 unlocked and the rest locked: length 3 gives
// "1%0%0". Lengths 0 and 1 both give "1", which is why callers size the arrays first.
std::string DefaultListText(size_t length) {
    std::string text = "1";
    for (size_t i = 1; i < length; ++i)
        text += "%0";
    return text;
}

// Each "%"-separated piece goes into its entry; a piece that is not an integer gives 0. Entries past the
// last piece keep their value, and pieces past the end of the array are ignored.
void ParseListInto(std::string_view text, std::vector<int>& entries) {
    size_t index = 0;
    size_t start = 0;
    while (index < entries.size()) {
        // For the last piece find returns npos, and min turns that into the text's length. With
        // "1%0", the first pass has end 1 and piece "1"; the second starts at 2, has end 3 and
        // piece "0", then stops because end equals the size. An empty text still counts as one
        // empty piece, so entry 0 becomes 0.
        const size_t end = std::min(text.find('%', start), text.size());
        const std::string_view piece = text.substr(start, end - start);
        int value = 0;
        const auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // from_chars stops at the first character it can't use and still reports success, so "1x"
        // would pass as 1 without the check that ptr reached the end of the piece.
        entries[index++] =
            (ec == std::errc() && ptr == piece.data() + piece.size() && !piece.empty()) ? value : 0;
        if (end == text.size()) break;
        start = end + 1;
    }
}

// Counts only entries that are exactly 1, the same test isSkinUnlocked and isFaceUnlocked use. For
// {1, 0, 2} it gives 1, where Sum gives 3.
int CountEqualToOne(const std::vector<int>& entries) {
    return static_cast<int>(std::count(entries.begin(), entries.end(), 1));
}

// A stored list can hold any numbers; their sum is kept within an int rather than overflowing.
int Sum(const std::vector<int>& entries) {
    // The 0LL start value makes accumulate add in long long. With a plain 0 it would add in int
    // and could overflow before the clamp below sees the result.
    const long long sum = std::accumulate(entries.begin(), entries.end(), 0LL);
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

// Shared by the review and daily wheel dates, so both are stored in the same text format.
std::string DateTextOfNow() {
    return BigNumberFormatter::getStringFromDateTime(mew::DeviceClock::Now());
}

} // namespace

// Clearing both arrays makes the next unlock query reload from the new store. If they were kept,
// the next unlock would write the previous store's unlocks into the new one. Passing null returns
// to the in-memory fallback.
void PlayerPrefsManager::SetStore(mew::PreferenceStore* store) {
    g_store = store;
    g_skinsUnlocked.clear();
    g_facesUnlocked.clear();
}

// The fallback is a function-local static, created the first time it is needed and then shared by
// later calls, so values written before SetStore can be read back until then. They are not copied
// into a store that is set afterwards.
mew::PreferenceStore& PlayerPrefsManager::Store() {
    if (g_store) return *g_store;
    static mew::PreferenceStore memoryOnly{std::filesystem::path{}};
    static bool warned = false;
    // Nearly every method here comes through Store(), so without this guard the warning would fill
    // the log.
    if (!warned) {
        mew::Log::Warning("No preference store was set up; progress is kept in memory only");
        warned = true;
    }
    return memoryOnly;
}

// Only a stored 1 counts as true; any other number is false. The default goes through the same
// comparison, so a default of 1 means "on until something else is stored".
bool PlayerPrefsManager::GetFlag(const char* key, int defaultValue) {
    return Store().GetInt(key, defaultValue) == 1;
}

// Saves on every call. Methods that write related values together open a Batch around these calls.
void PlayerPrefsManager::SetIntAndSave(std::string_view key, int value) {
    Store().SetInt(key, value);
    Store().Save();
}

bool PlayerPrefsManager::IsAdClientInitialized() {
    return GetFlag(ADS_INITIALIZED_KEY);
}
void PlayerPrefsManager::SetAdClientInit() {
    SetIntAndSave(ADS_INITIALIZED_KEY, 1);
}
void PlayerPrefsManager::ResetAdClientInit() {
    SetIntAndSave(ADS_INITIALIZED_KEY, 0);
}

bool PlayerPrefsManager::hasPlayerFinishedTutorial() {
    return GetFlag(TUTORIAL_COMPLETE_KEY);
}
void PlayerPrefsManager::SetPlayerFinishedTutorial() {
    SetIntAndSave(TUTORIAL_COMPLETE_KEY, 1);
}
bool PlayerPrefsManager::HasPlayerFinishedRoomTutorial() {
    return GetFlag(ROOM_TUTORIAL_COMPLETE_KEY);
}
void PlayerPrefsManager::SetPlayerFinishedRoomTutorial() {
    SetIntAndSave(ROOM_TUTORIAL_COMPLETE_KEY, 1);
}

int PlayerPrefsManager::getLang() {
    return Store().GetInt(LANGUAGE_KEY, 0);
}

// Only 0 and 1 are accepted. Anything else is logged and the language stored before stays in
// force.
void PlayerPrefsManager::setLang(int lang) {
    if (lang != 0 && lang != 1) {
        // An undeclared value has no name of its own: its number names it.
        mew::Log::Error("Language " + std::to_string(lang) + " is not configured");
        return;
    }
    SetIntAndSave(LANGUAGE_KEY, lang);
}

// The -1 means nothing has been stored yet; 0 can't serve for that because it is a valid language
// number.
int PlayerPrefsManager::getInitialLangSelected() {
    return Store().GetInt(INITIAL_LANG_SELECTED, -1);
}
void PlayerPrefsManager::setInitialLangSelected(int value) {
    SetIntAndSave(INITIAL_LANG_SELECTED, value);
}
bool PlayerPrefsManager::hasPlayerSelectedLanguage() {
    return GetFlag(LANGUAGE_SELECTION_KEY);
}
void PlayerPrefsManager::setPlayerHasSelectedLanguage() {
    SetIntAndSave(LANGUAGE_SELECTION_KEY, 1);
}

// Normalised on reading as well as on writing, so callers see only 0 or 1 even if the store holds
// another number.
int PlayerPrefsManager::GetTextSize() {
    return Store().GetInt(TEXT_SIZE_KEY, 0) == 1 ? 1 : 0;
}
void PlayerPrefsManager::SetTextSize(int size) {
    SetIntAndSave(TEXT_SIZE_KEY, size == 1 ? 1 : 0);
}

// Sound is on until the player turns it off, hence the default of 1. The stored 1 means enabled,
// the reverse of GUI_Handler::State, where ON is 0, so the two can't be cast into each other.
bool PlayerPrefsManager::getIsAudioEnabled() {
    return GetFlag(AUDIO_TOGGLE_KEY, 1);
}
void PlayerPrefsManager::setAudioEnabled(bool value) {
    SetIntAndSave(AUDIO_TOGGLE_KEY, value ? 1 : 0);
}

int PlayerPrefsManager::getPlayerCoins() {
    return Store().GetInt(PLAYER_COINS_KEY, 0);
}
void PlayerPrefsManager::setPlayerCoins(int value) {
    SetIntAndSave(PLAYER_COINS_KEY, value);
}
void PlayerPrefsManager::IncreasePlayerCoins(int increment) {
    setPlayerCoins(UtilsTamvex::SaturatedAdd(getPlayerCoins(), increment));
}
// The amount is taken as positive and negated here. Widening to long long first matters because
// the negative of INT_MIN does not fit in an int. The text argument is not used.
void PlayerPrefsManager::ReducePlayerCoins(int increment, const std::string&) {
    setPlayerCoins(UtilsTamvex::SaturatedAdd(getPlayerCoins(), -static_cast<long long>(increment)));
}

int PlayerPrefsManager::getGlobalHighscore() {
    return Store().GetInt(GLOBAL_HIGHSCORE_KEY, 0);
}
void PlayerPrefsManager::setGlobalHighscore(int score) {
    SetIntAndSave(GLOBAL_HIGHSCORE_KEY, score);
}

int PlayerPrefsManager::getGameOverCount() {
    return Store().GetInt(GAMEOVER_COUNT_KEY, 0);
}
// The count runs from 0 to MAX_GAMEOVER_COUNT and then starts again: at the maximum, the next call
// stores 0. Unlike most setters it does not save, so the new count reaches storage with the next
// save made by something else.
void PlayerPrefsManager::IncreaseGameOverCount() {
    const int count = getGameOverCount();
    Store().SetInt(GAMEOVER_COUNT_KEY, count >= MAX_GAMEOVER_COUNT ? 0 : count + 1);
}

int PlayerPrefsManager::GetChallengeLevel() {
    return Store().GetInt(CHALLENGE_LEVEL_KEY, 0);
}
// Despite its name, the argument is the new level itself and replaces the stored one; nothing is
// added to it.
void PlayerPrefsManager::SetChallengeLevel(int increment) {
    SetIntAndSave(CHALLENGE_LEVEL_KEY, increment);
}
// Advances the challenge level, not the saved level. The two have separate keys, and
// IncreaseSavedLevel moves the other one.
void PlayerPrefsManager::IncreaseCurrentLevel() {
    SetChallengeLevel(UtilsTamvex::SaturatedAdd(GetChallengeLevel(), 1));
}

// Levels count from 1 here, while the challenge level starts at 0. On an empty store the first
// IncreaseSavedLevel therefore stores 2.
int PlayerPrefsManager::GetSavedLevel() {
    return Store().GetInt(CURRENT_LEVEL_KEY, 1);
}
void PlayerPrefsManager::SetSavedLevel(int savedLevel) {
    SetIntAndSave(CURRENT_LEVEL_KEY, savedLevel);
}
void PlayerPrefsManager::IncreaseSavedLevel() {
    SetSavedLevel(UtilsTamvex::SaturatedAdd(GetSavedLevel(), 1));
}

// The level argument is ignored: one counter serves all levels. Attempts carry over to the next
// level unless SetAttemptsForLevel is called with 0.
int PlayerPrefsManager::GetAttemptsForLevel(int) {
    return Store().GetInt(LEVEL_ATTEMPTS_KEY, 0);
}
void PlayerPrefsManager::SetAttemptsForLevel(int, int attempts) {
    SetIntAndSave(LEVEL_ATTEMPTS_KEY, attempts);
}
void PlayerPrefsManager::IncreaseAttemptsForLevel(int level) {
    SetAttemptsForLevel(level, UtilsTamvex::SaturatedAdd(GetAttemptsForLevel(level), 1));
}

int PlayerPrefsManager::getPaidUserStatus() {
    return Store().GetInt(PAID_USER_KEY, 0);
}
void PlayerPrefsManager::setPaidUserStatus() {
    SetIntAndSave(PAID_USER_KEY, 1);
}
int PlayerPrefsManager::getAcceptedTerms() {
    return Store().GetInt(ACCEPTED_TERMS_KEY, 0);
}
void PlayerPrefsManager::setAcceptedTerms(int value) {
    SetIntAndSave(ACCEPTED_TERMS_KEY, value);
}
int PlayerPrefsManager::getAcceptedConsentDialog() {
    return Store().GetInt(ACCEPTED_CONSENT_KEY, 0);
}
void PlayerPrefsManager::setAcceptedConsentDialog(int value) {
    SetIntAndSave(ACCEPTED_CONSENT_KEY, value);
}

// Empty text means no review date was ever stored, so callers must handle that before parsing it
// as a date.
std::string PlayerPrefsManager::GetReviewDate() {
    return Store().GetString(REVIEW_DATE_KEY, "");
}
void PlayerPrefsManager::SetReviewDate() {
    Store().SetString(REVIEW_DATE_KEY, DateTextOfNow());
    Store().Save();
}
// With nothing stored, this returns the current time and does not write it. Each call then gives a
// later time, until SetDailyWheelDate fixes one.
std::string PlayerPrefsManager::GetDailyWheelDate() {
    return Store().GetString(DAILY_WHEEL_DATE_KEY, DateTextOfNow());
}
void PlayerPrefsManager::SetDailyWheelDate() {
    Store().SetString(DAILY_WHEEL_DATE_KEY, DateTextOfNow());
    Store().Save();
}
float PlayerPrefsManager::GetDailyWheelCooldown() {
    return Store().GetFloat(DAILY_WHEEL_COOLDOWN_KEY, 0.0f);
}
void PlayerPrefsManager::SetDailyWheelCooldown(float value) {
    Store().SetFloat(DAILY_WHEEL_COOLDOWN_KEY, value);
    Store().Save();
}
// The stored flag means "claimed", so a missing key or 0 makes the spin available, and any other
// number makes it unavailable. IsFirstTimeShowingDailyWheel is inverted in the same way.
bool PlayerPrefsManager::IsSecondSpinAvailable() {
    return Store().GetInt(SECOND_SPIN_CLAIMED, 0) == 0;
}
void PlayerPrefsManager::SetSecondSpinClaimed() {
    SetIntAndSave(SECOND_SPIN_CLAIMED, 1);
}
void PlayerPrefsManager::ResetSecondSpinClaimed() {
    SetIntAndSave(SECOND_SPIN_CLAIMED, 0);
}
bool PlayerPrefsManager::IsFirstTimeShowingDailyWheel() {
    return Store().GetInt(FIRST_DAILY_WHEEL_KEY, 0) == 0;
}
void PlayerPrefsManager::SetFirstTimeShowingDailyWheel() {
    SetIntAndSave(FIRST_DAILY_WHEEL_KEY, 1);
}

// --- skin and face unlocks ---

void PlayerPrefsManager::InitSkinAndFacesArray() {
    // Arrays already in use are left alone, so calling this again does not wipe unlocks. If either
    // one is empty, both are rebuilt, which keeps them in step.
    if (!g_skinsUnlocked.empty() && !g_facesUnlocked.empty()) return;
    g_skinsUnlocked.assign(UtilsTamvex::SKINS, 0);
    g_facesUnlocked.assign(UtilsTamvex::FACES, 0);
    // Entry 0 is the starting skin and face, owned from the beginning. Writing it needs SKINS and
    // FACES to be at least 1.
    g_skinsUnlocked[0] = 1;
    g_facesUnlocked[0] = 1;
}

// Unlock queries before the game scene's load still see the stored unlocks, never a blank array that
// a later unlock would write over them.
void PlayerPrefsManager::EnsureSkinsAndFaces() {
    if (g_skinsUnlocked.empty() || g_facesUnlocked.empty()) loadSkinsAndFaces();
}

// The length comes from the array, so InitSkinAndFacesArray has to run first. With an empty array
// the text would be just "1", whatever the number of skins.
std::string PlayerPrefsManager::GetDefaultSkinsSave() {
    return DefaultListText(g_skinsUnlocked.size());
}
std::string PlayerPrefsManager::GetDefaultFacesSave() {
    return DefaultListText(g_facesUnlocked.size());
}

void PlayerPrefsManager::loadSkinsAndFaces() {
    // Must come first: the default texts take their length from the arrays, and ParseListInto
    // fills only entries that exist. It also gives the starting values for a saved list shorter
    // than the array: with "1%1" and four skins, skins 2 and 3 stay at the 0 set here on the first
    // load.
    InitSkinAndFacesArray();
    const std::string skins = Store().GetString(SKINS_UNLOCKED_KEY, GetDefaultSkinsSave());
    const std::string faces = Store().GetString(FACES_UNLOCKED_KEY, GetDefaultFacesSave());
    ParseListInto(skins, g_skinsUnlocked);
    ParseListInto(faces, g_facesUnlocked);
}

bool PlayerPrefsManager::isSkinUnlocked(int skinId) {
    // Skin 0 is owned whatever the saved list says, and the answer needs no load. Other ids are
    // checked against the array, so a negative or too large id is simply locked.
    if (skinId == 0) return true;
    EnsureSkinsAndFaces();
    return skinId > 0 && skinId < static_cast<int>(g_skinsUnlocked.size()) && g_skinsUnlocked[skinId] == 1;
}

bool PlayerPrefsManager::isFaceUnlocked(int faceId) {
    if (faceId == 0) return true;
    EnsureSkinsAndFaces();
    return faceId > 0 && faceId < static_cast<int>(g_facesUnlocked.size()) && g_facesUnlocked[faceId] == 1;
}

// The value is stored as given, but only 1 makes isSkinUnlocked true; 0 locks the skin again. The
// load must come before the range check, because an array not yet loaded is empty and would reject
// every id.
void PlayerPrefsManager::unlockSkin(int skinId, int unlockValue) {
    EnsureSkinsAndFaces();
    if (skinId < 0 || skinId >= static_cast<int>(g_skinsUnlocked.size())) {
        mew::Log::Warning(fmt::format("Skin {} does not exist; nothing unlocked", skinId));
        return;
    }
    g_skinsUnlocked[skinId] = unlockValue;
    // The list and its total land together.
    mew::PreferenceStore::Batch batch(Store());
    saveSkinsUnlocked();
    CheckTotalSkinsUnlocked();
}

void PlayerPrefsManager::unlockFace(int faceId, int unlockValue) {
    EnsureSkinsAndFaces();
    if (faceId < 0 || faceId >= static_cast<int>(g_facesUnlocked.size())) {
        mew::Log::Warning(fmt::format("Face {} does not exist; nothing unlocked", faceId));
        return;
    }
    g_facesUnlocked[faceId] = unlockValue;
    // Stays open until the function returns, so the saves made by both calls below fall within it,
    // as in unlockSkin.
    mew::PreferenceStore::Batch batch(Store());
    saveFacesUnlocked();
    CheckTotalFacesUnlocked();
}

void PlayerPrefsManager::saveSkinsUnlocked() {
    Store().SetString(SKINS_UNLOCKED_KEY, ListText(g_skinsUnlocked));
    Store().Save();
}

void PlayerPrefsManager::saveFacesUnlocked() {
    Store().SetString(FACES_UNLOCKED_KEY, ListText(g_facesUnlocked));
    Store().Save();
}

// Stores the total rather than checking anything. It has to run after the array has changed, since
// it sums the array as it stands at that moment.
void PlayerPrefsManager::CheckTotalSkinsUnlocked() {
    SetIntAndSave(TOTAL_SKINS_UNLOCKED, Sum(g_skinsUnlocked));
}
void PlayerPrefsManager::CheckTotalFacesUnlocked() {
    SetIntAndSave(TOTAL_FACES_UNLOCKED, Sum(g_facesUnlocked));
}

int PlayerPrefsManager::getSkinsUnlockedCount() {
    EnsureSkinsAndFaces();
    return CountEqualToOne(g_skinsUnlocked);
}
int PlayerPrefsManager::getFacesUnlockedCount() {
    EnsureSkinsAndFaces();
    return CountEqualToOne(g_facesUnlocked);
}
// Recomputed from the array; the value stored under TOTAL_SKINS_UNLOCKED is not read. It is a sum,
// so an entry of 2 adds 2, unlike in getSkinsUnlockedCount.
int PlayerPrefsManager::GetTotalSkinsUnlocked() {
    EnsureSkinsAndFaces();
    return Sum(g_skinsUnlocked);
}
int PlayerPrefsManager::GetTotalFacesUnlocked() {
    EnsureSkinsAndFaces();
    return Sum(g_facesUnlocked);
}
// Hands out the live array, not a copy. A change made through the reference shows in the unlock
// queries at once but is stored only when saveSkinsUnlocked or unlockSkin runs. SetStore empties
// the same array, so indices must be checked again after it.
std::vector<int>& PlayerPrefsManager::getSkinsUnlocked() {
    EnsureSkinsAndFaces();
    return g_skinsUnlocked;
}
std::vector<int>& PlayerPrefsManager::getFacesUnlocked() {
    EnsureSkinsAndFaces();
    return g_facesUnlocked;
}

void PlayerPrefsManager::resetToTutorialState() {
    setPlayerCoins(0);
    SetToyStockForToyType(0, 0);
    SetToyStockForToyType(1, 0);
    SetTreatsStock(0);
    // Makes sure the arrays have their full length, which the two default texts below are built
    // from.
    InitSkinAndFacesArray();
    // Left to the store's next save.
    Store().SetString(SKINS_UNLOCKED_KEY, GetDefaultSkinsSave());
    Store().SetString(FACES_UNLOCKED_KEY, GetDefaultFacesSave());
}

// --- stocks ---

int PlayerPrefsManager::GetTreatsStock() {
    return Store().GetInt(TREATS_STOCK_KEY, 0);
}
void PlayerPrefsManager::SetTreatsStock(int value) {
    SetIntAndSave(TREATS_STOCK_KEY, value);
}
void PlayerPrefsManager::IncreaseTreatsStock(int increment) {
    SetTreatsStock(UtilsTamvex::SaturatedAdd(GetTreatsStock(), increment));
}
// Never goes below 0: taking 5 from a stock of 3 gives -2, which is stored as 0.
void PlayerPrefsManager::DecreaseTreatsStock(int decrement) {
    SetTreatsStock(
        std::max(0, UtilsTamvex::SaturatedAdd(GetTreatsStock(), -static_cast<long long>(decrement))));
}

int PlayerPrefsManager::GetToyStockForToyType(int toyType) {
    const char* key = ToyStockKey(toyType);
    return key ? Store().GetInt(key, 0) : 0;
}
void PlayerPrefsManager::SetToyStockForToyType(int toyType, int quantity) {
    const char* key = ToyStockKey(toyType);
    if (!key) {
        mew::Log::Warning(fmt::format("Toy type {} does not exist; no stock stored", toyType));
        return;
    }
    SetIntAndSave(key, quantity);
}
// For an unknown toy type the read gives 0 and the write logs a warning and stores nothing, so no
// check is needed here. DecreaseStockForToyType relies on the same behaviour.
void PlayerPrefsManager::IncreaseStockForToyType(int toyType, int increment) {
    SetToyStockForToyType(toyType, UtilsTamvex::SaturatedAdd(GetToyStockForToyType(toyType), increment));
}
// Floored at 0 like the treats: a stock below 0 means nothing to the game and would not survive a
// save snapshot.
void PlayerPrefsManager::DecreaseStockForToyType(int toyType, int decrement) {
    SetToyStockForToyType(toyType,
                          std::max(0, UtilsTamvex::SaturatedAdd(GetToyStockForToyType(toyType),
                                                                -static_cast<long long>(decrement))));
}

int PlayerPrefsManager::GetSelectedCat() {
    const int stored = Store().GetInt(SELECTED_CAT_KEY, 0);
    // A skin the game does not have would leave the lobby cat without a body: fall back to the first.
    if (stored < 0 || stored >= UtilsTamvex::SKINS) {
        mew::Log::Warning(fmt::format("Stored selected cat {} is not a skin; using skin 0", stored));
        return 0;
    }
    return stored;
}
// Stores the index unchecked; the range test is made on reading, in GetSelectedCat, which also
// covers a bad value already in the store.
void PlayerPrefsManager::SetSelectedCat(int catIndex) {
    SetIntAndSave(SELECTED_CAT_KEY, catIndex);
}

// --- furniture ---

std::string_view PlayerPrefsManager::CollectionName(FURNITURE_COLLECTION collection) {
    return NameOf(collection, kCollectionNames);
}
std::string_view PlayerPrefsManager::ItemName(FURNITURE_ITEM item) {
    return NameOf(item, kItemNames);
}
std::string_view PlayerPrefsManager::ToyName(FURNITURE_TOY toy) {
    return NameOf(toy, kToyNames);
}

PlayerPrefsManager::FURNITURE_COLLECTION PlayerPrefsManager::GetSelectedFurnitureItem(FURNITURE_ITEM item) {
    const int i = static_cast<int>(item);
    // An item outside the table has no key, so it reads as NONE. The row's default collection
    // applies only while its key has never been written; a stored NONE is returned as NONE.
    if (i < 0 || i >= static_cast<int>(std::size(kSelectedFurniture))) return FURNITURE_COLLECTION::NONE;
    const auto& entry = kSelectedFurniture[i];
    return static_cast<FURNITURE_COLLECTION>(
        Store().GetInt(entry.key, static_cast<int>(entry.defaultCollection)));
}

void PlayerPrefsManager::SetSelectedFurnitureItem(FURNITURE_ITEM item, FURNITURE_COLLECTION collection) {
    const int i = static_cast<int>(item);
    if (i >= 0 && i < static_cast<int>(std::size(kSelectedFurniture)))
        Store().SetInt(kSelectedFurniture[i].key, static_cast<int>(collection));
    Store().Save();
}

bool PlayerPrefsManager::IsFurnitureItemSelectedFromCollection(FURNITURE_ITEM item,
                                                               FURNITURE_COLLECTION collection) {
    return GetSelectedFurnitureItem(item) == collection;
}

namespace {
// Collection first, then item: the names MODERN and BED give "MODERN_BED_UNLOCK_KEY". Reading,
// writing and IsSettingKey all build the key here, so they can't drift apart.
std::string FurnitureUnlockKey(FurnitureKinds::FURNITURE_ITEM item, FurnitureKinds::FURNITURE_COLLECTION c) {
    return fmt::format("{}_{}_UNLOCK_KEY", PlayerPrefsManager::CollectionName(c),
                       PlayerPrefsManager::ItemName(item));
}
} // namespace

bool PlayerPrefsManager::IsFurnitureItemUnlockedForCollection(FURNITURE_ITEM item,
                                                              FURNITURE_COLLECTION collection) {
    // The starter room's second-hand pieces are always owned.
    if (collection == FURNITURE_COLLECTION::SECOND_HAND) {
        switch (item) {
        case FURNITURE_ITEM::WINDOW:
        case FURNITURE_ITEM::PHONE:
        case FURNITURE_ITEM::TABLE:
        case FURNITURE_ITEM::LIGHT:
        case FURNITURE_ITEM::WALLPAPER:
            return true;
        // Other second-hand items get no free pass and are looked up in the store below, like
        // items of the other collections.
        default:
            break;
        }
    }
    return Store().GetInt(FurnitureUnlockKey(item, collection), 0) == 1;
}

void PlayerPrefsManager::UnlockFurnitureItemForCollection(FURNITURE_ITEM item,
                                                          FURNITURE_COLLECTION collection, int unlockValue) {
    SetIntAndSave(FurnitureUnlockKey(item, collection), unlockValue);
}

// Being owned and being selected are separate flags under separate keys. Selecting a toy neither
// checks nor changes its unlock, and the selection of one toy leaves the others as they are.
bool PlayerPrefsManager::IsFurnitureToyUnlocked(FURNITURE_TOY toy) {
    return Store().GetInt(fmt::format("TOY_{}_UNLOCK_KEY", ToyName(toy)), 0) == 1;
}
void PlayerPrefsManager::UnlockFurnitureToy(FURNITURE_TOY toy, int unlockValue) {
    SetIntAndSave(fmt::format("TOY_{}_UNLOCK_KEY", ToyName(toy)), unlockValue);
}
bool PlayerPrefsManager::IsFurnitureToySelected(FURNITURE_TOY toy) {
    return Store().GetInt(fmt::format("TOY_{}_SELECT_KEY", ToyName(toy)), 0) == 1;
}
void PlayerPrefsManager::SetSelectedFurnitureToy(FURNITURE_TOY toy, int selected) {
    SetIntAndSave(fmt::format("TOY_{}_SELECT_KEY", ToyName(toy)), selected);
}

// --- bundles, achievements, promo codes ---

bool PlayerPrefsManager::HasPurchasedWelcomeBundle() {
    return GetFlag(WELCOME_BUNDLE_PURCHASE_KEY);
}
void PlayerPrefsManager::SetWelcomeBundlePurchase() {
    SetIntAndSave(WELCOME_BUNDLE_PURCHASE_KEY, 1);
}
bool PlayerPrefsManager::HasPurchasedDeluxeBundle() {
    return GetFlag(DELUXE_BUNDLE_PURCHASE_KEY);
}
void PlayerPrefsManager::SetDeluxeBundlePurchase() {
    SetIntAndSave(DELUXE_BUNDLE_PURCHASE_KEY, 1);
}
bool PlayerPrefsManager::HasPurchasedXmasBundle() {
    return GetFlag(XMAS_BUNDLE_PURCHASE_KEY);
}
void PlayerPrefsManager::SetXmasBundlePurchase() {
    SetIntAndSave(XMAS_BUNDLE_PURCHASE_KEY, 1);
}

void PlayerPrefsManager::setAchievementsUnlockedOnlyLocally(bool flag) {
    SetIntAndSave(ACHIEVEMENTS_UNLOCKED_ONLY_LOCALLY, flag ? 1 : 0);
}
bool PlayerPrefsManager::areAchievementsUnlockedOnlyLocally() {
    return GetFlag(ACHIEVEMENTS_UNLOCKED_ONLY_LOCALLY);
}
void PlayerPrefsManager::setShouldConnectAutomatically(int value) {
    SetIntAndSave(GOOGLE_PLAY_SHOULD_CONNECT_AUTOMATICALLY, value);
}
// On by default: a player with nothing stored connects automatically until a value other than 1 is
// set.
bool PlayerPrefsManager::shouldConnectAutomatically() {
    return GetFlag(GOOGLE_PLAY_SHOULD_CONNECT_AUTOMATICALLY, 1);
}
// The id itself is the key, with no prefix and no change of case, so the query below must be given
// exactly the same text.
void PlayerPrefsManager::unlockAchievementLocally(const std::string& achievementId) {
    SetIntAndSave(achievementId, 1);
}
bool PlayerPrefsManager::isAchievementLocallyUnlocked(const std::string& achievementId) {
    return Store().GetInt(achievementId, 0) == 1;
}

// Upper-casing makes "gift" and "Gift" the same code. The prefix keeps marks apart from the
// settings, so redeeming a code whose text equals a setting's key does not overwrite that setting.
std::string PlayerPrefsManager::PromoCodeKey(const std::string& code) {
    return PROMO_CODE_PREFIX + UtilsTamvex::UpperAscii(code);
}

bool PlayerPrefsManager::IsSettingKey(std::string_view key) {
    // Built once, on the first call, by running the lambda. std::less<> lets count look up a
    // string_view directly, without making a std::string for each query.
    static const std::set<std::string, std::less<>> settings = [] {
        std::set<std::string, std::less<>> keys{ADS_INITIALIZED_KEY,
                                                TUTORIAL_COMPLETE_KEY,
                                                ROOM_TUTORIAL_COMPLETE_KEY,
                                                LANGUAGE_KEY,
                                                INITIAL_LANG_SELECTED,
                                                LANGUAGE_SELECTION_KEY,
                                                AUDIO_TOGGLE_KEY,
                                                PLAYER_COINS_KEY,
                                                GLOBAL_HIGHSCORE_KEY,
                                                GAMEOVER_COUNT_KEY,
                                                CHALLENGE_LEVEL_KEY,
                                                CURRENT_LEVEL_KEY,
                                                LEVEL_ATTEMPTS_KEY,
                                                PAID_USER_KEY,
                                                ACCEPTED_TERMS_KEY,
                                                ACCEPTED_CONSENT_KEY,
                                                REVIEW_DATE_KEY,
                                                DAILY_WHEEL_DATE_KEY,
                                                DAILY_WHEEL_COOLDOWN_KEY,
                                                SECOND_SPIN_CLAIMED,
                                                FIRST_DAILY_WHEEL_KEY,
                                                SKINS_UNLOCKED_KEY,
                                                FACES_UNLOCKED_KEY,
                                                TOTAL_SKINS_UNLOCKED,
                                                TOTAL_FACES_UNLOCKED,
                                                TREATS_STOCK_KEY,
                                                NORMAL_TOY_STOCK_KEY,
                                                PREMIUM_TOY_STOCK_KEY,
                                                SELECTED_CAT_KEY,
                                                WELCOME_BUNDLE_PURCHASE_KEY,
                                                XMAS_BUNDLE_PURCHASE_KEY,
                                                ACHIEVEMENTS_UNLOCKED_ONLY_LOCALLY,
                                                GOOGLE_PLAY_SHOULD_CONNECT_AUTOMATICALLY,
                                                TEXT_SIZE_KEY,
                                                UNDERAGE_KEY};
        for (const auto& entry : kSelectedFurniture)
            keys.insert(entry.key);
        // Goes through each pairing of the 7 collections and 10 items, 70 keys in all, including
        // pairs that are never stored. Since the names come from the tables, a new row there is
        // picked up without an edit here.
        for (size_t c = 0; c < std::size(kCollectionNames); ++c)
            for (size_t i = 0; i < std::size(kItemNames); ++i)
                keys.insert(
                    FurnitureUnlockKey(static_cast<FURNITURE_ITEM>(i), static_cast<FURNITURE_COLLECTION>(c)));
        for (std::string_view toy : kToyNames) {
            keys.insert(fmt::format("TOY_{}_UNLOCK_KEY", toy));
            keys.insert(fmt::format("TOY_{}_SELECT_KEY", toy));
        }
        return keys;
    }();
    return settings.count(key) > 0;
}

void PlayerPrefsManager::RecordPromoCode(const std::string& code) {
    SetIntAndSave(PromoCodeKey(code), 1);
}
// Older versions kept the mark under the code itself. Those marks still count, except where the code's
// text is a setting's key: there the value is the setting's, not a mark.
bool PlayerPrefsManager::WasCodeAlreadyRedeemed(const std::string& code) {
    // The prefixed key is the one RecordPromoCode writes, so a mark there settles the matter
    // without looking at the older form.
    if (Store().GetInt(PromoCodeKey(code), 0) == 1) return true;
    const std::string legacy = UtilsTamvex::UpperAscii(code);
    // The setting test comes first so that a setting's 1 is not taken for a mark. The code
    // "modern_bed_unlock_key" becomes MODERN_BED_UNLOCK_KEY, which holds 1 once that bed is owned;
    // it is a setting's key, so the code still counts as not redeemed.
    return !IsSettingKey(legacy) && Store().GetInt(legacy, 0) == 1;
}
