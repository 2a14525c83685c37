/*
 * Checks skeletal animation from key curves and bone transforms through track playback and JSON
 * loading to the quads drawn in the world and on a canvas. Most tests share one small cat whose
 * keys fall on round times, so an expected pose can be worked out by hand. Skeleton data is
 * shared, while the skeleton holds the current pose and the animation state holds the tracks.
 * Updating the state moves time, applying it writes the pose into the skeleton, and world
 * transforms must be recomputed after that before world positions are read.
 */
#include "platform/anim/SkeletonAnimationState.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/anim/SkeletonJson.h"
#include "platform/anim/SkeletonRenderer.h"
#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineWorld.h"

#include <gtest/gtest.h>

using namespace mew;

namespace {

// The name goes on both sprite and texture, so a test can tell which sprite a skin or attachment
// picked.
SpritePtr MakeSprite(const std::string& name, int w, int h) {
    auto tex = std::make_shared<Texture>();
    tex->width = w;
    tex->height = h;
    tex->rgba.assign(static_cast<size_t>(w) * h * 4, 200);
    tex->name = name;
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->texture = tex;
    s->rect = {0, 0, w, h};
    return s;
}

// A small cat: body with a head (and its face) and a tail. Skins "default" and "ginger".
//   wag  (1 s):   tail rotates 0 → 30 → 0, linear
//   puff (0.5 s): body scales 1 → 2; the face blinks from 0.25 s
//   idle (1 s):   head bobs up 0.1
std::shared_ptr<SkeletonData> CatData() {
    auto d = std::make_shared<SkeletonData>();
    d->name = "cat";
    // Order matters: a bone needs its parent, a slot its bone, an attachment its slot and an
    // animation its bones, or the builder returns false. EXPECT is used because ASSERT can't
    // return from a function that gives back a value.
    EXPECT_TRUE(d->AddBone({.name = "root"}));
    EXPECT_TRUE(d->AddBone({.name = "body", .parent = "root"}));
    EXPECT_TRUE(d->AddBone({.name = "head", .parent = "body", .y = 0.5f}));
    EXPECT_TRUE(d->AddBone({.name = "tail", .parent = "body", .x = -0.6f}));
    EXPECT_TRUE(d->AddSlot({.name = "body", .bone = "body", .attachment = "body"}));
    EXPECT_TRUE(d->AddSlot({.name = "head", .bone = "head", .attachment = "head"}));
    EXPECT_TRUE(d->AddSlot({.name = "face", .bone = "head", .attachment = "open"}));
    EXPECT_TRUE(
        d->AddAttachment("default", "body", {.name = "body", .sprite = MakeSprite("body", 140, 100)}));
    EXPECT_TRUE(d->AddAttachment("default", "head", {.name = "head", .sprite = MakeSprite("head", 80, 80)}));
    EXPECT_TRUE(d->AddAttachment("default", "face", {.name = "open", .sprite = MakeSprite("open", 40, 20)}));
    EXPECT_TRUE(
        d->AddAttachment("default", "face", {.name = "blink", .sprite = MakeSprite("blink", 40, 10)}));
    // Only the body is replaced, so the head and face under this skin have to come from the
    // default one.
    EXPECT_TRUE(
        d->AddAttachment("ginger", "body", {.name = "body", .sprite = MakeSprite("ginger_body", 140, 100)}));

    SkeletonAnimation wag{.name = "wag"};
    wag.Rotate("tail", {{0, 0}, {0.5f, 30}, {1, 0}});
    EXPECT_TRUE(d->AddAnimation(wag));
    SkeletonAnimation puff{.name = "puff"};
    // No duration is set; the tests count on the time of the last key, here 0.5 s.
    puff.Scale("body", {{0, {1, 1}}, {0.5f, {2, 2}}});
    puff.Attachments("face", {{0, "open"}, {0.25f, "blink"}});
    EXPECT_TRUE(d->AddAnimation(puff));
    SkeletonAnimation idle{.name = "idle"};
    idle.Translate("head", {{0, {0, 0}}, {0.5f, {0, 0.1f}}, {1, {0, 0}}});
    EXPECT_TRUE(d->AddAnimation(idle));
    return d;
}

// A cat with its pose and its player. The data member must stay first, since members are
// initialised in declaration order and the other two are built from it.
struct Rig {
    SkeletonDataPtr data = CatData();
    Skeleton skeleton{data};
    SkeletonAnimationState state{data};
    // Advances in 1/60 s steps and poses the skeleton.
    void Run(float seconds) {
        // Rounds to whole frames, so 0.25 s is 15 steps and 0.26 s is 16. Times near a key or an
        // event should leave at least a frame of room.
        int n = static_cast<int>(std::lround(seconds * 60));
        for (int i = 0; i < n; ++i) {
            state.Update(1.0f / 60);
            state.Apply(skeleton);
        }
        // Only the final pose is read, so world transforms are worked out once, after the loop.
        skeleton.UpdateWorldTransform();
    }
    // The name must be one of the cat's bones, as the pointer is dereferenced at once.
    Bone& bone(const char* n) { return *skeleton.FindBone(n); }
};

TEST(KeyCurveTest, CurvesMapTheEndsToThemselves) {
    EXPECT_FLOAT_EQ(KeyCurve::Linear().Evaluate(0.3f), 0.3f);
    // A stepped curve holds the earlier key right up to the next one.
    EXPECT_FLOAT_EQ(KeyCurve::Stepped().Evaluate(0.99f), 0.0f);
    KeyCurve e = KeyCurve::EaseInOut();
    EXPECT_NEAR(e.Evaluate(0), 0, 1e-4f);
    EXPECT_NEAR(e.Evaluate(1), 1, 1e-4f);
    EXPECT_NEAR(e.Evaluate(0.5f), 0.5f, 1e-3f);
    EXPECT_LT(e.Evaluate(0.2f), 0.2f); // slow start
    EXPECT_GT(e.Evaluate(0.8f), 0.8f); // slow end
}

TEST(SkeletonTest, WorldTransformsFollowTheBoneTreeAndTheFlip) {
    Rig r;
    // A quarter turn anticlockwise carries the head's offset from (0, 0.5) to (-0.5, 0).
    r.bone("body").rotation = 90;
    r.skeleton.UpdateWorldTransform();
    EXPECT_NEAR(r.bone("head").worldX, -0.5f, 1e-5f);
    EXPECT_NEAR(r.bone("head").worldY, 0.0f, 1e-5f);
    // Takes the quarter turn off again, so the flip is tested alone.
    r.skeleton.SetBonesToSetupPose();
    r.skeleton.SetFlipX(true);
    r.skeleton.UpdateWorldTransform();
    EXPECT_TRUE(r.skeleton.flipX());
    EXPECT_NEAR(r.bone("tail").worldX, 0.6f, 1e-5f); // the tail moves to the other side
    Vector2 p = r.bone("tail").LocalToWorld({0.1f, 0});
    EXPECT_NEAR(p.x, 0.5f, 1e-5f); // and its own +x points left
    r.skeleton.SetFlipX(false);
    r.skeleton.UpdateWorldTransform();
    EXPECT_NEAR(r.bone("tail").worldX, -0.6f, 1e-5f);
}

TEST(SkeletonTest, SkinsByNameFallBackToTheDefaultSkin) {
    Rig r;
    LogCapture log;
    EXPECT_EQ(r.skeleton.FindSlot("body")->attachment->sprite->name, "body");
    EXPECT_TRUE(r.skeleton.SetSkin("ginger"));
    EXPECT_EQ(r.skeleton.FindSlot("body")->attachment->sprite->name, "ginger_body");
    EXPECT_EQ(r.skeleton.FindSlot("head")->attachment->sprite->name, "head"); // ginger has no head of its own
    // A failed change leaves the earlier skin in place and logs a warning.
    EXPECT_FALSE(r.skeleton.SetSkin("tabby"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no skin \"tabby\""));
    EXPECT_EQ(r.skeleton.skin()->name, "ginger");
    EXPECT_TRUE(r.skeleton.SetAttachment("face", "blink"));
    EXPECT_FALSE(r.skeleton.SetAttachment("face", "wink"));
    // Clearing a slot counts as success and leaves a null attachment, whereas an unknown
    // attachment name returns false.
    EXPECT_TRUE(r.skeleton.SetAttachment("face", ""));
    EXPECT_EQ(r.skeleton.FindSlot("face")->attachment, nullptr);
}

TEST(SkeletonStateTest, AnimationsKeyBonesAndSlots) {
    Rig r;
    r.state.SetAnimation(0, "wag", true);
    // Halfway to the 30° key at 0.5 s, hence 15°. One more second brings the track to 1.25 s,
    // which wraps to the same 0.25 s.
    r.Run(0.25f);
    EXPECT_NEAR(r.bone("tail").rotation, 15.0f, 0.01f);
    r.Run(1.0f); // looped round to the same place
    EXPECT_NEAR(r.bone("tail").rotation, 15.0f, 0.01f);

    // Without a mix the puff takes over at once; with one, the tail would still carry part of the
    // wag in the checks below.
    r.state.defaultMix = 0;
    r.state.SetAnimation(0, "puff", false);
    // 0.2 of 0.5 s is 40% of the way from scale 1 to 2, so 1.4, and still short of the blink key
    // at 0.25 s.
    r.Run(0.2f);
    EXPECT_EQ(r.skeleton.FindSlot("face")->attachmentName, "open");
    EXPECT_NEAR(r.bone("body").scaleX, 1.4f, 0.01f);
    EXPECT_NEAR(r.bone("tail").rotation, 0.0f, 1e-5f); // not keyed by the puff: back to setup
    r.Run(0.1f);
    EXPECT_EQ(r.skeleton.FindSlot("face")->attachmentName, "blink");
    r.Run(1.0f); // a non-looping animation holds its last pose
    EXPECT_NEAR(r.bone("body").scaleX, 2.0f, 1e-5f);
}

TEST(SkeletonStateTest, AQueuedAnimationStartsAfterThePreviousAndItsDelay) {
    Rig r;
    int idleStarts = 0;
    r.state.SetAnimation(0, "puff", false);
    TrackEntry* idle = r.state.AddAnimation(0, "idle", true, 0.2f);
    ASSERT_NE(idle, nullptr);
    // The entry is handed back while still queued, so a callback set now is in place before it
    // starts.
    idle->onStart = [&](TrackEntry&) { ++idleStarts; };
    // The idle is due at 0.5 + 0.2 = 0.7 s. At 0.65 s the puff is over but still current, and at
    // 0.75 s the idle is 0.05 s in.
    r.Run(0.65f);
    EXPECT_EQ(r.state.CurrentAnimationName(0), "puff");
    EXPECT_EQ(idleStarts, 0);
    r.Run(0.1f);
    EXPECT_EQ(r.state.CurrentAnimationName(0), "idle");
    EXPECT_EQ(idleStarts, 1);
    EXPECT_NE(r.state.GetCurrent(0)->mixingFrom(), nullptr); // crossfading from the puff
    EXPECT_NEAR(r.state.GetCurrent(0)->trackTime(), 0.05f, 0.02f);
    // The idle has now run for about 0.25 s, by which time the default mix must be over and the
    // puff let go.
    r.Run(0.2f);
    EXPECT_EQ(r.state.GetCurrent(0)->mixingFrom(), nullptr);
}

TEST(SkeletonStateTest, AddingToAnEmptyTrackWaitsForTheDelay) {
    Rig r;
    r.state.AddAnimation(1, "idle", true, 0.5f);
    r.Run(0.4f);
    EXPECT_NEAR(r.bone("head").y, 0.5f, 1e-5f); // not applied yet
    // 0.75 s in all, less the 0.5 s delay, puts the idle at 0.25 s, where the bob is half of 0.1.
    // The bound of 0.03 sits below that 0.05.
    r.Run(0.35f);
    EXPECT_GT(r.bone("head").y, 0.5f + 0.03f);
}

TEST(SkeletonStateTest, CompletionIsReportedPerPlayThrough) {
    Rig r;
    int puffDone = 0, wagLoops = 0, stateWide = 0;
    r.state.onComplete = [&](TrackEntry&) { ++stateWide; };
    TrackEntry* puff = r.state.SetAnimation(0, "puff", false);
    puff->onComplete = [&](TrackEntry&) { ++puffDone; };
    r.Run(0.45f);
    EXPECT_FALSE(r.state.GetCurrent(0)->IsComplete());
    r.Run(0.1f);
    EXPECT_TRUE(r.state.GetCurrent(0)->IsComplete());
    // The finished puff stays on its track holding its pose, and must not report completion again.
    r.Run(1.0f);
    EXPECT_EQ(puffDone, 1);

    TrackEntry* wag = r.state.SetAnimation(1, "wag", true);
    wag->onComplete = [&](TrackEntry&) { ++wagLoops; };
    // Three full loops of 1 s fit in 3.05 s. The state-wide callback hears both tracks, so it
    // counts 1 + 3 = 4.
    r.Run(3.05f);
    EXPECT_EQ(wagLoops, 3);
    EXPECT_EQ(stateWide, 4);
}

TEST(SkeletonStateTest, CallbacksMayReplaceOrClearTheirOwnTrack) {
    Rig r;
    r.state.defaultMix = 0;
    int ends = 0;
    r.state.onEnd = [&](TrackEntry&) { ++ends; };
    TrackEntry* puff = r.state.SetAnimation(0, "puff", false);
    r.state.AddAnimation(0, "idle", false, 0);
    // Runs at 0.5 s from inside the puff's own update, just when the queued idle falls due.
    // Setting an animation drops the queue too, so by 0.6 s both entries have ended and the wag
    // plays.
    puff->onComplete = [&](TrackEntry&) { r.state.SetAnimation(0, "wag", true); };
    r.Run(0.6f);
    EXPECT_EQ(r.state.CurrentAnimationName(0), "wag");
    EXPECT_EQ(ends, 2); // the puff and the idle queued behind it
    r.state.GetCurrent(0)->onComplete = [&](TrackEntry&) { r.state.ClearTrack(0); };
    // The wag completes its first loop in this stretch and clears its own track from the callback,
    // which adds the third end.
    r.Run(1.1f);
    EXPECT_EQ(r.state.GetCurrent(0), nullptr);
    EXPECT_EQ(ends, 3);
}

TEST(SkeletonStateTest, AnEmptyAnimationMixesTheTrackOutToTheSetupPose) {
    Rig r;
    r.state.SetAnimation(0, "wag", true);
    // Queued with a 0.5 s fade and no extra delay, so it starts when the first wag loop ends at 1
    // s.
    TrackEntry* empty = r.state.AddEmptyAnimation(0, 0.5f, 0);
    bool ended = false;
    // An entry that is being faded out has not ended yet: this must stay quiet at 1.25 s and fire
    // once the fade is over at 1.5 s.
    r.state.GetCurrent(0)->onEnd = [&](TrackEntry&) { ended = true; };
    r.Run(0.5f);
    EXPECT_NEAR(r.bone("tail").rotation, 30.0f, 0.01f);
    r.Run(0.75f); // the wag played its loop; 0.25 s into the 0.5 s fade at wag time 1.25 (15°)
    EXPECT_EQ(r.state.GetCurrent(0), empty);
    EXPECT_TRUE(empty->IsEmpty());
    EXPECT_NEAR(r.bone("tail").rotation, 7.5f, 0.6f); // within a frame of the fade
    EXPECT_FALSE(empty->IsComplete());
    EXPECT_FALSE(ended);
    r.Run(0.3f);
    EXPECT_TRUE(r.state.GetCurrent(0)->IsComplete());
    EXPECT_TRUE(ended);
    EXPECT_NEAR(r.bone("tail").rotation, 0.0f, 1e-5f);
    EXPECT_EQ(r.state.CurrentAnimationName(0), "");
}

TEST(SkeletonStateTest, SetEmptyAndClearTrackAndUnknownNames) {
    Rig r;
    LogCapture log;
    r.state.SetAnimation(0, "puff", false);
    // Past 0.25 s, so the face is on the blink and the return to the open face below is a real
    // change.
    r.Run(0.3f);
    // Unlike the queued form, this starts fading at once, and 0.25 s covers the whole 0.2 s fade.
    r.state.SetEmptyAnimation(0, 0.2f);
    r.Run(0.25f);
    EXPECT_NEAR(r.bone("body").scaleX, 1.0f, 1e-5f);
    EXPECT_EQ(r.skeleton.FindSlot("face")->attachmentName, "open"); // keyed slots back to setup too

    r.state.SetAnimation(0, "wag", true);
    r.Run(0.5f);
    // Clearing stops the track without a fade or a reset, so the tail keeps the 30° it had at 0.5
    // s.
    r.state.ClearTrack(0);
    r.Run(0.2f);
    EXPECT_EQ(r.state.GetCurrent(0), nullptr);
    EXPECT_NEAR(r.bone("tail").rotation, 30.0f, 0.01f); // the pose stays where it was

    EXPECT_EQ(r.state.SetAnimation(0, "dance", false), nullptr);
    EXPECT_EQ(r.state.AddAnimation(0, "dance", false, 0), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no animation \"dance\""));
}

