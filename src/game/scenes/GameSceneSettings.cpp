// The settings button on the lobby's title panel and the settings popup: a card with three rows of
// round buttons, each with its caption below.
#include "game/core/PlayerPrefsManager.h"
#include "game/presentation/LabelsHandler.h"
#include "game/presentation/LocalizedText.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameSceneShell.h"
#include "game/scenes/GameSprites.h"
#include "game/scenes/SceneKit.h"
#include "game/shell/GUI_Handler.h"
#include "game/shell/Popup.h"
#include "game/stacking/GameHandler.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

using namespace mew;
using kit::ButtonDef;
using kit::LabelDef;
using Box = kit::Place;

// The unity build batches this file with others: its names keep to a namespace of their own.
namespace {
namespace settings_screen {
// Layout, canvas units of the 1080×1920 reference.
constexpr Box kGear{1, 1, -40, -40, 150, 150}; // the top right of the lobby's title panel
constexpr Box kGearIcon{0.5f, 0.5f, 0, 6, 96, 96};
constexpr Box kSettingsCard{0.5f, 0.5f, 0, 0, 880, 1270};
constexpr Box kSettingsTitle{0.5f, 1, 0, -50, 640, 130};
constexpr Box kCloseSettings{1, 1, -24, -24, 120, 120};
constexpr Box kCloseSettingsIcon{0.5f, 0.5f, 0, 4, 70, 70};
// Three rows of three cells, each a button with its caption under it.
constexpr float kSettingsColumnX[] = {-280, 0, 280};
constexpr float kFirstRowY = -250, kRowStep = 370; // button centres, from the card's top
constexpr float kButton = 180;
constexpr Box kRoundIcon{0.5f, 0.5f, 0, 6, 112, 112};
constexpr Box kLetter{0.5f, 0.5f, 0, 6, 140, 140};
constexpr float kPillW = 250, kPillH = 130; // the text-size switch
constexpr Box kPillText{0.5f, 0.5f, 0, 6, 210, 100};
// The gap runs from button centre to caption centre: 180 / 2 + 84 / 2 = 132, so a caption starts
// right where its button ends. Change the button or caption height and this must change too.
// Captions are 262 wide in columns 280 apart, which keeps 18 units between neighbours.
constexpr float kCaptionW = 262, kSettingsCaptionH = 84, kCaptionGap = 132, kSettingsCaptionSize = 50;

struct Cell {
    int row, column;
    constexpr Vector2 centre() const { return {kSettingsColumnX[column], kFirstRowY - row * kRowStep}; }
    // A box of `w`×`h` centred on the cell (anchored at the card's top).
    constexpr Box Centred(float w, float h) const { return {0.5f, 1, centre().x, centre().y + h / 2, w, h}; }
    constexpr Box Caption() const {
        const float y = centre().y - kCaptionGap + kSettingsCaptionH / 2;
        return {0.5f, 1, centre().x, y, kCaptionW, kSettingsCaptionH};
    }
};
constexpr Cell kSoundCell{0, 0}, kLanguageCell{0, 1}, kTextSizeCell{0, 2};

// The round buttons of the two lower rows, in the order they are made.
struct Link {
    Cell cell;
    const char* name;
    const char* colour;
    const char* icon; // a sprite, or a letter on the button (the social links)
    const char* iconName;
    const char* captionName;
    const char* caption; // a text key, or the text itself for the social links
    void (GUI_Handler::*onClick)();
};
// clang-format off
constexpr Link kLinks[] = {
    {{1, 0}, "btnCredits",    "pink",   "icon/star",  "CreditsIcon", "CreditsCaption",  "SETTINGS_CREDITS",
     &GUI_Handler::GUI_OpenCredits},
    {{1, 1}, "btnPromoCodes", "green",  "icon/gift",  "PromoIcon",   "PromoCaption",    "SETTINGS_PROMO",
     &GUI_Handler::GUI_OpenPromoCodes},
    {{1, 2}, "btnRate",       "orange", "icon/heart", "RateIcon",    "RateCaption",     "SETTINGS_RATE",
     &GUI_Handler::GUI_OpenLike},
    {{2, 0}, "btnShare",      "purple", "icon/share", "ShareIcon",   "ShareCaption",    "SETTINGS_SHARE",
     &GUI_Handler::GUI_ShareApp},
    {{2, 1}, "btnFacebook",   "blue",   "f",          nullptr,       "FacebookCaption", "Facebook",
     &GUI_Handler::GUI_OpenFacebook},
    {{2, 2}, "btnTwitter",    "blue",   "t",          nullptr,       "TwitterCaption",  "Twitter",
     &GUI_Handler::GUI_OpenTwitter},
};
// clang-format on

// The caption under a cell: in the player's language for a key, else as it stands.
void Caption(Scene& s, SceneObject* card, Cell c, const std::string& name, const char* text, bool isKey) {
    Label* l = kit::Spawn(s, LabelDef{.name = name,
                                      .parent = card,
                                      .place = c.Caption(),
                                      .text = isKey ? "" : text,
                                      .size = kSettingsCaptionSize});
    if (isKey) l->gameObject().AddComponent<LocalizedText>()->key = text;
}

Button* RoundButton(Scene& s, const GameSprites& art, SceneObject* card, Cell c, const std::string& name,
                    const char* colour, std::function<void()> onClick) {
    return kit::Spawn(s, ButtonDef{.name = name,
                                   .parent = card,
                                   .place = c.Centred(kButton, kButton),
                                   .sprite = art.Get(std::string("ui/button_round_") + colour),
                                   .onClick = std::move(onClick)});
}

// A round button with an icon; the icon is returned so switches can change it.
Image* RoundIconButton(Scene& s, const GameSprites& art, SceneObject* card, Cell c, const std::string& name,
                       const char* colour, SpritePtr icon, const std::string& iconName,
                       std::function<void()> onClick) {
    Button* b = RoundButton(s, art, card, c, name, colour, std::move(onClick));
    return kit::Spawn(
        s, kit::ImageDef{
               .name = iconName, .parent = &b->gameObject(), .place = kRoundIcon, .sprite = std::move(icon)});
}

void BuildSwitchRow(GameSceneContext& ctx, SceneObject* card) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    GUI_Handler* gui = ctx.guiHandler;

