#include "EngineFixture.h"

#include "platform/core/Log.h"
#include "platform/core/Refs.h"

#include <array>
#include <functional>
#include <vector>

using namespace mew;

namespace {

struct Target {};
Target a, b;

// Each case has a Refs type of its own: a field is reported once per type, however often it is checked.
struct AllSet {
    Target* first = &a;
    Target* second = &b;
    MEW_REFS("test::BuildAll", first, second)
};
struct OneEmpty {
    Target* first = &a;
    Target* second = nullptr;
    MEW_REFS("test::BuildOne", first, second)
};
struct OptionalEmpty {
    Target* first = &a;
    OptionalRef<Target> hint;
    MEW_REFS("test::BuildOptional", first, hint)
};
struct SlotEmpty {
    std::array<Target*, 3> slots{&a, nullptr, &b};
    std::vector<OptionalRef<Target>> hints{&a, nullptr};
    MEW_REFS("test::BuildSlots", slots, hints)
};
struct TwoEmpty {
    Target* first = nullptr;
    OptionalRef<Target> hint;
    Target* third = nullptr;
    MEW_REFS("test::BuildTwo", first, hint, third)
};
struct Unwired {
    Target* first = &a;
    Target* second = &b;
    MEW_REFS("test::BuildUnwired", first, second)
};

// A field left out of MEW_REFS: CheckRefs would refuse to compile; the count it compares shows why.
struct Forgotten {
    Target* first = &a;
    Target* second = &b;
    MEW_REFS("test::BuildForgotten", first)
};
static_assert(detail::CountAggregateFields<AllSet>() == 2);
static_assert(detail::CountAggregateFields<OptionalEmpty>() == 2);
static_assert(detail::CountAggregateFields<SlotEmpty>() == 2);
static_assert(detail::CountAggregateFields<Forgotten>() == 2 &&
              std::tuple_size_v<decltype(Forgotten{}.mewRefsTie_())> == 1);

// Collects faults for the length of a test even where checks stop the program.
struct Collecting {
    Collecting() { SetCollectWiringFaults(true); }
    ~Collecting() {
        SetCollectWiringFaults(false);
        SetUnwireRequest("", "");
    }
};

std::vector<std::string> NewLines(size_t before) {
    auto lines = WiringFaultLines();
    return {lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end()};
}

} // namespace

TEST(Refs, EachEmptyRequiredFieldIsNamedOnceWithItsBuilder) {
    Collecting collecting;
    struct Case {
        const char* what;
        std::function<void()> check;
        std::vector<std::string> faults;
    } cases[] = {
        {"all set", [] { CheckRefs(AllSet{}, "Owner"); }, {}},
        {"one empty",
         [] { CheckRefs(OneEmpty{}, "Owner"); },
         {"Owner.second is empty: test::BuildOne wires it"}},
        {"an optional one empty", [] { CheckRefs(OptionalEmpty{}, "Owner"); }, {}},
        {"a slot of a range empty",
         [] { CheckRefs(SlotEmpty{}, "Slots"); },
         {"Slots.slots is empty: test::BuildSlots wires it"}},
        {"two empty",
         [] { CheckRefs(TwoEmpty{}, "Two"); },
         {"Two.first is empty: test::BuildTwo wires it", "Two.third is empty: test::BuildTwo wires it"}},
        {"checked again", [] { CheckRefs(TwoEmpty{}, "Two"); }, {}},
    };
    for (const Case& c : cases) {
        LogCapture log;
        const size_t before = WiringFaultCount();
        c.check();
        EXPECT_EQ(NewLines(before), c.faults) << c.what;
        EXPECT_EQ(log.Count(LogLevel::Error), c.faults.size()) << c.what;
        for (const auto& fault : c.faults)
            EXPECT_TRUE(log.Contains(LogLevel::Error, fault)) << c.what;
    }
}

TEST(Refs, OptionalRefHoldsAPointerAndSaysWhetherItIsSet) {
    Target t;
    OptionalRef<Target> ref;
    EXPECT_FALSE(ref);
    ref = &t;
    EXPECT_TRUE(ref);
    EXPECT_EQ(ref.get(), &t);
    EXPECT_EQ(&*ref, &t);
    EXPECT_EQ(ref.operator->(), &t);
}

TEST(Refs, TheUnwireHookEmptiesTheNamedFieldBeforeTheCheck) {
    Collecting collecting;
    Unwired refs;
    SetUnwireRequest("Other", "second");
    CheckRefs(refs, "Owner");
    EXPECT_FALSE(UnwiredFieldFound()) << "another owner's field";
    EXPECT_EQ(refs.second, &b);
    SetUnwireRequest("Owner", "second");
    const size_t before = WiringFaultCount();
    CheckRefs(refs, "Owner");
    EXPECT_TRUE(UnwiredFieldFound());
    EXPECT_EQ(refs.second, nullptr);
    EXPECT_EQ(refs.first, &a);
    EXPECT_EQ(NewLines(before),
              std::vector<std::string>{"Owner.second is empty: test::BuildUnwired wires it"});
}