TEST(SkeletonStateTest, TimeScaleSpeedsEverythingUp) {
    Rig r;
    r.state.timeScale = 2;
    r.state.SetAnimation(0, "puff", false);
    // 16 frames are about 0.267 s, doubled to 0.533 s, which passes the puff's 0.5 s end. At
    // normal speed it would be only halfway.
    r.Run(0.26f);
    EXPECT_TRUE(r.state.GetCurrent(0)->IsComplete());
}

TEST(SkeletonDataTest, BuildersRejectBrokenReferences) {
    SkeletonData d;
    EXPECT_FALSE(d.AddBone({.name = "paw", .parent = "leg"}));
    EXPECT_NE(d.lastError().find("\"leg\""), std::string::npos);
    EXPECT_TRUE(d.AddBone({.name = "root"}));
    EXPECT_FALSE(d.AddBone({.name = "root"}));
    EXPECT_FALSE(d.AddSlot({.name = "s", .bone = "nope"}));
    EXPECT_FALSE(d.AddAttachment("default", "nope", {.name = "a"}));
    SkeletonAnimation a{.name = "x"};
    // The animation itself takes any bone name; the check against the skeleton comes when it is
    // added to the data.
    a.Rotate("ghost", {{0, 1}});
    EXPECT_FALSE(d.AddAnimation(a));
}