    gui->sprSounds = {art.Get("icon/sound_on"), art.Get("icon/sound_off")};
    gui->imgSound = RoundIconButton(s, art, card, kSoundCell, "btnSound", "blue",
                                    gui->sprSounds[PlayerPrefsManager::getIsAudioEnabled() ? 0 : 1],
                                    "imgSound", [gui] { gui->GUI_ToggleAudio(); });
    Caption(s, card, kSoundCell, "SoundCaption", "SETTINGS_SOUND", true);

    gui->sprLanguages = {art.Get("icon/flag_en"), art.Get("icon/flag_es")};
    gui->imgLanguage =
        RoundIconButton(s, art, card, kLanguageCell, "btnLanguage", "yellow", gui->sprLanguages[0],
                        "imgLanguage", [gui] { gui->GUI_ToggleLanguage(); });
    Caption(s, card, kLanguageCell, "LanguageCaption", "SETTINGS_LANGUAGE", true);

    // The text size is a pill with the size's name on it.
    Button* b = kit::Spawn(s, ButtonDef{.name = "btnTextSize",
                                        .parent = card,
                                        .place = kTextSizeCell.Centred(kPillW, kPillH),
                                        .sprite = art.Get("ui/button_purple"),
                                        .sliced = true,
                                        .onClick = [gui] { gui->GUI_ToggleTextSize(); }});
    Label* size = kit::Spawn(s, LabelDef{.name = "lbl_textSize",
                                         .parent = &b->gameObject(),
                                         .place = kPillText,
                                         .size = 54,
                                         .bold = true});
    gui->lbl_textSize = size->gameObject().AddComponent<LocalizedText>();
    gui->lbl_textSize->key =
        PlayerPrefsManager::GetTextSize() == 1 ? "SETTINGS_TEXT_LARGE" : "SETTINGS_TEXT_NORMAL";
    Caption(s, card, kTextSizeCell, "TextSizeCaption", "SETTINGS_TEXT_SIZE", true);
}

void BuildLinkRows(GameSceneContext& ctx, SceneObject* card) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    GUI_Handler* gui = ctx.guiHandler;
    for (const Link& l : kLinks) {
        auto onClick = [gui, f = l.onClick] { (gui->*f)(); };
        if (l.iconName) {
            RoundIconButton(s, art, card, l.cell, l.name, l.colour, art.Get(l.icon), l.iconName, onClick);
        } else {
            Button* b = RoundButton(s, art, card, l.cell, l.name, l.colour, onClick);
            // Dark letters: white ones on the pale round buttons read at 1.6:1.
            kit::Spawn(s, LabelDef{.name = std::string(l.name) + "Letter",
                                   .parent = &b->gameObject(),
                                   .place = kLetter,
                                   .text = l.icon,
                                   .size = 110,
                                   .bold = true});
        }
        Caption(s, card, l.cell, l.captionName, l.caption, l.iconName != nullptr);
    }
}
} // namespace settings_screen
} // namespace

namespace shell {

void BuildSettings(GameSceneContext& ctx) {
    using namespace settings_screen;
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    GUI_Handler* gui = ctx.guiHandler;

    // The lobby's title panel, built before the shell.
    kit::IconButton(s, "btnSettings", ctx.gameHandler->titleScreen_UI, kGear, art.Get("ui/button_round_blue"),
                    "SettingsIcon", kGearIcon, art.Get("icon/gear"), [gui] { gui->GUI_OpenSettings(); });

    SceneObject* popup = kit::Backdrop(s, "Settings_Popup", ctx.canvas, art);
    gui->Settings_Popup = popup;
    SceneObject* card = kit::Card(s, "SettingsCard", popup, art, kSettingsCard);
    gui->settingsCard = card;
    ctx.labelsHandler->Lbl_Settings_Title = kit::Spawn(s, LabelDef{.name = "Lbl_Settings_Title",
                                                                   .parent = card,
                                                                   .place = kSettingsTitle,
                                                                   .size = 84,
                                                                   .color = kit::kPink,
                                                                   .bold = true});
    Button* close = kit::IconButton(s, "btnCloseSettings", card, kCloseSettings,
                                    art.Get("ui/button_round_pink"), "CloseSettingsIcon", kCloseSettingsIcon,
                                    art.Get("icon/close"), [gui] { gui->GUI_CloseSettings(); });
    popup->AddComponent<Popup>()->closeButton = close;

    BuildSwitchRow(ctx, card);
    BuildLinkRows(ctx, card);
    popup->SetActive(false);
}

} // namespace shell
