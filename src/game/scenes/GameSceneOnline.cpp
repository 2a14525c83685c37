#include "game/scenes/GameSceneOnline.h"

#include "game/store/PromoCodesHandler.h"
#include "game/time/InternetChecker.h"
#include "game/time/ServerTimeHandler.h"
#include "platform/core/Scene.h"
#include "platform/net/Config.h"

void BuildOnlineServices(mew::Scene& scene, const mew::Config& config) {
    auto* time = scene.CreateObject("ServerTimeHandler")->AddComponent<ServerTimeHandler>();
    time->serverScriptUrl = config.time_server_url;
    // A later game scene builds another checker; its Awake sees the surviving one and removes itself.
    auto* checker = scene.CreateObject("InternetChecker")->AddComponent<InternetChecker>();
    checker->probeUrl = config.probe_url;
    // The promo panel's builder finds it through Instance and hands it the reward slots.
    auto* promo = scene.CreateObject("PromoCodesHandler")->AddComponent<PromoCodesHandler>();
    promo->coderUrl = config.promo_url_template;
    promo->secretKey = config.promo_secret;
}