// The name puff serves a bone, a slot, an attachment and an animation at once, as each kind is
// looked up separately. The idle gives no duration and has one key at 0, so it loads with a
// duration of 0.
const char* kCloudJson = R"({
  "name": "cloud",
  "bones": [ {"name": "root"}, {"name": "puff", "parent": "root", "y": 0.2} ],
  "slots": [ {"name": "puff", "bone": "puff", "attachment": "puff", "color": "#ffffff"} ],
  "skins": { "default": { "puff": { "puff": {"sprite": "cloud", "scaleX": 2} } } },
  "animations": {
    "puff": { "duration": 0.5,
      "bones": { "puff": { "scale": [ {"time": 0, "x": 0.5, "y": 0.5, "curve": [0.25, 0.1, 0.25, 1]},
                                      {"time": 0.5, "x": 1.5, "y": 1.5} ] } },
      "slots": { "puff": { "color": [ {"time": 0, "color": "#ffffffff"}, {"time": 0.5, "color": "#ffffff00"} ],
                           "attachment": [ {"time": 0.5, "name": ""} ] } } },
    "idle": { "slots": { "puff": { "attachment": [ {"time": 0, "name": ""} ] } } }
  }
})";

TEST(SkeletonJsonTest, LoadsTheDocumentedFormat) {
    SpriteLibrary lib;
    lib.Add(MakeSprite("cloud", 100, 50));
    SkeletonLoadResult r = LoadSkeletonJson(kCloudJson, lib);
    ASSERT_TRUE(r) << r.error;
    const SkeletonData& d = *r.data;
    EXPECT_EQ(d.name, "cloud");
    ASSERT_EQ(d.bones().size(), 2u);
    EXPECT_EQ(d.bones()[1].parent, 0);
    EXPECT_FLOAT_EQ(d.bones()[1].y, 0.2f);
    const RegionAttachment* a = d.defaultSkin()->Find(0, "puff");
    ASSERT_NE(a, nullptr);
    // 100 pixels at 100 per unit make 1 unit, doubled by scaleX.
    EXPECT_FLOAT_EQ(a->Size().x, 2.0f);
    EXPECT_FLOAT_EQ(d.FindAnimation("puff")->duration, 0.5f);
    EXPECT_FLOAT_EQ(d.FindAnimation("idle")->duration, 0.0f);

    Skeleton sk(r.data);
    SkeletonAnimationState st(r.data);
    st.SetAnimation(0, "puff", false);
    // Halfway through the puff. Linear keys from 0.5 to 1.5 would give exactly 1.0 here, so a
    // larger scale shows that the curve was read. Alpha has no curve and is simply half.
    st.Update(0.25f);
    st.Apply(sk);
    EXPECT_NEAR(sk.slots()[0].color.a, 0.5f, 1e-4f);
    EXPECT_GT(sk.bones()[1].scaleX, 1.0f); // the bezier runs ahead of linear here
    // At 0.55 s the last key, which takes the attachment away, has been passed.
    st.Update(0.3f);
    st.Apply(sk);
    EXPECT_EQ(sk.slots()[0].attachment, nullptr);
}