TEST(Refs, OutsideCollectingAFaultGoesTheWayOfEveryProgrammingError) {
    struct Stops {
        Target* field = nullptr;
        MEW_REFS("test::BuildStops", field)
    };
    if constexpr (kChecksAbort) {
        EXPECT_DEATH(CheckRefs(Stops{}, "Stopper"), "Stopper.field is empty: test::BuildStops wires it");
    } else {
        LogCapture log;
        CheckRefs(Stops{}, "Stopper");
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Stopper.field is empty: test::BuildStops wires it"));
    }
}

namespace {

struct WiredRefs {
    Target* target = nullptr;
    MEW_REFS("test::BuildWired", target)
};

// Notes when its wiring is checked among its hooks, and what the check saw.
class Wired : public Component, public WiredRefs {
public:
    explicit Wired(std::vector<std::string>* log) : m_log(log) {}
    void CheckWiring() const override {
        m_log->push_back(std::string("check ") + (target ? "wired" : "empty"));
    }
    void Awake() override { m_log->push_back("Awake"); }
    void Start() override { m_log->push_back("Start"); }

private:
    std::vector<std::string>* m_log;
};

} // namespace

// The engine checks after the builder and its steps, before anything wakes, hidden objects too; a
// component attached later is checked once, just before its first Start.
TEST_F(EngineTest, WiringIsCheckedOnceTheBuilderIsDone) {
    std::vector<std::string> shown, hidden, later;
    Target t;
    engine->scenes().RegisterScene(1, "Built", [&](SceneLoad& load) {
        auto* w = load.scene().CreateObject("Shown")->AddComponent<Wired>(&shown);
        SceneObject* h = load.scene().CreateObject("Hidden");
        h->SetActive(false);
        h->AddComponent<Wired>(&hidden);
        load.AddStep(1, [w, &t] { w->target = &t; }); // a step still counts as the builder
    });
    engine->scenes().LoadScene(1);
    Frames(2);
    EXPECT_EQ(shown, (std::vector<std::string>{"check wired", "Awake", "Start"}));
    EXPECT_EQ(hidden, std::vector<std::string>{"check empty"});
    auto* spawned = engine->scenes().activeScene()->CreateObject("Spawned")->AddComponent<Wired>(&later);
    spawned->target = &t;
    Frames(2);
    EXPECT_EQ(later, (std::vector<std::string>{"Awake", "check wired", "Start"}));
}

namespace {

// A Wired whose check reports its empty field as the real checks do.
class Reporting : public Wired {
public:
    using Wired::Wired;
    void CheckWiring() const override {
        Wired::CheckWiring();
        CheckRefs(static_cast<const WiredRefs&>(*this), "Reporting");
    }
    void Update() override { ++updates; }
    int updates = 0;
};

// The same with a Refs of its own, so its fault is reported afresh (each field is reported once).
struct OtherRefs {
    Target* other = nullptr;
    MEW_REFS("test::BuildOther", other)
};
class OtherReporting : public Wired, public OtherRefs {
public:
    using Wired::Wired;
    void CheckWiring() const override {
        Wired::CheckWiring();
        CheckRefs(static_cast<const OtherRefs&>(*this), "OtherReporting");
    }
    void Update() override { ++updates; }
    int updates = 0;
};

} // namespace

// Holding faulty wiring (the check mode): a scene whose activation finds a fault runs none of its
// components, not even the wired ones; in a running scene, nothing starts or updates after a fault.
TEST_F(EngineTest, HeldWiringRunsNothingOnceAFaultIsFound) {
    Collecting collecting;
    Target t;
    std::vector<std::string> faulty, wired, running, spawnedFaulty, spawnedWired;
    engine->scenes().RegisterScene(1, "Faulty", [&](SceneLoad& load) {
        load.scene().CreateObject("Wired")->AddComponent<Reporting>(&wired)->target = &t;
        load.scene().CreateObject("Faulty")->AddComponent<Reporting>(&faulty);
    });
    engine->scenes().RegisterScene(2, "Sound", [&](SceneLoad& load) {
        load.scene().CreateObject("Running")->AddComponent<Reporting>(&running)->target = &t;
    });
    SetHoldFaultyWiring(true);
    engine->scenes().LoadScene(1);
    Frames(3);
    EXPECT_EQ(wired, std::vector<std::string>{"check wired"});
    EXPECT_EQ(faulty, std::vector<std::string>{"check empty"});

    SetHoldFaultyWiring(true); // holding from here: the first fault is behind
    engine->scenes().LoadScene(2);
    Frames(2);
    ASSERT_EQ(running, (std::vector<std::string>{"check wired", "Awake", "Start"}));
    Scene& scene = *engine->scenes().activeScene();
    auto* bad = scene.CreateObject("SpawnedFaulty")->AddComponent<OtherReporting>(&spawnedFaulty);
    auto* good = scene.CreateObject("SpawnedWired")->AddComponent<Reporting>(&spawnedWired);
    good->target = &t;
    auto* runner = scene.Find("Running")->GetComponent<Reporting>();
    const int updates = runner->updates;
    Frames(2);
    EXPECT_EQ(spawnedFaulty, (std::vector<std::string>{"Awake", "check empty"}));
    EXPECT_EQ(spawnedWired, (std::vector<std::string>{"Awake", "check wired"}));
    EXPECT_EQ(bad->updates + good->updates, 0);
    EXPECT_GT(runner->updates, updates) << "what already ran goes on; the check stops running frames";
    SetHoldFaultyWiring(false);
}
