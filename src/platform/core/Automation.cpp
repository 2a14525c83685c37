#include "platform/core/Automation.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldBounds.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <istream>
#include <ostream>
#include <thread>

using nlohmann::json;

namespace mew {
namespace {

// The value is checked after narrowing to float: 1e39 is a valid JSON number but becomes infinite
// as a float and is refused. Numbers written as text, such as "5", count as missing.
float NumberField(const json& cmd, const char* key) {
    auto it = cmd.find(key);
    if (it == cmd.end() || !it->is_number())
        throw AutomationError(std::string("missing number \"") + key + "\"");
    float v = it->get<float>();
    if (!std::isfinite(v)) throw AutomationError(std::string("\"") + key + "\" is out of range");
    return v;
}

// Both coordinates, read in order so an error names the first bad one.
Vector2 PointField(const json& cmd) {
    float x = NumberField(cmd, "x");
    float y = NumberField(cmd, "y");
    return {x, y};
}

// An empty string is accepted; only a missing field or another type is an error.
std::string StringField(const json& cmd, const char* key) {
    auto it = cmd.find(key);
    if (it == cmd.end() || !it->is_string())
        throw AutomationError(std::string("missing text \"") + key + "\"");
    return it->get<std::string>();
}

// Inactive objects are visited too, destroyed ones are not. The active scene comes before the
// persistent one, and FindByName relies on this order when names repeat.
void ForEachObject(Engine& e, const std::function<void(SceneObject&)>& fn) {
    if (Scene* s = e.scenes().activeScene())
        for (auto& o : s->objects())
            if (!o->destroyed()) fn(*o);
    for (auto& o : e.scenes().persistentScene().objects())
        if (!o->destroyed()) fn(*o);
}

nlohmann::ordered_json Failure(const std::string& error) {
    // The ordered kind of JSON keeps "ok" in front of "error"; the plain kind would sort them by
    // name.
    nlohmann::ordered_json a;
    a["ok"] = false;
    a["error"] = error;
    return a;
}

} // namespace

// Lets other modules answer "get" with their own fields (UI text, images…).
std::vector<std::function<void(SceneObject&, json&)>>& AutomationGetters() {
    // Built on the first call, so a module may add its getter from a static initialiser whatever
    // order those run in.
    static std::vector<std::function<void(SceneObject&, json&)>> getters;
    return getters;
}

// The commands, by what they touch: the clock, the pointer, the keyboard, the scene, the session.
Automation::Automation(Engine& engine) : m_engine(engine) {
    using Self = Automation;
    static const std::pair<const char*, CommandTask (Self::*)(json)> kFramed[] = {
        {"advance", &Self::Advance}, {"waitfor", &Self::WaitFor}, {"tap", &Self::Tap},
        {"press", &Self::Press},     {"move", &Self::Move},       {"release", &Self::Release},
        {"wheel", &Self::Wheel},     {"key", &Self::KeyPress},    {"type", &Self::TypeText}};
    static const std::pair<const char*, json (Self::*)(const json&)> kImmediate[] = {
        {"get", &Self::Get},       {"find", &Self::Find},        {"prefs", &Self::Prefs},
        {"settle", &Self::Settle}, {"screenshot", &Self::Shoot}, {"quit", &Self::Quit}};
    // The task keeps `this` and its own copy of the command, not the lambda.
    for (const auto& command : kFramed)
        RegisterFramed(command.first,
                       [this, run = command.second](json c) { return (this->*run)(std::move(c)); });
    for (const auto& command : kImmediate)
        Register(command.first, [this, run = command.second](const json& c) { return (this->*run)(c); });
}

namespace {
// A span of game time a command may wait: 0 to an hour.
double CheckedSeconds(double s) {
    if (!(s >= 0 && s <= 3600)) throw AutomationError("seconds must be between 0 and 3600");
    return s;
}
// The clock sums frame durations; answers give it to the nanosecond so 6 frames read as 0.1.
double ToNanosecond(double seconds) {
    return std::round(seconds * 1e9) / 1e9;
}
} // namespace

CommandTask Automation::Advance(json c) {
    auto it = c.find("seconds");
    if (it == c.end() || !it->is_number()) throw AutomationError("missing number \"seconds\"");
    co_await FrameRequest::For(CheckedSeconds(it->get<double>()));
    co_return json{{"frame", Time::frameCount()}, {"time", ToNanosecond(Time::time())}};
}

// Frames until an object is shown: scripts that run on the real clock (a window) cannot know how
// long loading takes on a busy machine, so they wait for what they need instead of guessing.
CommandTask Automation::WaitFor(json c) {
    const std::string name = StringField(c, "name");
    double limit = 30;
    if (auto it = c.find("seconds"); it != c.end()) {
        if (!it->is_number()) throw AutomationError("\"seconds\" must be a number");
        limit = CheckedSeconds(it->get<double>());
    }
    const double start = Time::time();
    auto shown = [&] {
        SceneObject* o = FindByName(m_engine, name);
        return o && o->activeInHierarchy();
    };
    while (!shown()) {
        if (Time::time() - start >= limit)
            throw AutomationError(fmt::format("{} was not shown within {} s", name, limit));
        co_await FrameRequest::One();
    }
    co_return json{{"frame", Time::frameCount()},
                   {"time", ToNanosecond(Time::time())},
                   {"waited", ToNanosecond(Time::time() - start)}};
}

// The screen point of a named object a tap may land on: shown, with a point, on the screen.
Vector2 Automation::TapPointOf(SceneObject* o, const std::string& name) const {
    if (!o || !o->activeInHierarchy()) throw AutomationError("no visible object named " + name);
    float x, y;
    if (!ScreenPointOf(*o, x, y)) throw AutomationError("object " + name + " has no rectangle or collider");
    Vector2 screen = m_engine.screenSize();
    if (!(x >= 0 && y >= 0 && x <= screen.x && y <= screen.y))
        throw AutomationError("object " + name + " is off the screen");
    return {x, y};
}

CommandTask Automation::Tap(json c) {
    Vector2 p;
    if (c.contains("name")) {
        std::string name = StringField(c, "name");
        SceneObject* o = FindByName(m_engine, name);
        p = TapPointOf(o, name);
        // A control that just appeared after a tap ignores presses for a moment; wait it out as
        // a player would (a finger at x, y gets no such help).
        for (int frames = 0; frames < 60 && o->activeInHierarchy(); ++frames) {
            double wait = 0;
            for (const auto& component : o->components())
                wait = std::max(wait, component->SecondsUntilTappable());
            if (wait <= 0) break;
            co_await FrameRequest::One();
        }
    } else {
        p = OnScreen(PointField(c));
    }
    Pointer(0, p.x, p.y);
    co_await FrameRequest::One();
    Pointer(2, p.x, p.y);
    co_await FrameRequest::One();
    co_return json{{"x", p.x}, {"y", p.y}};
}

CommandTask Automation::Press(json c) {
    Vector2 p = OnScreen(PointField(c));
    Pointer(0, p.x, p.y);
    co_await FrameRequest::One();
    co_return json::object();
}

CommandTask Automation::Move(json c) {
    Vector2 p = PointField(c);
    Pointer(1, p.x, p.y);
    co_await FrameRequest::One();
    co_return json::object();
}

CommandTask Automation::Release(json c) {
    Vector2 p = PointField(c);
    Pointer(2, p.x, p.y);
    co_await FrameRequest::One();
    co_return json::object();
}

// Mouse-wheel notches at a pixel (y > 0 away from the user, showing what is above).
CommandTask Automation::Wheel(json c) {
    Vector2 p = PointField(c);
    m_engine.input().QueueScroll({0, NumberField(c, "notches")}, p);
    co_await FrameRequest::One();
    co_return json::object();
}

// One key press, as the keyboard gives it: "Escape" (back), "Space" (drop), "Backspace", "Return",
// "Left", "Right".
CommandTask Automation::KeyPress(json c) {
    static const std::pair<const char*, Key> kKeys[] = {
        {"Escape", Key::Escape}, {"Space", Key::Space}, {"Backspace", Key::Backspace},
        {"Return", Key::Return}, {"Left", Key::Left},   {"Right", Key::Right}};
    const std::string name = StringField(c, "key");
    for (const auto& [n, key] : kKeys)
        if (name == n) {
            m_engine.input().QueueKey(key);
            co_await FrameRequest::One();
            co_return json::object();
        }
    throw AutomationError("unknown key \"" + name + "\" (Escape, Space, Backspace, Return, Left, Right)");
}

CommandTask Automation::TypeText(json c) {
    m_engine.input().QueueText(StringField(c, "text"));
    co_await FrameRequest::One();
    co_return json::object();
}

json Automation::Get(const json& c) {
    std::string name = StringField(c, "name");
    SceneObject* o = FindByName(m_engine, name);
    if (!o) throw AutomationError("no object named " + name);
    Vector3 p = o->transform().position();
    json out{{"active", o->activeInHierarchy()}, {"position", {p.x, p.y, p.z}}};
    if (auto* sr = o->GetComponent<SpriteRenderer>()) {
        out["sprite"] = sr->sprite ? json(sr->sprite->name) : json(nullptr);
        out["color"] = {sr->color.r, sr->color.g, sr->color.b, sr->color.a};
    }
    float sx, sy;
    if (ScreenPointOf(*o, sx, sy)) out["screen"] = {sx, sy};
    for (auto& g : AutomationGetters())
        g(*o, out);
    // World objects: where the collider (else the drawn sprite) is on the screen.
    if (Camera* cam = Camera::main(); cam && !out.contains("rect"))
        if (std::optional<Rect> r = ScreenBounds(*o, *cam)) out["rect"] = {r->x, r->y, r->width, r->height};
    return out;
}

json Automation::Find(const json& c) {
    std::string prefix = StringField(c, "prefix");
    json names = json::array();
    ForEachObject(m_engine, [&](SceneObject& o) {
        if (o.name().rfind(prefix, 0) == 0) names.push_back(o.name());
    });
    return json{{"names", names}};
}

// Stand-ins until the game registers its own.
json Automation::Prefs(const json&) {
    return json{{"prefs", json::object()}};
}
json Automation::Settle(const json&) {
    return json::object();
}

json Automation::Shoot(const json& c) {
    std::string path = StringField(c, "path");
    std::string error;
    if (!m_engine.backend().renderer().Screenshot(path, error))
        throw AutomationError("screenshot failed: " + error);
    return json{{"path", path}};
}

json Automation::Quit(const json&) {
    if (m_onQuit) m_onQuit();
    m_quit = true;
    return json::object();
}

void Automation::Register(const std::string& name, Handler handler) {
    // Registering a name again replaces its handler, built-in commands included.
    m_handlers[name] = std::move(handler);
}

// A finger comes down on the screen or not at all (a drag may still move or end beyond its edge).
Vector2 Automation::OnScreen(Vector2 p) const {
    const Vector2 screen = m_engine.screenSize();
    // The far edges count as on the screen, so x equal to the width passes. NaN fails the
    // comparisons and is refused.
    if (!(p.x >= 0 && p.y >= 0 && p.x <= screen.x && p.y <= screen.y))
        throw AutomationError(
            fmt::format("{}, {} is off the screen ({} x {})", p.x, p.y, screen.x, screen.y));
    return p;
}

// 0 is down, 1 is move and any other number is up. The same pointer 0 is used throughout, so a
// press, its moves and its release belong to one finger.
void Automation::Pointer(int action, float x, float y) {
    PointerAction a = action == 0   ? PointerAction::Down
                      : action == 1 ? PointerAction::Move
                                    : PointerAction::Up;
    m_engine.input().QueuePointer(0, a, {x, y});
}

// The first active object of that name wins, and the first inactive one is returned only when none
// is active. So an active persistent object beats an inactive one in the scene, while of two
// active ones the scene's is taken. Null when nobody has the name.
SceneObject* Automation::FindByName(Engine& engine, const std::string& name) {
    SceneObject* found = nullptr;
    SceneObject* firstInactive = nullptr;
    ForEachObject(engine, [&](SceneObject& o) {
        if (o.name() != name) return;
        if (o.activeInHierarchy()) {
            if (!found) found = &o;
        } else if (!firstInactive) {
            firstInactive = &o;
        }
    });
    return found ? found : firstInactive;
}

// Defined by the UI module when it is linked in; without UI only world objects have a point.
bool (*g_uiScreenPoint)(SceneObject&, float&, float&) = nullptr;

// The UI is asked first; an object it does not place needs a collider or a sprite, and a main
// camera. False means that there is no point to use.
bool Automation::ScreenPointOf(SceneObject& o, float& x, float& y) {
    if (g_uiScreenPoint && g_uiScreenPoint(o, x, y)) return true;
    if (o.GetComponent<Collider2D>() || o.GetComponent<SpriteRenderer>()) {
        Camera* cam = Camera::main();
        if (!cam) return false;
        Vector3 world = o.transform().position();
        // A collider may sit away from the object's origin, so its offset is applied to aim at the
        // collider itself.
        if (auto* col = o.GetComponent<Collider2D>())
            world = o.transform().TransformPoint({col->offset.x, col->offset.y, 0});
        Vector3 s = cam->WorldToScreenPoint(world);
        x = s.x;
        y = s.y;
        return true;
    }
    return false;
}

void Automation::RegisterFramed(const std::string& name, FramedHandler handler) {
    m_handlers.erase(name);
    m_framed[name] = std::move(handler);
}

namespace {
CommandTask Finished(json fields) {
    co_return fields;
}
} // namespace

CommandTask Automation::Start(const json& command) {
    if (!command.is_object()) throw AutomationError("a command must be a JSON object");
    auto it = command.find("cmd");
    if (it == command.end() || !it->is_string()) throw AutomationError("missing \"cmd\"");
    const std::string& name = it->get_ref<const std::string&>();
    if (auto f = m_framed.find(name); f != m_framed.end()) return f->second(command);
    auto h = m_handlers.find(name);
    if (h == m_handlers.end()) throw AutomationError("unknown command " + name);
    return Finished(h->second(command));
}

nlohmann::ordered_json Automation::Answer(const json& out) {
    nlohmann::ordered_json answer;
    answer["ok"] = true;
    if (out.is_object())
        for (auto& [k, v] : out.items())
            answer[k] = v;
    return answer;
}

void Automation::RunToEnd(CommandTask& task) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!task.done()) {
        const FrameRequest& r = task.request();
        switch (r.kind) {
        case FrameRequest::Kind::Frame:
            m_engine.RunFrame();
            break;
        case FrameRequest::Kind::Seconds:
            m_engine.Advance(r.seconds);
            break;
        case FrameRequest::Kind::RealTimeFrame: {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            const auto now = Clock::now();
            m_engine.RunFrameWithDelta(std::chrono::duration<double>(now - last).count());
            last = now;
            break;
        }
        }
        task.Resume();
    }
}

