// The settings button on the lobby's title panel and the settings popup: a card with three rows of
// round buttons, each with its caption below.
#include "game/core/PlayerPrefsManager.h"
#include "game/presentation/LabelsHandler.h"
#include "game/presentation/LocalizedText.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameSceneShell.h"
#include "game/scenes/GameSceneWidgets.h"
#include "game/scenes/GameSprites.h"
#include "game/shell/GUI_Handler.h"
#include "game/shell/Popup.h"
#include "game/stacking/GameHandler.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

using namespace mew;
using widgets::Box;

namespace {
constexpr float kSettingsCardW = 880, kSettingsCardH = 1270;
constexpr float kSettingsColumnX[] = {-280, 0, 280};
constexpr float kFirstRowY = -250, kRowStep = 370; // button centres, from the card's top
constexpr float kButton = 180, kIcon = 112;
constexpr float kCaptionW = 262, kSettingsCaptionH = 84, kCaptionGap = 132, kSettingsCaptionSize = 50;

struct Cell {
    SceneObject* card;
    int row, column;
    Vector2 centre() const { return {kSettingsColumnX[column], kFirstRowY - row * kRowStep}; }
};

// The caption under a cell, in the player's language.
void Caption(Scene& s, const Cell& c, const std::string& name, const char* key) {
    Vector2 p = c.centre();
    Label* l =
        widgets::Text(s, name, c.card,
                      {0.5f, 1, p.x, p.y - kCaptionGap + kSettingsCaptionH / 2, kCaptionW, kSettingsCaptionH},
                      kSettingsCaptionSize);
    l->gameObject().AddComponent<LocalizedText>()->key = key;
}

// A round button in a cell; the icon image is returned so switches can change it.
Image* RoundButton(Scene& s, GameSprites& art, const Cell& c, const std::string& name, const char* colour,
                   SpritePtr icon, const std::string& iconName, std::function<void()> onClick) {
    Vector2 p = c.centre();
    Button* b = widgets::Pressable(s, name, c.card, {0.5f, 1, p.x, p.y + kButton / 2, kButton, kButton},
                                   art.Get(std::string("ui/button_round_") + colour), std::move(onClick));
    return widgets::Picture(s, iconName, &b->gameObject(), {0.5f, 0.5f, 0, 6, kIcon, kIcon}, std::move(icon));
}

// A round button that carries a letter instead of an icon (the social links).
void LetterButton(Scene& s, GameSprites& art, const Cell& c, const std::string& name, const char* colour,
                  const char* letter, std::function<void()> onClick) {
    Vector2 p = c.centre();
    Button* b = widgets::Pressable(s, name, c.card, {0.5f, 1, p.x, p.y + kButton / 2, kButton, kButton},
                                   art.Get(std::string("ui/button_round_") + colour), std::move(onClick));
    // Dark letters: white ones on the pale round buttons read at 1.6:1.
    Label* l = widgets::Text(s, name + "Letter", &b->gameObject(), {0.5f, 0.5f, 0, 6, 140, 140}, 110,
                             widgets::kInk, true);
    l->SetText(letter);
}

void PlainCaption(Scene& s, const Cell& c, const std::string& name, const char* text) {
    Vector2 p = c.centre();
    widgets::Text(s, name, c.card,
                  {0.5f, 1, p.x, p.y - kCaptionGap + kSettingsCaptionH / 2, kCaptionW, kSettingsCaptionH},
                  kSettingsCaptionSize)
        ->SetText(text);
}

void BuildSwitchRow(GameSceneContext& ctx, SceneObject* card) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    GUI_Handler* gui = ctx.guiHandler;

    Cell sound{card, 0, 0};
    gui->sprSounds = {art.Get("icon/sound_on"), art.Get("icon/sound_off")};
    gui->imgSound = RoundButton(s, art, sound, "btnSound", "blue",
                                gui->sprSounds[PlayerPrefsManager::getIsAudioEnabled() ? 0 : 1], "imgSound",
                                [gui] { gui->GUI_ToggleAudio(); });
    Caption(s, sound, "SoundCaption", "SETTINGS_SOUND");

    Cell language{card, 0, 1};
    gui->sprLanguages = {art.Get("icon/flag_en"), art.Get("icon/flag_es")};
    gui->imgLanguage = RoundButton(s, art, language, "btnLanguage", "yellow", gui->sprLanguages[0],
                                   "imgLanguage", [gui] { gui->GUI_ToggleLanguage(); });
    Caption(s, language, "LanguageCaption", "SETTINGS_LANGUAGE");

