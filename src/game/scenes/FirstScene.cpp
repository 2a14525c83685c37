/*
 * Assembles the splash: a canvas with the tagline and version label, then the objects that wait
 * for the ad SDK and start attribution. Nothing here runs the wait itself; the builder creates the
 * components and fills in their fields. The canvas has to come first because both labels hang from
 * it.
 */
#include "game/scenes/FirstScene.h"

#include "game/presentation/LocalizationManager.h"
#include "game/presentation/LocalizationTable.h"
#include "game/presentation/VersionLabel.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/StartupArt.h"
#include "game/scenes/StartupLook.h"
#include "game/shell/AdSdkDependency.h"
#include "game/shell/DependenciesHandler.h"
#include "game/store/AttributionHandler.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/os/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

using namespace mew;

namespace {

constexpr kit::Place kTagline{0.5f, 0.5f, 0, StartupLook::kUnderTitleY, 900, 100}; // under the title

// A system language of exactly "en" or "es" wins over the stored choice; with anything else, such
// as "fr", the stored language decides.
LocalizationManager::LANGUAGES SplashLanguage() {
    const std::string system = Application::SystemLanguage();
    if (system == "en") return LocalizationManager::LANGUAGES::EN;
    if (system == "es") return LocalizationManager::LANGUAGES::ES;
    return LocalizationManager::StoredLanguage();
}

} // namespace

void FirstScene::Build(SceneLoad& load, const std::string& attributionToken) {
    Scene& scene = load.scene();
    const SpriteLibrary art = StartupArt::Build();
    SceneObject* canvas = StartupLook::Build(scene, art, "SplashCanvas");
    Label* tagline = kit::Spawn(
        scene,
        kit::LabelDef{
            .name = "Tagline", .parent = canvas, .place = kTagline, .size = 54, .color = StartupLook::kInk});
    // The localization manager arrives with the next scene; the splash reads its one text directly,
    // in the language the loading screen will pick (the system's when it is one of ours).
    LocalizationTable texts;
    // The table is a local that ends with this function, so the tagline's text is read from it
    // here, once.
    texts.LoadFile(LocalizationManager::FileNameFor(SplashLanguage()));
    tagline->SetText(texts.getText(LocalizationManager::SPLASH_TAGLINE));

    StartupLook::AddVersionLabel(scene, canvas, "VersionText")->gameObject().AddComponent<VersionLabel>();

    SceneObject* adSdk = scene.CreateObject("AdSdkDependency");
    auto* adDependency = adSdk->AddComponent<AdSdkDependency>();

    SceneObject* handlerObject = scene.CreateObject("DependenciesHandler");
    auto* handler = handlerObject->AddComponent<DependenciesHandler>();
    // The handler waits for what is in this list, so another SDK that must hold the splash has to
    // be added here too. The attribution handler below is not in it and does not delay the next
    // scene.
    handler->dependencies = {adDependency};
    handler->loadSceneIndex = 1;

    SceneObject* attribution = scene.CreateObject("AttributionHandler");
    attribution->AddComponent<AttributionHandler>()->appToken = attributionToken;
}
