/*
 * At scene start, creates a separate object for the attribution SDK, marks it to outlive the
 * scene, and only then starts the SDK with a configuration built from the app token.
 */
#include "game/store/AttributionHandler.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/sdk/AttributionSdk.h"

// Static and free of side effects: the token is the one input, the other settings are fixed here.
mew::AttributionConfig AttributionHandler::MakeConfig(const std::string& appToken) {
    mew::AttributionConfig config;
    config.appToken = appToken;
    config.environment = mew::AttributionConfig::Environment::Production;
    config.allowSuppressLogLevel = true;
    config.logLevel = mew::AttributionConfig::LogLevel::Info;
    config.sendInBackground = true;
    return config;
}

void AttributionHandler::Start() {
    mew::SceneObject* holder = gameObject().scene()->CreateObject("AttributionSdk");
    m_sdk = holder->AddComponent<mew::AttributionSdk>();
    mew::DontDestroyOnLoad(holder);
    m_sdk->StartSdk(MakeConfig(appToken));
}
