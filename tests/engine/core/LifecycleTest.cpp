#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>
#include <utility>

#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "tests/engine/core/EngineTestSupport.h"

using namespace engine;
using namespace enginetest;

namespace {
struct LifecycleTest : ::testing::Test {
    Engine eng{MemoryOnly()};
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
};
}  // namespace

TEST_F(LifecycleTest, HooksRunInEngineOrderOverAComponentsLife) {
    Node* n = eng.CreateNode("unit");
    auto* r = n->AddComponent<Recorder>(journal, "r");
    r->recordUpdates = true;
    EXPECT_EQ(*journal, (Journal{"r.Awake", "r.OnEnable"}));  // at once when added to a live node
    eng.Step();
    eng.Step();
    n->SetActive(false);
    eng.Step();  // hidden: no update
    n->SetActive(true);
    eng.Destroy(n);
    eng.Step();
    EXPECT_EQ(*journal, (Journal{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.Update", "r.OnDisable",
                                 "r.OnEnable", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdateButWakesUp) {
    Node* n = eng.CreateNode("n");
    n->SetActive(false);
    auto* r = n->AddComponent<Recorder>(journal, "r");
    r->recordUpdates = true;
    eng.Step();
    EXPECT_TRUE(journal->empty()) << "an inactive node does not wake its components";
    r->SetEnabled(false);
    n->SetActive(true);
    eng.Step();
    EXPECT_EQ(*journal, (Journal{"r.Awake"}));
    r->SetEnabled(true);
    eng.Step();
    EXPECT_EQ(*journal, (Journal{"r.Awake", "r.OnEnable", "r.Start", "r.Update"}));
}

TEST_F(LifecycleTest, HidingAParentDisablesTheWholeSubtree) {
    Node* parent = eng.CreateNode("parent");
    Node* child = eng.CreateNode("child", parent);
    child->AddComponent<Recorder>(journal, "c");
    parent->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());
    parent->SetActive(true);
    EXPECT_EQ(*journal, (Journal{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyedObjectsReadAsEmptyAtOnceAndAreRemovedAtEndOfFrame) {
    Node* n = eng.CreateNode("unit");
    Node* child = eng.CreateNode("model", n);
    auto* r = n->AddComponent<Recorder>(journal, "r");
    Ref<Node> node(n);
    Ref<Node> childRef(child);
    Ref<Recorder> comp(r);
    ASSERT_TRUE(node && childRef && comp);
    eng.Destroy(n);
    EXPECT_FALSE(node);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(comp);
    EXPECT_TRUE(node == nullptr);
    EXPECT_EQ(journal->size(), 2u) << "OnDestroy waits for the end of the frame";
    eng.Step();
    EXPECT_EQ(journal->back(), "r.OnDestroy");
    EXPECT_EQ(eng.FindNodeByName("unit"), nullptr);
    EXPECT_FALSE(comp);  // still empty, never dangling
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsNode) {
    Node* n = eng.CreateNode("n");
    auto* r = n->AddComponent<Recorder>(journal, "r");
    eng.Destroy(r);
    EXPECT_EQ(n->GetComponent<Recorder>(), nullptr);
    eng.Step();
    EXPECT_TRUE(n->IsAlive());
    EXPECT_TRUE(n->Components().empty());
}

TEST_F(LifecycleTest, TemplateWakesItsTreeOnlyWhenComplete) {
    std::vector<std::string> seenChildCount;
    struct Probe : Component {
        std::vector<std::string>* out = nullptr;
        int expected = 0;
        void Awake() override { out->push_back("children=" + std::to_string(GetNode().ChildCount())); }
    };
    Template t("unit", [&](Node& root) {
        auto* probe = root.AddComponent<Probe>();
        probe->out = &seenChildCount;
        Engine::Current().CreateNode("modelParent", &root);
        Engine::Current().CreateNode("canvas", &root);
        root.SetLocalPosition({1, 0, 0});
    });
    Node* parent = eng.CreateNode("squad");
    parent->SetPosition({10, 0, 0});
    Node* a = t.Instantiate(parent);
    EXPECT_EQ(seenChildCount, (std::vector<std::string>{"children=2"}));
    EXPECT_FLOAT_EQ(a->Position().x, 11.0f) << "local placement kept";
    Node* b = t.Instantiate(parent, true);
    EXPECT_FLOAT_EQ(b->Position().x, 1.0f) << "world placement kept";
    EXPECT_EQ(parent->ChildCount(), 2);
}

TEST_F(LifecycleTest, ReparentingKeepsWorldOrLocalPlacement) {
    Node* a = eng.CreateNode("a");
    a->SetPosition({5, 0, 0});
    a->SetEulerAngles({0, 90, 0});
    Node* n = eng.CreateNode("n");
    n->SetPosition({5, 0, 1});
    n->SetParent(a, true);
    EXPECT_NEAR(n->Position().z, 1.0f, 1e-5);
    EXPECT_NEAR(n->Position().x, 5.0f, 1e-5);
    n->SetParent(nullptr, false);
    EXPECT_NEAR(n->LocalPosition().x, n->Position().x, 1e-6);
    Node* c = eng.CreateNode("c", a);
    c->SetLocalPosition({0, 0, 1});  // a faces +x, so local forward is world +x
    EXPECT_NEAR(c->Position().x, 6.0f, 1e-5);
    EXPECT_NEAR(c->Position().z, 0.0f, 1e-5);
}

TEST_F(LifecycleTest, SiblingOrderAndLookup) {
    Node* p = eng.CreateNode("p");
    Node* a = eng.CreateNode("a", p);
    eng.CreateNode("b", p);
    eng.CreateNode("c", p);
    a->SetAsLastSibling();
    EXPECT_EQ(p->GetChild(0)->Name(), "b");
    EXPECT_EQ(p->GetChild(2)->Name(), "a");
    EXPECT_EQ(a->SiblingIndex(), 2);
    EXPECT_EQ(p->FindChild("c"), p->GetChild(1));
    EXPECT_EQ(p->GetChild(3), nullptr);
    EXPECT_EQ(p->GetChild(-1), nullptr);
}

TEST_F(LifecycleTest, LookAtTurnsForwardToTheTarget) {
    Node* n = eng.CreateNode("n");
    n->SetPosition({1, 0, 1});
    n->LookAt(Vector3{1, 0, -4});
    const Vector3 f = n->Forward();
    EXPECT_NEAR(f.z, -1.0f, 1e-5);
    EXPECT_NEAR(n->EulerAngles().y, 180.0f, 1e-3);
}

TEST_F(LifecycleTest, PauseReachesComponentsOnActiveNodes) {
    eng.CreateNode("a")->AddComponent<Recorder>(journal, "a");
    Node* hidden = eng.CreateNode("b");
    hidden->AddComponent<Recorder>(journal, "b");
    hidden->SetActive(false);
    journal->clear();
    eng.SetPaused(true);
    eng.SetPaused(false);
    EXPECT_EQ(*journal, (Journal{"a.Pause", "a.Resume"}));
}

TEST_F(LifecycleTest, HookErrorsAreLoggedAndPlayGoesOn) {
    struct Faulty : Component {
        const char* ClassName() const override { return "Faulty"; }
        void Update() override { throw std::runtime_error("boom"); }
    };
    eng.CreateNode("f")->AddComponent<Faulty>();
    auto* r = eng.CreateNode("r")->AddComponent<Recorder>(journal, "r");
    r->recordUpdates = true;
    Log::Clear();
    eng.Step();
    EXPECT_TRUE(Log::Contains("Faulty.Update failed: boom"));
    EXPECT_EQ(journal->back(), "r.Update");
}

namespace {
// Notes its Update, then does `act` (which may throw).
class Acting : public Recorder {
public:
    using Recorder::Recorder;
    std::function<void()> act;
    void Update() override {
        Note("Update");
        if (act) act();
    }
};
}  // namespace

// The pass has two walks (the awake entries; the whole list once activity
// changes): a failure in either, or one that changes activity as it fails,
// leaves every later entry its turn, in order, this frame and the next.
TEST(UpdatePassTest, AFailingUpdateIsReportedAndEveryLaterOneStillRuns) {
    struct Case {
        const char* name;
        int thrower;        // which of a, b, c throws
        int shower;         // which shows the hidden d before (or as) it runs its act, -1 none
        int hider;          // which hides c, -1 none
        Journal expected;   // the frame's Updates
    };
    const Case cases[] = {
        {"alone", 1, -1, -1, {"a.Update", "b.Update", "c.Update"}},
        {"after waking a later one", 1, 1, -1, {"a.Update", "b.Update", "c.Update", "d.Update"}},
        {"in the whole list's walk", 1, 0, -1, {"a.Update", "b.Update", "c.Update", "d.Update"}},
        {"the last awake one, after waking", 2, 2, -1, {"a.Update", "b.Update", "c.Update", "d.Update"}},
        {"after hiding the next", 1, -1, 1, {"a.Update", "b.Update"}},
        {"the first", 0, -1, -1, {"a.Update", "b.Update", "c.Update"}},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        Engine eng{MemoryOnly()};
        auto journal = std::make_shared<Journal>();
        Acting* parts[4];
        const char* labels[4] = {"a", "b", "c", "d"};
        for (int i = 0; i < 4; ++i) parts[i] = eng.CreateNode(labels[i])->AddComponent<Acting>(journal, labels[i]);
        eng.Step();  // all started
        parts[3]->GetNode().SetActive(false);
        eng.Step();  // d asleep
        Node* d = &parts[3]->GetNode();
        Node* c = &parts[2]->GetNode();
        for (int i = 0; i < 3; ++i) {
            const bool shows = i == t.shower, hides = i == t.hider, throws = i == t.thrower;
            parts[i]->act = [shows, hides, throws, d, c] {
                if (shows) d->SetActive(true);
                if (hides) c->SetActive(false);
                if (throws) throw std::runtime_error("boom");
            };
        }
        Log::Clear();
        journal->clear();
        eng.Step();
        std::vector<std::string> updates;
        std::copy_if(journal->begin(), journal->end(), std::back_inserter(updates),
                     [](const std::string& s) { return s.ends_with(".Update"); });
        EXPECT_EQ(updates, t.expected);
        EXPECT_TRUE(Log::Contains("Recorder.Update failed: boom"));
        EXPECT_EQ(eng.RunningHook(), nullptr);
        // The failing one keeps its place.
        journal->clear();
        eng.Step();
        EXPECT_EQ(std::count(journal->begin(), journal->end(), std::string(labels[t.thrower]) + ".Update"), 1);
    }
}

TEST(UpdatePassTest, WhatIsNoStandardExceptionLeavesTheStepWithNoHookLeftRunning) {
    Engine eng{MemoryOnly()};
    auto journal = std::make_shared<Journal>();
    auto* a = eng.CreateNode("a")->AddComponent<Acting>(journal, "a");
    auto* b = eng.CreateNode("b")->AddComponent<Acting>(journal, "b");
    eng.Step();
    a->act = [] { throw 7; };
    journal->clear();
    EXPECT_THROW(eng.Step(), int);
    EXPECT_EQ(*journal, (Journal{"a.Update"}));
    EXPECT_EQ(eng.RunningHook(), nullptr);
    a->act = nullptr;
    const Component* seen = nullptr;
    b->act = [&] { seen = eng.RunningHook(); };
    eng.Step();
    EXPECT_EQ(seen, b);
}

namespace {
// Shows the given nodes in its Start.
class Revealer : public Recorder {
public:
    using Recorder::Recorder;
    std::vector<Node*> reveal;
    void Start() override {
        Recorder::Start();
        for (Node* n : reveal) n->SetActive(true);
    }
};
}  // namespace

TEST_F(LifecycleTest, UpdatesFollowCreationOrderWhateverOrderComponentsStartIn) {
    Node* hidden = eng.CreateNode("hidden");
    hidden->SetActive(false);
    auto* a = hidden->AddComponent<Recorder>(journal, "a");
    auto* b = eng.CreateNode("b")->AddComponent<Recorder>(journal, "b");
    auto* c = eng.CreateNode("c")->AddComponent<Recorder>(journal, "c");
    for (Recorder* r : {a, b, c}) r->recordUpdates = true;
    eng.Step();
    journal->clear();
    hidden->SetActive(true);
    b->SetEnabled(false);
    b->SetEnabled(true);  // an enable cycle does not move b in the order
    eng.Step();
    EXPECT_EQ(*journal, (Journal{"a.Awake", "a.OnEnable", "b.OnDisable", "b.OnEnable", "a.Start", "a.Update",
                                 "b.Update", "c.Update"}));
}

TEST_F(LifecycleTest, AComponentWokenByAStartStartsInThatPassOnlyWhenCreatedAfterIt) {
    // early (created before the revealer) and late (after it), both hidden until its Start.
    Node* earlyNode = eng.CreateNode("early");
    earlyNode->SetActive(false);
    earlyNode->AddComponent<Recorder>(journal, "early");
    auto* revealer = eng.CreateNode("revealer")->AddComponent<Revealer>(journal, "s");
    Node* lateNode = eng.CreateNode("late");
    lateNode->SetActive(false);
    lateNode->AddComponent<Recorder>(journal, "late");
    revealer->reveal = {earlyNode, lateNode};
    journal->clear();
    eng.Step();
    // early waits for the pass before the updates of the same frame.
    EXPECT_EQ(*journal, (Journal{"s.Start", "early.Awake", "early.OnEnable", "late.Awake", "late.OnEnable",
                                 "late.Start", "early.Start"}));
}

TEST_F(LifecycleTest, LookAtGivesTheBitsOfSetRotationOfLookRotationEveryCall) {
    Node* parent = eng.CreateNode("parent");
    parent->SetLocalEulerAngles({0.0f, 35.0f, 0.0f});
    Node* n = eng.CreateNode("n", parent);
    n->SetLocalPosition({1.0f, 0.0f, 2.0f});
    Node* twin = eng.CreateNode("twin", parent);  // computed by hand beside n
    const auto expect = [&](const Vector3& target, const char* what) {
        twin->SetLocalPosition(n->LocalPosition());
        twin->SetRotation(Quaternion::LookRotation(target - twin->Position(), Vector3::Up()));
        n->LookAt(target);
        const Quaternion got = n->LocalRotation();
        const Quaternion want = twin->LocalRotation();
        EXPECT_EQ(std::memcmp(&got, &want, sizeof(got)), 0) << what;
    };
    expect({4.0f, 0.0f, -3.0f}, "first call");
    expect({4.0f, 0.0f, -3.0f}, "same inputs again");
    n->SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    expect({4.0f, 0.0f, -3.0f}, "after the rotation was set otherwise");
    parent->SetLocalEulerAngles({0.0f, -20.0f, 0.0f});
    expect({4.0f, 0.0f, -3.0f}, "after the parent turned");
    n->SetLocalPosition({0.0f, 0.0f, 2.0f});
    expect({4.0f, 0.0f, -3.0f}, "after the node moved");
    n->SetParent(nullptr, true);
    twin->SetParent(nullptr, true);
    expect({4.0f, 0.0f, -3.0f}, "as a root");
}

namespace {
// Runs `act` in its Update once, on the frame it is armed for.
class Actor : public Recorder {
public:
    using Recorder::Recorder;
    std::function<void()> act;
    void Update() override {
        Recorder::Update();
        if (act) std::exchange(act, nullptr)();
    }
};
}  // namespace

TEST_F(LifecycleTest, AnUpdateThatWakesOrStopsAnotherComponentActsInTheSamePass) {
    // The board at rest updates only what is awake; an Update that changes
    // activity mid-pass must leave the pass as the whole list would: a
    // component created later that it wakes runs that frame, an earlier one
    // from the next, one it stops at once. `late` comes last, so in the
    // cases that hide it beforehand the actor is the last awake entry.
    struct Case {
        const char* name;
        bool lateHidden;    // before the frame
        bool earlyHidden;
        std::function<void(Node* early, Node* late, Recorder* lateRecorder)> act;
        Journal frame;       // the journal of the acting frame
        Journal next;        // and of the frame after it
    };
    const std::vector<Case> cases = {
        {"shows a later one", true, false, [](Node*, Node* late, Recorder*) { late->SetActive(true); },
         {"early.Update", "actor.Update", "late.OnEnable", "late.Update"},
         {"early.Update", "actor.Update", "late.Update"}},
        {"shows an earlier one", false, true, [](Node* early, Node*, Recorder*) { early->SetActive(true); },
         {"actor.Update", "early.OnEnable", "late.Update"},
         {"early.Update", "actor.Update", "late.Update"}},
        {"hides a later one", false, false, [](Node*, Node* late, Recorder*) { late->SetActive(false); },
         {"early.Update", "actor.Update", "late.OnDisable"},
         {"early.Update", "actor.Update"}},
        {"disables a later one", false, false, [](Node*, Node*, Recorder* r) { r->SetEnabled(false); },
         {"early.Update", "actor.Update", "late.OnDisable"},
         {"early.Update", "actor.Update"}},
        {"enables a later one", false, false,
         [](Node*, Node*, Recorder* r) {
             r->SetEnabled(false);
             r->SetEnabled(true);
         },
         {"early.Update", "actor.Update", "late.OnDisable", "late.OnEnable", "late.Update"},
         {"early.Update", "actor.Update", "late.Update"}},
        {"destroys a later one", false, false, [](Node*, Node* late, Recorder*) { Engine::Current().Destroy(late); },
         {"early.Update", "actor.Update", "late.OnDisable", "late.OnDestroy"},
         {"early.Update", "actor.Update"}},
        {"adds one to a later node", false, false,
         [](Node*, Node* late, Recorder*) {
             auto* added = late->AddComponent<Recorder>(static_cast<Recorder*>(late->Components()[0].get())->journal, "added");
             added->recordUpdates = true;
         },
         {"early.Update", "actor.Update", "added.Awake", "added.OnEnable", "late.Update"},
         {"added.Start", "early.Update", "actor.Update", "late.Update", "added.Update"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine local{MemoryOnly()};
        auto notes = std::make_shared<Journal>();
        Node* early = local.CreateNode("early");
        auto* earlyRecorder = early->AddComponent<Recorder>(notes, "early");
        auto* actor = local.CreateNode("actor")->AddComponent<Actor>(notes, "actor");
        Node* late = local.CreateNode("late");
        auto* lateRecorder = late->AddComponent<Recorder>(notes, "late");
        for (Recorder* r : {earlyRecorder, static_cast<Recorder*>(actor), lateRecorder}) r->recordUpdates = true;
        local.Step();  // everything starts
        if (c.lateHidden) late->SetActive(false);
        if (c.earlyHidden) early->SetActive(false);
        local.Step();
        local.Step();  // two frames at rest
        notes->clear();
        actor->act = [&] { c.act(early, late, lateRecorder); };
        local.Step();
        EXPECT_EQ(*notes, c.frame);
        notes->clear();
        local.Step();
        EXPECT_EQ(*notes, c.next);
    }
}

namespace {
// Updates only while `busy` or `held` is set.
class Gated : public Recorder {
public:
    using Recorder::Recorder;
    bool busy = false;
    bool held = false;
    void Awake() override {
        Recorder::Awake();
        SetUpdateGates({&busy, &held});
    }
};
}  // namespace

TEST_F(LifecycleTest, AGatedComponentUpdatesOnlyWhileOneOfItsFlagsIsSetAsThePassReachesIt) {
    auto* before = eng.CreateNode("before")->AddComponent<Actor>(journal, "before");
    Node* gatedNode = eng.CreateNode("gated");
    auto* gated = gatedNode->AddComponent<Gated>(journal, "gated");
    auto* after = eng.CreateNode("after")->AddComponent<Actor>(journal, "after");
    gated->recordUpdates = true;
    eng.Step();
    eng.Step();
    EXPECT_EQ(std::count(journal->begin(), journal->end(), "gated.Update"), 0) << "both flags clear: no Update";

    journal->clear();
    before->act = [&] { gated->busy = true; };  // set earlier in the same pass
    eng.Step();
    EXPECT_EQ(*journal, (Journal{"gated.Update"}));

    journal->clear();
    before->act = [&] { gated->busy = false; };
    after->act = [&] { gated->held = true; };  // set after the pass reached it: the next frame
    eng.Step();
    EXPECT_TRUE(journal->empty());
    eng.Step();
    EXPECT_EQ(*journal, (Journal{"gated.Update"}));

    journal->clear();
    gated->SetEnabled(false);  // an open gate does not override activity
    eng.Step();
    gatedNode->SetActive(false);
    gated->SetEnabled(true);
    eng.Step();
    gatedNode->SetActive(true);
    eng.Step();
    EXPECT_EQ(*journal, (Journal{"gated.OnDisable", "gated.OnEnable", "gated.Update"}));
}

TEST_F(LifecycleTest, NamingUpdateGatesAgainForgetsTheFlagsNamedBefore) {
    // Each row names `first`, then `second`, and sets the flags in `set`:
    // only the second naming decides whether Update runs.
    struct Case {
        const char* name;
        int first;   // how many of the six flags are named first
        int second;  // then how many (-1: a refused naming)
        std::vector<int> set;
        int updates;  // over two frames
    };
    const std::vector<Case> cases = {
        {"six, then one: a flag named only before is ignored", 6, 1, {5}, 0},
        {"six, then one: the flag named again still opens", 6, 1, {0}, 2},
        {"two, then six: a newly named flag opens", 2, 6, {4}, 2},
        {"six, then a refusal: every frame", 6, -1, {}, 2},
        {"one, then none: every frame", 1, 0, {}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* r = eng.CreateNode(c.name)->AddComponent<Recorder>(journal, c.name);
        r->recordUpdates = true;
        bool flags[6] = {};
        const auto name = [&](int n) {
            switch (n) {
                case -1: r->SetUpdateGates({&flags[0], nullptr}); break;
                case 0: r->SetUpdateGates({}); break;
                case 1: r->SetUpdateGates({&flags[0]}); break;
                case 2: r->SetUpdateGates({&flags[0], &flags[1]}); break;
                case 6: r->SetUpdateGates({&flags[0], &flags[1], &flags[2], &flags[3], &flags[4], &flags[5]}); break;
                default: FAIL() << "no naming of " << n << " flags";
            }
        };
        name(c.first);
        name(c.second);
        for (int i : c.set) flags[i] = true;
        journal->clear();
        eng.Step();
        eng.Step();
        EXPECT_EQ(std::count(journal->begin(), journal->end(), std::string(c.name) + ".Update"), c.updates);
        eng.Destroy(&r->GetNode());
        eng.Step();
    }
}

TEST_F(LifecycleTest, UpdateGatesThatCannotBeKeptAreRefusedAndUpdateRunsEveryFrame) {
    struct Case {
        const char* name;
        std::function<void(Recorder&, bool&)> gate;
    };
    const std::vector<Case> cases = {
        {"too many flags", [](Recorder& r, bool& f) { r.SetUpdateGates({&f, &f, &f, &f, &f, &f, &f}); }},
        {"a null flag", [](Recorder& r, bool& f) { r.SetUpdateGates({&f, nullptr}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log::Clear();
        auto* r = eng.CreateNode(c.name)->AddComponent<Recorder>(journal, c.name);
        r->recordUpdates = true;
        bool clear = false;
        c.gate(*r, clear);
        journal->clear();
        eng.Step();
        eng.Step();
        EXPECT_TRUE(Log::Contains("Component::SetUpdateGates: ")) << "the refusal is logged";
        EXPECT_EQ(std::count(journal->begin(), journal->end(), std::string(c.name) + ".Update"), 2);
        eng.Destroy(&r->GetNode());
        eng.Step();
    }
}

namespace {
// Counts seconds x 2 towards a bound; its Update notes each call and, at
// the bound, starts over from 0 (so the pass must hand the frame to it).
class Summer : public Recorder {
public:
    using Recorder::Recorder;
    double counted = 0.0;
    double bound = 0.1;
    void Update() override {
        Recorder::Update();
        const double to = counted + static_cast<double>(Time::DeltaTime()) * 2.0f;
        counted = to < bound ? to : 0.0;
        SetUpdateSum(&counted, 2.0f, bound);
    }
};
}  // namespace

TEST_F(LifecycleTest, AComponentThatHandsOverItsSumIsCalledOnlyOnTheFrameItReachesItsBound) {
    Node* n = eng.CreateNode("n");
    auto* s = n->AddComponent<Summer>(journal, "s");
    s->recordUpdates = true;
    // The same sums made by Update alone, frame by frame, for comparison.
    double expected = 0.0;
    std::vector<int> calledOn;
    std::vector<int> expectedCalls;
    const float frame = 1.0f / 60.0f;
    for (int f = 0; f < 12; ++f) {
        journal->clear();
        eng.Step();
        const double to = expected + static_cast<double>(frame) * 2.0f;
        // Update runs on the first frame (nothing handed over yet) and when the bound is reached.
        if (f == 0 || !(to < s->bound)) expectedCalls.push_back(f);
        expected = to < s->bound ? to : 0.0;
        if (std::count(journal->begin(), journal->end(), "s.Update") == 1) calledOn.push_back(f);
        EXPECT_EQ(s->counted, expected) << "frame " << f;
    }
    EXPECT_EQ(calledOn, expectedCalls);
    EXPECT_GE(calledOn.size(), 3u);

    // Hidden, disabled or with the clock held, nothing is added.
    const double held = s->counted;
    n->SetActive(false);
    eng.Step();
    n->SetActive(true);
    s->SetEnabled(false);
    eng.Step();
    s->SetEnabled(true);
    Time::SetTimeScale(0.0f);
    journal->clear();
    eng.Step();
    Time::SetTimeScale(1.0f);
    EXPECT_EQ(s->counted, held);
    EXPECT_EQ(std::count(journal->begin(), journal->end(), "s.Update"), 0);

    // Taken back, Update runs every frame again.
    s->ClearUpdateSum();
    s->bound = 1e9;
    journal->clear();
    eng.Step();
    s->ClearUpdateSum();
    eng.Step();
    EXPECT_EQ(std::count(journal->begin(), journal->end(), "s.Update"), 2);
}

namespace {
// A recorder whose OnDisable runs a callback once (to change activity in the middle of a walk).
class DisableHook : public Recorder {
public:
    using Recorder::Recorder;
    void OnDisable() override {
        Recorder::OnDisable();
        if (auto call = std::exchange(onDisable, nullptr)) call();
    }
    std::function<void()> onDisable;
};
}  // namespace

// Showing or hiding a node reaches every component whose state changes, in
// tree order, and none below a child that is hidden itself: those stay
// asleep or disabled whatever their ancestors do, until the child is shown.
TEST_F(LifecycleTest, HiddenChildrenKeepTheirStateWhileAncestorsComeAndGo) {
    Node* root = eng.CreateNode("root");
    root->AddComponent<Recorder>(journal, "root");
    Node* shown = eng.CreateNode("shown", root);
    shown->AddComponent<Recorder>(journal, "shown");
    Node* asleep = eng.CreateNode("asleep", root);
    asleep->SetActive(false);
    Node* below = eng.CreateNode("below", asleep);
    below->AddComponent<Recorder>(journal, "below");  // never woken
    Node* dimmed = eng.CreateNode("dimmed", root);
    dimmed->AddComponent<Recorder>(journal, "dimmed");
    dimmed->SetActive(false);  // woken, then disabled
    // An enabled node moved under a hidden one is disabled as it moves.
    Node* moved = eng.CreateNode("moved");
    moved->AddComponent<Recorder>(journal, "moved");
    moved->SetParent(dimmed, false);
    EXPECT_EQ(*journal, (Journal{"root.Awake", "root.OnEnable", "shown.Awake", "shown.OnEnable", "dimmed.Awake",
                                 "dimmed.OnEnable", "dimmed.OnDisable", "moved.Awake", "moved.OnEnable",
                                 "moved.OnDisable"}));
    struct Step {
        const char* what;
        std::function<void()> act;
        Journal hooks;
    };
    const std::vector<Step> steps = {
        {"hide the root", [&] { root->SetActive(false); }, {"root.OnDisable", "shown.OnDisable"}},
        {"show the root", [&] { root->SetActive(true); }, {"root.OnEnable", "shown.OnEnable"}},
        {"hide again", [&] { root->SetActive(false); }, {"root.OnDisable", "shown.OnDisable"}},
        {"show a hidden child under a hidden root", [&] { dimmed->SetActive(true); }, {}},
        {"show the root", [&] { root->SetActive(true); },
         {"root.OnEnable", "shown.OnEnable", "dimmed.OnEnable", "moved.OnEnable"}},
        {"wake the sleeper", [&] { asleep->SetActive(true); }, {"below.Awake", "below.OnEnable"}},
        {"hide it again", [&] { asleep->SetActive(false); }, {"below.OnDisable"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        journal->clear();
        s.act();
        EXPECT_EQ(*journal, s.hooks);
    }
}

// A hook that hides an ancestor while a node is being hidden: the
// ancestor's walk disables the rest of the hidden node's components in tree
// order, before the nodes after it.
TEST_F(LifecycleTest, AHookThatHidesAnAncestorMidWalkKeepsTreeOrder) {
    Node* root = eng.CreateNode("root");
    root->AddComponent<Recorder>(journal, "R");
    Node* x = eng.CreateNode("x", root);
    auto* a = x->AddComponent<DisableHook>(journal, "A");
    x->AddComponent<Recorder>(journal, "B");
    Node* y = eng.CreateNode("y", root);
    y->AddComponent<Recorder>(journal, "Y");
    a->onDisable = [&] { root->SetActive(false); };
    journal->clear();
    x->SetActive(false);
    EXPECT_EQ(*journal, (Journal{"A.OnDisable", "R.OnDisable", "B.OnDisable", "Y.OnDisable"}));
    journal->clear();
    root->SetActive(true);
    EXPECT_EQ(*journal, (Journal{"R.OnEnable", "Y.OnEnable"}));
}