    // The text size is a pill with the size's name on it.
    Cell text{card, 0, 2};
    Vector2 p = text.centre();
    Button* b = widgets::Pressable(
        s, "btnTextSize", card, {0.5f, 1, p.x, p.y + 65, 250, 130}, art.Get("ui/button_purple"),
        [gui] { gui->GUI_ToggleTextSize(); }, true);
    Label* size = widgets::Text(s, "lbl_textSize", &b->gameObject(), {0.5f, 0.5f, 0, 6, 210, 100}, 54,
                                widgets::kInk, true);
    gui->lbl_textSize = size->gameObject().AddComponent<LocalizedText>();
    gui->lbl_textSize->key =
        PlayerPrefsManager::GetTextSize() == 1 ? "SETTINGS_TEXT_LARGE" : "SETTINGS_TEXT_NORMAL";
    Caption(s, text, "TextSizeCaption", "SETTINGS_TEXT_SIZE");
}

void BuildLinkRows(GameSceneContext& ctx, SceneObject* card) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    GUI_Handler* gui = ctx.guiHandler;

    Cell credits{card, 1, 0}, promo{card, 1, 1}, rate{card, 1, 2};
    RoundButton(s, art, credits, "btnCredits", "pink", art.Get("icon/star"), "CreditsIcon",
                [gui] { gui->GUI_OpenCredits(); });
    Caption(s, credits, "CreditsCaption", "SETTINGS_CREDITS");
    RoundButton(s, art, promo, "btnPromoCodes", "green", art.Get("icon/gift"), "PromoIcon",
                [gui] { gui->GUI_OpenPromoCodes(); });
    Caption(s, promo, "PromoCaption", "SETTINGS_PROMO");
    RoundButton(s, art, rate, "btnRate", "orange", art.Get("icon/heart"), "RateIcon",
                [gui] { gui->GUI_OpenLike(); });
    Caption(s, rate, "RateCaption", "SETTINGS_RATE");

    Cell share{card, 2, 0}, facebook{card, 2, 1}, twitter{card, 2, 2};
    RoundButton(s, art, share, "btnShare", "purple", art.Get("icon/share"), "ShareIcon",
                [gui] { gui->GUI_ShareApp(); });
    Caption(s, share, "ShareCaption", "SETTINGS_SHARE");
    LetterButton(s, art, facebook, "btnFacebook", "blue", "f", [gui] { gui->GUI_OpenFacebook(); });
    PlainCaption(s, facebook, "FacebookCaption", "Facebook");
    LetterButton(s, art, twitter, "btnTwitter", "blue", "t", [gui] { gui->GUI_OpenTwitter(); });
    PlainCaption(s, twitter, "TwitterCaption", "Twitter");
}
} // namespace

namespace shell {

void BuildSettings(GameSceneContext& ctx) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    GUI_Handler* gui = ctx.guiHandler;

    // The gear at the top right of the lobby's title panel.
    SceneObject* title =
        ctx.gameHandler && ctx.gameHandler->titleScreen_UI ? ctx.gameHandler->titleScreen_UI : ctx.canvas;
    Button* gear = widgets::Pressable(s, "btnSettings", title, {1, 1, -40, -40, 150, 150},
                                      art.Get("ui/button_round_blue"), [gui] { gui->GUI_OpenSettings(); });
    widgets::Picture(s, "SettingsIcon", &gear->gameObject(), {0.5f, 0.5f, 0, 6, 96, 96},
                     art.Get("icon/gear"));

    SceneObject* popup = widgets::Backdrop(s, "Settings_Popup", ctx.canvas, art);
    gui->Settings_Popup = popup;
    SceneObject* card =
        widgets::Card(s, "SettingsCard", popup, art, {0.5f, 0.5f, 0, 0, kSettingsCardW, kSettingsCardH});
    gui->settingsCard = card;
    Label* heading =
        widgets::Text(s, "Lbl_Settings_Title", card, {0.5f, 1, 0, -50, 640, 130}, 84, widgets::kPink, true);
    ctx.labelsHandler->Lbl_Settings_Title = heading;
    Button* close = widgets::Pressable(s, "btnCloseSettings", card, {1, 1, -24, -24, 120, 120},
                                       art.Get("ui/button_round_pink"), [gui] { gui->GUI_CloseSettings(); });
    widgets::Picture(s, "CloseSettingsIcon", &close->gameObject(), {0.5f, 0.5f, 0, 4, 70, 70},
                     art.Get("icon/close"));
    popup->AddComponent<Popup>()->closeButton = close;

    BuildSwitchRow(ctx, card);
    BuildLinkRows(ctx, card);
    popup->SetActive(false);
}

} // namespace shell
