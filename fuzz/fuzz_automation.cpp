// One line of an automation script, as the headless game reads it.
#include "platform/core/Automation.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::unique_ptr<mew::Engine> engine;
    static std::unique_ptr<mew::Automation> automation;
    if (!engine) {
        mew::Log::SetQuiet(true);
        engine = std::make_unique<mew::Engine>(std::make_unique<mew::HeadlessBackend>());
        engine->scenes().RegisterScene(0, "Fuzz", [](mew::SceneLoad& load) {
            load.scene().CreateObject("Button");
            load.scene().CreateObject("Panel");
        });
        engine->scenes().LoadScene(0);
        automation = std::make_unique<mew::Automation>(*engine);
        // What these do is not reading: writing files anywhere and running time would only slow the search.
        for (const char* name : {"screenshot", "advance", "quit"})
            automation->Register(name, [](const nlohmann::json&) { return nlohmann::json::object(); });
    }
    const std::string answer = automation->Execute(std::string(reinterpret_cast<const char*>(data), size));
    // Exactly one answer line, always an object saying ok or not.
    if (answer.find('\n') != std::string::npos) __builtin_trap();
    const auto parsed = nlohmann::json::parse(answer, nullptr, false);
    if (!parsed.is_object() || !parsed.contains("ok")) __builtin_trap();
    return 0;
}