TEST(SkeletonJsonTest, BadInputSaysWhatAndWhere) {
    SpriteLibrary lib;
    lib.Add(MakeSprite("cloud", 10, 10));
    // Pairs one broken document with a piece of the error it must give. Matching a piece leaves
    // the rest of the wording free, while cases such as bones[0] pin down the reported place.
    struct Case {
        const char* json;
        const char* expect;
    } cases[] = {
        {"{ not json", "not valid JSON"},
        {"[]", "top level must be an object"},
        {R"({"bones": []})", "at least one bone"},
        {R"({"bones": [{"name": "a", "parent": "b"}]})", "bones[0]"},
        {R"({"bones": [{"name": "a", "x": "far"}]})", "\"x\" must be a number"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "zz"}]})", "slots[0]"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "red"}]})", "colour"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
             "skins": {"default": {"s": {"x": {"sprite": "missing"}}}}})",
         "sprite \"missing\" not found"},
        {R"({"bones": [{"name": "a"}], "animations": {"m": {"bones": {"a": {"rotate": [{"time": 0, "curve": "wobbly"}]}}}}})",
         "animations.m.bones.a.rotate[0]"},
        {R"({"bones": [{"name": "a"}], "animations": {"m": {"bones": {"ghost": {}}}}})",
         "\"ghost\" is unknown"},
    };
    for (const Case& c : cases) {
        SkeletonLoadResult r = LoadSkeletonJson(c.json, lib);
        EXPECT_FALSE(r) << c.json;
        EXPECT_NE(r.error.find(c.expect), std::string::npos) << c.json << " → " << r.error;
    }
}

