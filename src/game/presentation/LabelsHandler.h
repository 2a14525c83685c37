#pragma once
// Writes the fixed captions of the game's screens (menu buttons, panel titles, store, album, promo,
// wheel and overflow texts, the credits) in the player's language: once when the scene starts and
// again on every language change while it is enabled. A disabled binder keeps the texts it last wrote
// and catches up at the next change after it is enabled again. Each field is one label, set by the
// scene builder of its screen; shell::BuildLabels makes those no screen has bound yet, so every field
// is set once the scene is built (the wiring check says which is not).
#include "platform/core/Component.h"

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

namespace mew {
class Label;
}
class LocalizationManager;

// Field, key; in the order the binder writes them.
// clang-format off
#define MEW_BOUND_LABELS(X) \
    X(Lbl_Menu_Game, MAIN_MENU_GAMEPLAY) X(Lbl_Menu_Treats, MAIN_MENU_TREATS) \
    X(Lbl_Menu_Album, MAIN_MENU_ALBUM) X(Lbl_Menu_Rescue, MAIN_MENU_RESCUE) \
    X(Lbl_Rescue_Cooldown, RESCUE_COOLDOWN) X(Lbl_Rescue_Store, RESCUE_STORE) \
    X(Lbl_Rescue_Product_1_Description, RESCUE_PRODUCT_1_DESCRIPTION) \
    X(Lbl_Rescue_Product_2_Description, RESCUE_PRODUCT_2_DESCRIPTION) \
    X(Lbl_Adopt, RESCUE_ADOPT) X(Lbl_Ads_Button, RESCUE_AD_BUTTON) \
    X(Lbl_Treats_Description, MAIN_MENU_TREATS_DESCRIPTION) X(Lbl_Album_Title, ALBUM_TITLE) \
    X(Lbl_Album_Skins, ALBUM_SKINS) X(Lbl_Album_Faces, ALBUM_FACES) \
    X(Lbl_Album_Accept, GENERAL_ACCEPT) X(Lbl_Settings_Title, SETTINGS_TITLE) \
    X(Lbl_Pause_Title, GAMEPLAY_PAUSE) X(Lbl_GameOver_Title, GAMEOVER_TITLE) \
    X(Lbl_GameOver_Score, GAMEOVER_CATS_STACKED) X(Lbl_GameOver_Coins, GAMEOVER_COINS_EARNED) \
    X(Lbl_LevelComplete_Title, LEVEL_COMPLETE_TITLE) X(Lbl_LevelComplete_NextScore, LEVEL_COMPLETE_NEXT_SCORE) \
    X(Lbl_LevelComplete_Coins, GAMEOVER_COINS_EARNED) X(Lbl_CoinShop_Title, COIN_STORE_TITLE) \
    X(Lbl_EndOfRun_Next, END_OF_RUN_NEXT) X(Lbl_EndOfRun_Again, END_OF_RUN_AGAIN) \
    X(Lbl_Credits, CREDITS_CONTENT) X(Lbl_Phone_Title, PHONE_TITLE) \
    X(Lbl_Furniture_Title, FURNITURE_TITLE) X(Lbl_Furniture_Col_Second, FURNITURE_COL_SECOND) \
    X(Lbl_Furniture_Col_Simple, FURNITURE_COL_SIMPLE) X(Lbl_Furniture_Col_Modern, FURNITURE_COL_MODERN) \
    X(Lbl_Furniture_Col_Nature, FURNITURE_COL_NATURE) X(Lbl_Furniture_Col_Elegant, FURNITURE_COL_ELEGANT) \
    X(Lbl_Furniture_Col_Toys, FURNITURE_COL_TOYS) X(Lbl_Furniture_Col_Xmas, FURNITURE_COL_XMAS) \
    X(Lbl_Promo_Title, PROMO_REWARDS) X(Lbl_Promo_Redeem, PROMO_REDEEM) \
    X(Lbl_Promo_Cancel, PROMO_CANCEL) X(Lbl_Promo_Get, PROMO_GET) \
    X(Lbl_WR_How, WR_HOW) X(Lbl_WR_Spin, WR_SPIN) X(Lbl_WR_Respin, WR_RESPIN) \
    X(Lbl_WR_Receive, WR_RECEIVE) X(Lbl_WR_Title, WR_REWARD_TITLE) \
    X(Lbl_IAP_STORE_Title, IAP_STORE_TITLE) X(Lbl_IAP_STORE_Welcome, IAP_STORE_WELCOME) \
    X(Lbl_IAP_STORE_Deluxe, IAP_STORE_DELUXE_COLLECTION) X(Lbl_IAP_STORE_Restore, IAP_RESTORE_BUTTON) \
    X(Lbl_IAP_STORE_Xmas, IAP_STORE_XMAS_COLLECTION) X(Lbl_IAP_STORE_XmasDesc, IAP_STORE_XMAS_DESC) \
    X(Lbl_Overflow_Title, OVERFLOW_TITLE) X(Lbl_Overflow_Desc, OVERFLOW_DESC) \
    X(Lbl_Overflow_Proceed, OVERFLOW_PROCEED) X(Lbl_Overflow_Accept, GENERAL_YES) \
    X(Lbl_Overflow_Decline, GENERAL_NO)
// clang-format on

class LabelsHandler : public mew::Component {
public:
#define MEW_DECLARE_BOUND_LABEL(field, key) mew::Label* field = nullptr;
    MEW_BOUND_LABELS(MEW_DECLARE_BOUND_LABEL)
#undef MEW_DECLARE_BOUND_LABEL

    struct Binding {
        const char* field;
        const char* key;
        mew::Label* LabelsHandler::*label;
    };
#define MEW_LIST_BOUND_LABEL(field, key) Binding{#field, #key, &LabelsHandler::field},
    static constexpr auto Bindings = std::to_array<Binding>({MEW_BOUND_LABELS(MEW_LIST_BOUND_LABEL)});
#undef MEW_LIST_BOUND_LABEL

    void CheckWiring() const override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    bool subscribed() const {
        return m_subscription.has_value();
    }

private:
    void OnLanguageChanged();
    LocalizationManager* m_subscribedTo = nullptr;
    std::optional<uint64_t> m_subscription;
};
