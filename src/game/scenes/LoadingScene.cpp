/*
 * Builds the loading screen in a single pass and connects it to its handler. The sprites are made
 * first, then the shared start-up look supplies the canvas that the bar, version line and language
 * panel hang from. The handler component receives plain pointers to the parts it drives. The two
 * language buttons are connected at the very end, because their callbacks need the handler, which
 * does not exist when the buttons are made.
 */
#include "game/scenes/LoadingScene.h"

#include "game/presentation/LocalizationManager.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/StartupArt.h"
#include "game/scenes/StartupLook.h"
#include "game/shell/LoadingHandler.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/sdk/ConsentDialog.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

using namespace mew;

namespace {
// Layout, canvas units of the 1080×1920 reference.
constexpr kit::Place kLoadingBar{0.5f, 0.5f, 0, StartupLook::kUnderTitleY, 820, 110}; // under the title
// Leaves an even 18-unit rim of the frame: (820 - 784) / 2 across and (110 - 74) / 2 down.
constexpr kit::Place kLoadingFill{0.5f, 0.5f, 0, 0, 784, 74};
// The top edge is at -660 + 190 = -470 and the bar's lower edge at -380 - 55 = -435, so 35 units
// stay free between them.
constexpr kit::Place kLanguagePanel{0.5f, 0.5f, 0, -660, 760, 380};
// With 150-unit heights at +85 and -85, the buttons span 10 to 160 and -160 to -10: a 20-unit gap,
// and 30 units to the panel's edges at ±190.
constexpr kit::Place kEnglish{0.5f, 0.5f, 0, 85, 640, 150};
constexpr kit::Place kSpanish{0.5f, 0.5f, 0, -85, 640, 150};
constexpr kit::Place kLanguageText{0.5f, 0.5f, 0, 6, 600, 120};

Image* Panel(Scene& scene, SceneObject* parent, const std::string& name, const SpritePtr& sprite,
             kit::Place place, bool catchTaps = true) {
    return kit::Spawn(scene, kit::ImageDef{.name = name,
                                           .parent = parent,
                                           .place = place,
                                           .sprite = sprite,
                                           .sliced = true,
                                           .catchTaps = catchTaps});
}

// A plain button: the UI click is the game scene's, not yet loaded.
Button* LanguageButton(Scene& scene, SceneObject* panel, const std::string& name, const SpritePtr& sprite,
                       kit::Place place, const char* text) {
    Image* img = Panel(scene, panel, name, sprite, place);
    // The Button shares its object with the image, which keeps `catchTaps` at true, while the
    // label above it lets taps through.
    auto* button = img->gameObject().AddComponent<Button>();
    kit::Spawn(scene, kit::LabelDef{.name = name + "Text",
                                    .parent = &img->gameObject(),
                                    .place = kLanguageText,
                                    .text = text,
                                    .size = 56,
                                    .color = Color::White(),
                                    .bold = true});
    return button;
}

} // namespace

// `store` is handed to the dialog by address, not copied.
void LoadingScene::Build(SceneLoad& load, PreferenceStore& store) {
    Scene& scene = load.scene();
    scene.CreateObject("LocalizationManager")->AddComponent<LocalizationManager>();

    const SpriteLibrary art = StartupArt::Build();
    SceneObject* canvas = StartupLook::Build(scene, art, "LoadingCanvas");

    // The progress bar: a frame with the filling image inside.
    Image* frame = Panel(scene, canvas, "LoadingBar", art.Find("ui/progress_frame"), kLoadingBar, false);
    // A child of the frame, so the centred place is relative to the frame and the fill moves with
    // it.
    Image* fill =
        Panel(scene, &frame->gameObject(), "img_Loading", art.Find("ui/progress_fill"), kLoadingFill, false);
    // Panel has already set the type to Sliced, so this must come after it; otherwise the fill
    // amount would not govern what is drawn.
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->SetFillAmount(0);

    Label* version = StartupLook::AddVersionLabel(scene, canvas, "txtVersion");

    // The language choice; hidden once start-up has picked the language.
    Image* panel = Panel(scene, canvas, "languageSelection", art.Find("ui/panel"), kLanguagePanel);
    Button* en = LanguageButton(scene, &panel->gameObject(), "LanguageButtonEN", art.Find("ui/button_blue"),
                                kEnglish, "English");
    Button* es = LanguageButton(scene, &panel->gameObject(), "LanguageButtonES", art.Find("ui/button_pink"),
                                kSpanish, "Español");

    ConsentDialogDesc consentDesc;
    consentDesc.store = &store;
    consentDesc.panelSprite = art.Find("ui/panel");
    consentDesc.buttonSprite = art.Find("ui/button_green");
    consentDesc.secondaryButtonSprite = art.Find("ui/button_blue");
    consentDesc.textColor = StartupLook::kDeepInk;
    // Dark text on the pastel buttons: white on them reads at well under 4.5:1.
    consentDesc.buttonTextColor = StartupLook::kDeepInk;
    ConsentDialog* consent = ConsentDialog::Create(scene, consentDesc);

    SceneObject* handlerObject = scene.CreateObject("LoadingHandler");
    // The fields below are filled only after AddComponent returns, so code that runs inside that
    // call cannot count on them.
    auto* handler = handlerObject->AddComponent<LoadingHandler>();
    handler->img_Loading = fill;
    handler->languageSelection = &panel->gameObject();
    handler->langEN = &ConsentTexts::English();
    handler->langES = &ConsentTexts::Spanish();
    handler->txtVersion = version;
    handler->consentDialog = consent;
    // The index must agree with the handler's texts: 0 for English, 1 for Spanish. The lambdas
    // hold a bare pointer, so the handler has to live as long as the buttons can be clicked.
    en->AddOnClick([handler] { handler->GUI_SelectLanguage(0); });
    es->AddOnClick([handler] { handler->GUI_SelectLanguage(1); });
}