TEST(SkeletonComponentTest, WorldRendererDrawsAtItsObjectAndFlips) {
    mewtest::EngineWorld world;
    SceneObject* o = world.Create("Puff");
    o->transform().SetPosition({2, 3, 0});
    auto* sr = o->AddComponent<SkeletonRenderer>();
    // Set before the first frame, which is when the checks below expect the skeleton and its
    // starting animation to be there.
    sr->skeletonData = CatData();
    sr->startingAnimation = "idle";
    sr->sortingOrder = 7;
    world.Frames(1);
    EXPECT_EQ(sr->AnimationName(), "idle");
    EXPECT_EQ(sr->quadSortingOrder(), 7);
    std::vector<DrawQuad> quads;
    sr->AppendQuads(quads);
    // The tail is a bone without a slot, so it draws nothing.
    ASSERT_EQ(quads.size(), 3u); // body, head, face in draw order
    EXPECT_EQ(quads[0].texture, sr->skeleton()->FindSlot("body")->attachment->sprite->texture.get());
    // The body sprite (1.4 × 1.0 units, centred) around the object's position.
    EXPECT_NEAR(quads[0].corners[0].x, 2 - 0.7f, 1e-4f);
    EXPECT_NEAR(quads[0].corners[0].y, 3 - 0.5f, 1e-4f);
    EXPECT_NEAR(quads[0].corners[2].x, 2 + 0.7f, 1e-4f);
    sr->skeleton()->SetFlipX(true);
    world.Frames(1);
    // AppendQuads adds to the list, so without this index 0 would still be the unflipped body.
    quads.clear();
    sr->AppendQuads(quads);
    EXPECT_NEAR(quads[0].corners[0].x, 2 + 0.7f, 1e-4f); // the left edge of the texture is now on the right

    sr->AnimationState()->SetAnimation(0, "puff", false);
    sr->AnimationState()->AddAnimation(0, "idle", false, 0);
    // The puff takes 0.5 s and the idle follows with no delay, so it is current by 0.7 s.
    world.Seconds(0.7);
    EXPECT_EQ(sr->AnimationName(), "idle");
}

