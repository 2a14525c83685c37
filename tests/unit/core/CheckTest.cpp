#include "EngineFixture.h"

#include "platform/core/Check.h"
#include "platform/core/Log.h"
#include "platform/routine/Yielders.h"
#include "platform/tween/Tween.h"

#include <functional>

using namespace mew;

namespace {

class Misused : public Component {
public:
    Routine Wait() { co_await NextFrame{}; }
};

struct Misuse {
    const char* what;
    const char* fix; // the message names what to do instead
    std::function<void(EngineTest&)> act;
};

} // namespace

// Each misuse stops a debug or sanitizer build with a message that names the fix; a release build
// logs it once per place, however often it happens, and goes on.
TEST_F(EngineTest, ProgrammingErrorsStopDebugBuildsAndLogOnceInRelease) {
    auto* c = Make("Owner")->AddComponent<Misused>();
    SceneObject* hidden = Make("Hidden");
    auto* onHidden = hidden->AddComponent<Misused>();
    hidden->SetActive(false);
    SceneObject* moved = Make("Moved");
    const Misuse cases[] = {
        {"unknown invoke", "RegisterInvokable", [c](EngineTest&) { c->Invoke("NoSuchMethod", 0.1f); }},
        {"routine on a hidden object", "show the object",
         [onHidden](EngineTest&) { onHidden->StartRoutine(onHidden->Wait()); }},
        {"kill inside a sequence", "kill the sequence",
         [moved](EngineTest&) {
             TweenHandle step = DOMoveX(moved->transform(), 3, 1);
             DOSequence().Append(step);
             step.Kill();
         }},
    };
    for (const Misuse& m : cases) {
        if constexpr (kChecksAbort) {
            EXPECT_DEATH(m.act(*this), m.fix) << m.what;
        } else {
            LogCapture log;
            m.act(*this);
            m.act(*this);
            size_t errors = 0;
            for (const auto& e : log.Entries())
                errors += e.level == LogLevel::Error && e.message.find(m.fix) != std::string::npos;
            EXPECT_EQ(errors, 1u) << m.what;
        }
    }
}