nlohmann::ordered_json Automation::Dispatch(const json& command) {
    CommandTask task = Start(command);
    RunToEnd(task);
    return Answer(task.Result());
}

std::string Automation::Execute(const std::string& line) {
    json command;
    try {
        command = json::parse(line);
    } catch (const json::exception&) {
        // Not only syntax: a number too big for a double (1e400) is refused by the reader too.
        return Failure("malformed JSON line").dump(-1, ' ', false, json::error_handler_t::replace);
    }
    // Dumping without indentation keeps the answer on one line, which the line-by-line exchange
    // depends on. Text that is not valid UTF-8 gets replacement characters; by default dump would
    // throw, and nothing here would catch it.
    return Call(command).dump(-1, ' ', false, json::error_handler_t::replace);
}

namespace {
// Runs `fn` and turns what it throws into the protocol's error answer.
template <class Fn> std::optional<nlohmann::ordered_json> Guarded(Fn&& fn) {
    try {
        return fn();
    } catch (const json::parse_error&) {
        return Failure("malformed JSON line");
    } catch (const AutomationError& e) {
        return Failure(e.what());
    } catch (const json::exception& e) {
        return Failure(std::string("bad command: ") + e.what());
    } catch (const std::exception& e) {
        return Failure(e.what());
    }
}
std::string Line(const nlohmann::ordered_json& answer) {
    return answer.dump(-1, ' ', false, json::error_handler_t::replace);
}
} // namespace