TEST(SkeletonComponentTest, GraphicDrawsInCanvasUnitsWithTheGroupAlpha) {
    mewtest::EngineWorld world;
    SceneObject* canvasObj = world.Create("Canvas");
    EnsureRect(canvasObj);
    canvasObj->AddComponent<Canvas>();
    SceneObject* o = world.Create("Cloud", canvasObj);
    RectTransform* rt = EnsureRect(o);
    // Anchored to the canvas corner at the origin, so the anchored position is also the position
    // on the canvas.
    rt->SetAnchor({0, 0});
    rt->anchoredPosition = {300, 400};
    auto* g = o->AddComponent<SkeletonGraphic>();
    g->skeletonData = CatData();
    g->color = Color(1, 1, 1, 0.5f);
    world.Frames(1);
    EXPECT_TRUE(g->onCanvas());
    std::vector<DrawQuad> quads;
    g->AppendQuads(quads);
    ASSERT_EQ(quads.size(), 3u);
    // The body's 140 by 100 pixels are as many canvas units here, against 1.4 by 1.0 in the world,
    // so its corner lies 70 left of and 50 below the centre.
    EXPECT_NEAR(quads[0].corners[0].x, 300 - 70, 0.01f);
    EXPECT_NEAR(quads[0].corners[0].y, 400 - 50, 0.01f);
    EXPECT_NEAR(quads[0].color.a, 0.5f, 1e-5f);
}

} // namespace
