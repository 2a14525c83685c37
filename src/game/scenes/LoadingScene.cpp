#include "game/scenes/LoadingScene.h"

#include "game/presentation/LocalizationManager.h"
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

Image* SlicedImage(Scene& scene, SceneObject* parent, const char* name, const SpritePtr& sprite, Vector2 pos,
                   Vector2 size) {
    auto* img = StartupLook::AddRect(scene, parent, name, pos, size)->AddComponent<Image>();
    img->sprite = sprite;
    img->type = Image::Type::Sliced;
    return img;
}

Button* LanguageButton(Scene& scene, SceneObject* panel, const char* name, const SpritePtr& sprite, float y,
                       const char* text) {
    Image* img = SlicedImage(scene, panel, name, sprite, {0, y}, {640, 150});
    auto* button = img->gameObject().AddComponent<Button>();
    Label* label = StartupLook::AddLabel(scene, &img->gameObject(), (std::string(name) + "Text").c_str(), 0,
                                         6, 600, 120, 56, true);
    label->color = Color::White();
    label->SetText(text);
    return button;
}

} // namespace

void LoadingScene::Build(SceneLoad& load, PreferenceStore& store) {
    Scene& scene = load.scene();
    scene.CreateObject("LocalizationManager")->AddComponent<LocalizationManager>();

    const SpriteLibrary art = StartupArt::Build();
    SceneObject* canvas = StartupLook::Build(scene, art, "LoadingCanvas", StartupLook::kLogoY);

    // The progress bar: a frame with the filling image inside.
    Image* frame = SlicedImage(scene, canvas, "LoadingBar", art.Find("ui/progress_frame"),
                               {0, StartupLook::kUnderTitleY}, {820, 110});
    frame->raycastTarget = false;
    Image* fill = SlicedImage(scene, &frame->gameObject(), "img_Loading", art.Find("ui/progress_fill"),
                              {0, 0}, {784, 74});
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->raycastTarget = false;
    fill->SetFillAmount(0);

    Label* version = StartupLook::AddVersionLabel(scene, canvas, "txtVersion");

    // The language choice; hidden once start-up has picked the language.
    Image* panel =
        SlicedImage(scene, canvas, "languageSelection", art.Find("ui/panel"), {0, -660}, {760, 380});
    Button* en = LanguageButton(scene, &panel->gameObject(), "LanguageButtonEN", art.Find("ui/button_blue"),
                                85, "English");
    Button* es = LanguageButton(scene, &panel->gameObject(), "LanguageButtonES", art.Find("ui/button_pink"),
                                -85, "Español");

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
    auto* handler = handlerObject->AddComponent<LoadingHandler>();
    handler->img_Loading = fill;
    handler->languageSelection = &panel->gameObject();
    handler->langEN = &ConsentTexts::English();
    handler->langES = &ConsentTexts::Spanish();
    handler->txtVersion = version;
    handler->consentDialog = consent;
    en->AddOnClick([handler] { handler->GUI_SelectLanguage(0); });
    es->AddOnClick([handler] { handler->GUI_SelectLanguage(1); });
}