nlohmann::ordered_json Automation::Call(const json& command) {
    return *Guarded([&] { return Dispatch(command); });
}

Automation::Pending Automation::Begin(const std::string& line) {
    Pending p;
    json command;
    try {
        command = json::parse(line);
    } catch (const json::exception&) {
        p.m_answer = Failure("malformed JSON line");
        return p;
    }
    p.m_answer = Guarded([&]() -> std::optional<nlohmann::ordered_json> {
        p.m_task = Start(command);
        if (!p.m_task.done()) return std::nullopt;
        return Answer(p.m_task.Result());
    });
    p.m_waitFrom = Time::time();
    p.m_frameAt = Time::frameCount();
    return p;
}

bool Automation::Pending::Ready() {
    const FrameRequest& r = m_task.request();
    Engine* engine = Engine::Current();
    if (r.kind == FrameRequest::Kind::Seconds && engine && engine->desc().virtualClock) {
        // Whole frames, counted as Engine::Advance counts them, so a page on the virtual clock runs
        // the very frames the headless game runs for the same script (none for 0 s).
        const auto frames = static_cast<long long>(Time::frameCount() - m_frameAt);
        return frames >= std::llround(r.seconds / engine->desc().frameSeconds) || engine->quitRequested();
    }
    if (Time::frameCount() <= m_frameAt) return false;
    if (r.kind != FrameRequest::Kind::Seconds) return true;
    return Time::time() - m_waitFrom >= r.seconds - 1e-9 || (engine && engine->quitRequested());
}

std::optional<std::string> Automation::Pending::Step() {
    if (m_answer) return Line(*m_answer);
    if (!Ready()) return std::nullopt;
    m_answer = Guarded([&]() -> std::optional<nlohmann::ordered_json> {
        m_task.Resume();
        if (!m_task.done()) return std::nullopt;
        return Answer(m_task.Result());
    });
    m_waitFrom = Time::time();
    m_frameAt = Time::frameCount();
    if (m_answer) return Line(*m_answer);
    return std::nullopt;
}

int Automation::Run(std::istream& in, std::ostream& out) {
    std::string line;
    while (!m_quit && std::getline(in, line)) {
        // Blank lines are skipped and get no answer, so a script must not wait for one.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        out << Execute(line) << '\n';
        // A script at the other end of a pipe waits for this answer before sending more; left in
        // the buffer, it would keep both sides waiting.
        out.flush();
    }
    if (!m_quit && m_onQuit) m_onQuit(); // end of input: still leave the store committed
    // Failed commands show only in their answers, not in the returned value.
    return 0;
}

} // namespace mew
