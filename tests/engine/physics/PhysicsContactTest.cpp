// Trigger contacts: begin / continue / end across steps, the ways a contact
// ends, who hears it, ordering, and handlers that change the world mid-step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace engine {
namespace {

using physics_test::AddCollider;
using physics_test::ContactRecorder;
using physics_test::Listen;
using physics_test::MakeNode;
using Lines = std::vector<std::string>;

class PhysicsContacts : public ::testing::Test {
protected:
    Engine eng{EngineOptions{.persistentPreferences = false}};
    Lines log;

    // Runs one contact pass and hands back what it delivered.
    Lines StepPhysics() {
        log.clear();
        eng.Physics().Step(0.02f);
        return log;
    }

    // Three touching triggers: A listens for stays from B's tag only, B for
    // every stay, C does not listen.
    struct StayTagTrio {
        Node* a;
        Node* b;
        Node* c;
        ContactRecorder* ra;
        ContactRecorder* rb;
    };
    StayTagTrio MakeStayTagTrio() {
        StayTagTrio t{MakeNode(eng, "A", {0, 0, 0}), MakeNode(eng, "B", {0.2f, 0, 0}),
                      MakeNode(eng, "C", {-0.2f, 0, 0}), nullptr, nullptr};
        for (Node* n : {t.a, t.b, t.c}) AddCollider<SphereCollider>(n, true);
        t.ra = Listen(t.a, log, "a");
        t.ra->SetTriggerStayTags({Node::InternTag("B")});
        t.rb = Listen(t.b, log, "b");
        return t;
    }
};

TEST_F(PhysicsContacts, BeginContinueEndOverSteps) {
    Node* a = MakeNode(eng, "A", {0, 0, 0});
    Node* b = MakeNode(eng, "B", {0.9f, 0, 0});
    AddCollider<SphereCollider>(a, true);
    AddCollider<BoxCollider>(b, false);
    b->AddComponent<RigidBody>();
    Listen(a, log, "a");
    Listen(b, log, "b");

    EXPECT_EQ(StepPhysics(), (Lines{"a enter B", "b enter A"}));
    EXPECT_EQ(StepPhysics(), (Lines{"a stay B", "b stay A"}));
    EXPECT_EQ(StepPhysics(), (Lines{"a stay B", "b stay A"}));
    b->SetPosition({1.2f, 0, 0});
    EXPECT_EQ(StepPhysics(), (Lines{"a exit B", "b exit A"}));
    EXPECT_EQ(StepPhysics(), Lines{});
    b->SetPosition({0.5f, 0, 0});
    EXPECT_EQ(StepPhysics(), (Lines{"a enter B", "b enter A"}));
}

TEST_F(PhysicsContacts, FramesRunFixedSteps) {
    Node* a = MakeNode(eng, "A", {0, 0, 0});
    Node* b = MakeNode(eng, "B", {0.5f, 0, 0});
    AddCollider<SphereCollider>(a, true);
    AddCollider<SphereCollider>(b, false);
    Listen(a, log, "a");
    const double before = eng.TimeNow().fixedTime;
    eng.StepFrames(30);
    const long steps = std::lround((eng.TimeNow().fixedTime - before) / 0.02);
    ASSERT_GT(steps, 2);
    ASSERT_EQ(log.size(), static_cast<std::size_t>(steps));
    EXPECT_EQ(log.front(), "a enter B");
    for (std::size_t i = 1; i < log.size(); ++i) EXPECT_EQ(log[i], "a stay B");
    log.clear();
    b->SetPosition({5, 0, 0});
    eng.StepFrames(5);
    EXPECT_EQ(log, Lines{"a exit B"});
}

struct EndCase {
    const char* name;
    std::function<void(Engine&, Node* a, Node* b, Collider* ca, Collider* cb)> end;
    Lines expected;
};

TEST_F(PhysicsContacts, EndsWhenAColliderStopsTakingPart) {
    const std::vector<EndCase> cases = {
        {"moved apart", [](Engine&, Node*, Node* b, Collider*, Collider*) { b->SetPosition({9, 0, 0}); },
         {"a exit B", "b exit A"}},
        // Both nodes still hear it: only the collider stopped.
        {"collider disabled", [](Engine&, Node*, Node*, Collider*, Collider* cb) { cb->SetEnabled(false); },
         {"a exit B", "b exit A"}},
        {"trigger flag cleared", [](Engine&, Node*, Node*, Collider* ca, Collider*) { ca->isTrigger = false; },
         {"a exit B", "b exit A"}},
        {"node hidden", [](Engine&, Node*, Node* b, Collider*, Collider*) { b->SetActive(false); }, {"a exit B"}},
        {"node destroyed", [](Engine& e, Node*, Node* b, Collider*, Collider*) { e.Destroy(b); },
         {"a exit B (other gone)"}},
        {"collider destroyed", [](Engine& e, Node*, Node*, Collider*, Collider* cb) { e.Destroy(cb); },
         {"a exit B (other gone)", "b exit A"}},
        {"listener disabled", [](Engine&, Node* a, Node*, Collider*, Collider*) {
             a->GetComponent<ContactRecorder>()->SetEnabled(false);
             a->SetPosition({-9, 0, 0});
         },
         {"b exit A"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node* a = MakeNode(eng, "A", {0, 0, 0});
        Node* b = MakeNode(eng, "B", {0.5f, 0, 0});
        Collider* ca = AddCollider<SphereCollider>(a, true);
        Collider* cb = AddCollider<BoxCollider>(b, false);
        Listen(a, log, "a");
        Listen(b, log, "b");
        ASSERT_EQ(StepPhysics().size(), 2u);
        c.end(eng, a, b, ca, cb);
        EXPECT_EQ(StepPhysics(), c.expected);
        EXPECT_EQ(StepPhysics(), Lines{});
        EXPECT_EQ(eng.Physics().ContactCount(), 0);
        if (a->IsAlive()) eng.Destroy(a);
        if (b->IsAlive()) eng.Destroy(b);
        eng.Step();  // removes the nodes; their contacts are long over
        log.clear();
    }
}

// Steps at rest reuse the previous step's placements and shapes, and ray
// revisions at rest stay; a lone change to anything a shape or a cast reads,
// made between such steps, is still seen by the next step and the next revision.
struct RestChangeCase {
    const char* name;
    float gap;  // between A's sphere and B's box along x
    std::function<void(Node* parent, Node* b, SphereCollider* sa, BoxCollider* sb, PhysicsWorld&)> change;
    Lines expected;
    bool rayRevisionChanges;
};

TEST_F(PhysicsContacts, LoneChangesBetweenStepsAtRestAreSeen) {
    using Change = std::function<void(Node*, Node*, SphereCollider*, BoxCollider*, PhysicsWorld&)>;
    const Change nothing = [](Node*, Node*, SphereCollider*, BoxCollider*, PhysicsWorld&) {};
    const std::vector<RestChangeCase> cases = {
        {"nothing", 0.2f, nothing, {}, false},
        {"sphere radius", 0.2f, [](Node*, Node*, SphereCollider* sa, BoxCollider*, PhysicsWorld&) { sa->radius = 0.8f; },
         {"a enter B"}, true},
        {"box size", 0.2f, [](Node*, Node*, SphereCollider*, BoxCollider* sb, PhysicsWorld&) { sb->size = {1.6f, 1, 1}; },
         {"a enter B"}, true},
        {"box center", 0.2f,
         [](Node*, Node*, SphereCollider*, BoxCollider* sb, PhysicsWorld&) { sb->center = {-0.4f, 0, 0}; }, {"a enter B"},
         true},
        {"parent moved", 0.2f, [](Node* p, Node*, SphereCollider*, BoxCollider*, PhysicsWorld&) { p->SetPosition({-0.4f, 0, 0}); },
         {"a enter B"}, true},
        // The cast rebuilds the shape first; the step must not take its old bounds.
        {"field change a ray cast saw first", 0.2f,
         [](Node*, Node*, SphereCollider* sa, BoxCollider*, PhysicsWorld& w) {
             sa->radius = 0.8f;
             (void)w.Raycast({0, 5, 0}, {0, -1, 0});
         },
         {"a enter B"}, true},
        {"sphere radius shrunk", -0.1f, [](Node*, Node*, SphereCollider* sa, BoxCollider*, PhysicsWorld&) { sa->radius = 0.3f; },
         {"a exit B"}, true},
        {"trigger flag cleared", -0.1f,
         [](Node*, Node*, SphereCollider* sa, BoxCollider*, PhysicsWorld&) { sa->isTrigger = false; }, {"a exit B"}, false},
        {"collider layer", 0.2f, [](Node*, Node*, SphereCollider*, BoxCollider* sb, PhysicsWorld&) { sb->layer = 3; }, {}, true},
        {"node layer", 0.2f, [](Node*, Node* b, SphereCollider*, BoxCollider*, PhysicsWorld&) { b->layer = 3; }, {}, true},
        // Nothing moved: the pair is as it was, its tag is not.
        {"other's tag", -0.1f, [](Node*, Node* b, SphereCollider*, BoxCollider*, PhysicsWorld&) { b->SetTag("C"); },
         {"a stay C"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node* a = MakeNode(eng, "A", {0, 0, 0});
        Node* parent = MakeNode(eng, "P", {0, 0, 0});
        Node* b = MakeNode(eng, "B", {1.0f + c.gap, 0, 0}, parent);
        auto* sa = AddCollider<SphereCollider>(a, true);
        auto* sb = AddCollider<BoxCollider>(b, false);
        Listen(a, log, "a");
        PhysicsWorld& world = eng.Physics();
        const Lines begin = c.gap > 0 ? Lines{} : Lines{"a enter B"};
        EXPECT_EQ(StepPhysics(), begin);
        const Lines rest = c.gap > 0 ? Lines{} : Lines{"a stay B"};
        EXPECT_EQ(StepPhysics(), rest);
        const std::uint64_t revision = world.RaycastRevision();
        EXPECT_EQ(world.RaycastRevision(), revision);
        c.change(parent, b, sa, sb, world);
        EXPECT_EQ(StepPhysics(), c.expected);
        EXPECT_EQ(world.RaycastRevision() != revision, c.rayRevisionChanges);
        eng.Destroy(a);
        eng.Destroy(parent);
        eng.Step();
        log.clear();
    }
}

// A collider's pose is kept between steps while nothing along its node's
// chain moved: what moves the chain must reach the contacts, and what does
// not must leave the kept answers as they were.
TEST_F(PhysicsContacts, ACollidersPoseFollowsItsNodesChainOnly) {
    struct Case {
        const char* name;
        std::function<void(Node* grand, Node* parent, Node* b, Node* aside, Node* far)> change;
        std::string expected;  // A's line for each collider of B
    };
    const Case cases[] = {
        {"nothing", [](Node*, Node*, Node*, Node*, Node*) {}, "a stay B"},
        {"a sibling moves", [](Node*, Node*, Node*, Node* aside, Node*) { aside->SetLocalPosition({5, 0, 0}); },
         "a stay B"},
        {"a child of the collider's node moves",
         [](Node*, Node*, Node* b, Node*, Node*) { b->GetChild(0)->SetLocalPosition({9, 0, 0}); }, "a stay B"},
        {"an unrelated node moves", [](Node*, Node*, Node*, Node*, Node* far) { far->SetLocalPosition({40, 0, 0}); },
         "a stay B"},
        {"the grandparent moves away", [](Node* g, Node*, Node*, Node*, Node*) { g->SetLocalPosition({0, 3, 0}); },
         "a exit B"},
        {"the parent turns the offset away",
         [](Node*, Node* p, Node*, Node*, Node*) { p->SetLocalEulerAngles({0, 0, 180}); }, "a exit B"},
        {"the grandparent shrinks", [](Node* g, Node*, Node*, Node*, Node*) { g->SetLocalScale({0.1f, 0.1f, 0.1f}); },
         "a exit B"},
        {"the parent's world placement is read, then it moves",
         [](Node*, Node* p, Node*, Node*, Node*) {
             (void)p->Position();
             p->SetLocalPosition({0, 3, 0});
         },
         "a exit B"},
        {"reparented under a far node, local kept",
         [](Node*, Node*, Node* b, Node*, Node* far) { b->SetParent(far, false); }, "a exit B"},
        {"reparented under a far node, world kept",
         [](Node*, Node*, Node* b, Node*, Node* far) { b->SetParent(far, true); }, "a stay B"},
        {"its parent reparented under a far node, local kept",
         [](Node*, Node* p, Node*, Node*, Node* far) { p->SetParent(far, false); }, "a exit B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* a = MakeNode(eng, "A", {0.9f, 0, 0});
        Node* grand = MakeNode(eng, "G", {0, 0, 0});
        Node* parent = MakeNode(eng, "P", {0, 0, 0}, grand);
        Node* b = MakeNode(eng, "B", {0.5f, 0, 0}, parent);
        MakeNode(eng, "Child", {0, 0, 0}, b);
        Node* aside = MakeNode(eng, "Aside", {0, 0, 0}, parent);
        Node* far = MakeNode(eng, "Far", {20, 0, 0});
        AddCollider<SphereCollider>(a, true);
        AddCollider<SphereCollider>(b, false);
        // Two colliders on one node share one pose: both must follow (every
        // line below comes once per collider of B).
        AddCollider<BoxCollider>(b, false)->size = {0.1f, 0.1f, 0.1f};
        const auto twice = [](const std::string& line) { return Lines{line, line}; };
        Listen(a, log, "a");
        EXPECT_EQ(StepPhysics(), twice("a enter B"));
        EXPECT_EQ(StepPhysics(), twice("a stay B"));
        c.change(grand, parent, b, aside, far);
        EXPECT_EQ(StepPhysics(), twice(c.expected));
        // Back where it started in the world: the contact begins again.
        if (c.expected == "a exit B") {
            b->SetParent(far, true);
            b->SetPosition({0.5f, 0, 0});
            EXPECT_EQ(StepPhysics(), twice("a enter B"));
        }
        for (Node* n : {a, grand, far}) eng.Destroy(n);
        eng.Step();
        log.clear();
    }
}

TEST_F(PhysicsContacts, DestroyedSidesAreFreedWithoutCrash) {
    // After the end of frame the destroyed collider's memory is gone; the
    // world must only have kept references.
    Node* a = MakeNode(eng, "A", {0, 0, 0});
    Node* b = MakeNode(eng, "B", {0.5f, 0, 0});
    AddCollider<SphereCollider>(a, true);
    AddCollider<SphereCollider>(b, true);
    Listen(a, log, "a");
    eng.Physics().Step(0.02f);
    eng.Destroy(b);
    eng.Step();  // the exit may come in this frame's step or in the next one
    EXPECT_EQ(eng.Physics().ColliderCount(), 1);
    eng.Physics().Step(0.02f);
    eng.Physics().Step(0.02f);
    EXPECT_EQ(log, (Lines{"a enter B", "a exit B (other gone)"}));
    EXPECT_EQ(eng.Physics().ContactCount(), 0);
}

// A scene closing takes a crowd out at once; one collider taken out of the
// world and put back before the next step is the same collider again.
TEST_F(PhysicsContacts, ACrowdLeavingAtOnceEndsItsPairsAndAColliderPutBackStays) {
    Node* a = MakeNode(eng, "A", {0, 0, 0});
    AddCollider<SphereCollider>(a, true)->radius = 3.0f;
    Listen(a, log, "a");
    std::vector<Node*> crowd;
    std::vector<Collider*> colliders;
    for (int i = 0; i < 20; ++i) {
        crowd.push_back(MakeNode(eng, i == 7 ? "Kept" : "C", {0.2f * static_cast<float>(i) - 2.0f, 0, 0}));
        colliders.push_back(AddCollider<SphereCollider>(crowd.back(), false));
    }
    EXPECT_EQ(StepPhysics().size(), 20u);
    for (int i = 0; i < 20; ++i) {
        if (i != 7) eng.Destroy(crowd[static_cast<std::size_t>(i)]);
    }
    PhysicsWorld elsewhere;
    elsewhere.Register(colliders[7]);
    eng.Physics().Register(colliders[7]);
    log.clear();
    eng.Step();  // the crowd is freed at the end of the frame
    eng.Physics().Step(0.02f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "a exit C (other gone)"), 19);
    EXPECT_EQ(std::count(log.begin(), log.end(), "a stay Kept"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "a exit Kept"), 0);
    EXPECT_EQ(eng.Physics().ColliderCount(), 2);
    EXPECT_EQ(eng.Physics().ContactCount(), 1);
    EXPECT_EQ(StepPhysics(), Lines{"a stay Kept"});
    EXPECT_TRUE(eng.Physics().InContact(*a->GetComponent<Collider>(), *colliders[7]));
}

TEST_F(PhysicsContacts, NeedsATriggerAndTwoOwners) {
    struct Case {
        const char* name;
        bool triggerA;
        bool triggerB;
        int layout;  // 0: separate nodes, 1: one node, 2: child of a body, 3: two nodes under one body
        bool contact;
    };
    const std::vector<Case> cases = {
        {"two solids", false, false, 0, false},
        {"trigger and solid", true, false, 0, true},
        {"two triggers", true, true, 0, true},
        {"same node, no body", true, false, 1, false},
        {"collider under its own body", true, false, 2, false},
        {"siblings under one body", true, true, 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node* root = MakeNode(eng, "Root", {0, 0, 0});
        Node* a = nullptr;
        Node* b = nullptr;
        switch (c.layout) {
            case 0: a = MakeNode(eng, "A", {0, 0, 0}, root); b = MakeNode(eng, "B", {0.3f, 0, 0}, root); break;
            case 1: a = b = MakeNode(eng, "A", {0, 0, 0}, root); break;
            case 2:
                a = MakeNode(eng, "A", {0, 0, 0}, root);
                a->AddComponent<RigidBody>();
                b = MakeNode(eng, "B", {0.3f, 0, 0}, a);
                break;
            case 3:
                root->AddComponent<RigidBody>();
                a = MakeNode(eng, "A", {0, 0, 0}, root);
                b = MakeNode(eng, "B", {0.3f, 0, 0}, root);
                break;
        }
        Collider* ca = AddCollider<SphereCollider>(a, c.triggerA);
        Collider* cb = AddCollider<SphereCollider>(b, c.triggerB);
        eng.Physics().Step(0.02f);
        EXPECT_EQ(eng.Physics().InContact(*ca, *cb), c.contact);
        eng.Destroy(root);
        eng.Step();
    }
}

TEST_F(PhysicsContacts, BodyNodeHearsItsChildColliders) {
    Node* unit = MakeNode(eng, "Unit", {0, 0, 0});
    unit->AddComponent<RigidBody>();
    Node* model = MakeNode(eng, "Model", {0, 0, 0}, unit);
    Collider* modelCollider = AddCollider<BoxCollider>(model, false);
    Node* slot = MakeNode(eng, "Slot", {0, -0.9f, 0});
    AddCollider<BoxCollider>(slot, true);
    Listen(model, log, "model");
    Listen(unit, log, "unit");
    ContactRecorder* muted = Listen(unit, log, "muted");
    muted->SetEnabled(false);
    Listen(slot, log, "slot");

    Ref<Collider> heardThis;
    unit->GetComponent<ContactRecorder>()->onContact = [&](const std::string&, const Contact& c) { heardThis = c.thisCollider; };

    ASSERT_LT(modelCollider->InstanceId(), slot->GetComponent<Collider>()->InstanceId());
    EXPECT_EQ(StepPhysics(), (Lines{"model enter Slot", "unit enter Slot", "slot enter Model"}));
    EXPECT_TRUE(heardThis == modelCollider);

    // A body on the collider's own node is told once, not twice.
    Node* solo = MakeNode(eng, "Solo", {0, -1.8f, 0});
    solo->AddComponent<RigidBody>();
    AddCollider<SphereCollider>(solo, false);
    Listen(solo, log, "solo");
    const Lines next = StepPhysics();
    EXPECT_EQ(std::count(next.begin(), next.end(), "solo enter Slot"), 1);
}

TEST_F(PhysicsContacts, OrderIsExitsEntersStaysByInstanceId) {
    // Three overlapping triggers created in the order a, b, c; the fourth
    // leaves in the same step that the third arrives.
    Node* a = MakeNode(eng, "A", {0, 0, 0});
    Node* b = MakeNode(eng, "B", {0.2f, 0, 0});
    Node* d = MakeNode(eng, "D", {0.4f, 0, 0});
    Node* c = MakeNode(eng, "C", {9, 0, 0});
    for (Node* n : {a, b, d, c}) {
        AddCollider<SphereCollider>(n, true);
        Listen(n, log, n->Name());
    }
    EXPECT_EQ(StepPhysics(), (Lines{"A enter B", "B enter A", "A enter D", "D enter A", "B enter D", "D enter B"}));
    d->SetPosition({9, 0, 0});
    c->SetPosition({0.1f, 0, 0});
    EXPECT_EQ(StepPhysics(), (Lines{"A exit D", "D exit A", "B exit D", "D exit B",  // exits
                                    "A enter C", "C enter A", "B enter C", "C enter B",  // enters
                                    "A stay B", "B stay A"}));  // stays
}

TEST_F(PhysicsContacts, HandlersChangingTheWorldMidStep) {
    Node* a = MakeNode(eng, "A", {0, 0, 0});
    Node* b = MakeNode(eng, "B", {0.3f, 0, 0});
    Node* c = MakeNode(eng, "C", {-0.3f, 0, 0});
    AddCollider<SphereCollider>(a, true);
    AddCollider<SphereCollider>(b, false);
    AddCollider<SphereCollider>(c, false);
    ContactRecorder* ra = Listen(a, log, "a");
    Listen(b, log, "b");
    Listen(c, log, "c");
    // a destroys B on first touch and adds a collider to its own node.
    ra->onContact = [&](const std::string& kind, const Contact& contact) {
        if (kind == "enter" && contact.otherTag == "B") {
            eng.Destroy(contact.otherNode.Get());
            a->AddComponent<BoxCollider>();
        }
    };
    // B dies before its own side of the pair is told; the a/C pair is not touched.
    EXPECT_EQ(StepPhysics(), (Lines{"a enter B", "a enter C", "c enter A"}));
    EXPECT_EQ(StepPhysics(), (Lines{"a exit B (other gone)", "a stay C", "c stay A"}));

    // A handler that disables its collider cuts the rest of this step's events for it.
    ra->onContact = [&](const std::string& kind, const Contact& contact) {
        if (kind == "stay") contact.thisCollider->SetEnabled(false);
    };
    EXPECT_EQ(StepPhysics(), (Lines{"a stay C"}));
    EXPECT_EQ(StepPhysics(), (Lines{"a exit C", "c exit A"}));
}

// A Contact lends its references for the call; a Ref taken from one counts
// like any other and outlives the pair, the world's entries and the objects.
TEST_F(PhysicsContacts, RefsTakenFromAContactOutliveThePairAndReadEmptyOnceTheirObjectsAreGone) {
    Node* a = MakeNode(eng, "A", {0, 0, 0});
    Node* b = MakeNode(eng, "B", {0.3f, 0, 0});
    AddCollider<SphereCollider>(a, true);
    Collider* cb = AddCollider<SphereCollider>(b, false);
    ContactRecorder* ra = Listen(a, log, "a");
    Ref<Collider> keptOther;
    Ref<Node> keptNode;
    Ref<Collider> keptSelf;
    bool exitSawOther = true;
    ra->onContact = [&](const std::string& kind, const Contact& contact) {
        if (kind == "enter") {
            keptOther = contact.other;
            keptNode = contact.otherNode;
            keptSelf = contact.thisCollider;
        }
        if (kind == "exit") exitSawOther = bool(contact.other) || contact.otherNode != nullptr;
    };
    EXPECT_EQ(StepPhysics(), (Lines{"a enter B"}));
    EXPECT_TRUE(keptOther == cb);
    EXPECT_TRUE(keptNode == b);
    EXPECT_TRUE(keptSelf == a->GetComponent<Collider>());

    eng.Destroy(b);
    EXPECT_FALSE(keptOther) << "reads empty from the moment of Destroy";
    eng.Step();  // B's node and collider are freed at the end of the frame
    EXPECT_EQ(StepPhysics(), Lines{"a exit B (other gone)"});
    EXPECT_FALSE(exitSawOther);
    eng.Destroy(a);
    eng.Step();
    eng.Physics().Step(0.02f);  // the world lets go of its last entries
    EXPECT_FALSE(keptOther);
    EXPECT_FALSE(keptNode);
    EXPECT_FALSE(keptSelf);
}

TEST_F(PhysicsContacts, EnterNobodyHeardIsForgotten) {
    Node* a = MakeNode(eng, "A", {0, 0, 0});
    Node* b = MakeNode(eng, "B", {0.3f, 0, 0});
    Node* c = MakeNode(eng, "C", {-0.3f, 0, 0});
    AddCollider<SphereCollider>(a, true);
    Collider* cb = AddCollider<SphereCollider>(b, false);
    AddCollider<SphereCollider>(c, false);
    ContactRecorder* ra = Listen(a, log, "a");
    Listen(b, log, "b");
    // The A/B pair is delivered first; its handler switches C off before the
    // A/C pair gets its turn.
    Collider* cc = c->GetComponent<Collider>();
    ra->onContact = [&](const std::string& kind, const Contact& contact) {
        if (kind == "enter" && contact.otherTag == "B") cc->SetEnabled(false);
    };
    Listen(c, log, "c");
    ASSERT_LT(cb->InstanceId(), cc->InstanceId());
    EXPECT_EQ(StepPhysics(), (Lines{"a enter B", "b enter A"}));
    // Nobody heard the A/C enter, so nobody hears an exit for it.
    EXPECT_EQ(StepPhysics(), (Lines{"a stay B", "b stay A"}));
}

// A forgotten pair whose collider is back before the step ends begins in
// the next step, though nothing has moved since.
TEST_F(PhysicsContacts, AForgottenPairBeginsOnceItsColliderIsBack) {
    Node* a = MakeNode(eng, "A", {0, 0, 0});
    Node* b = MakeNode(eng, "B", {0.3f, 0, 0});
    Node* d = MakeNode(eng, "D", {9, 0, 0});
    Node* c = MakeNode(eng, "C", {-9, 0, 0});
    AddCollider<SphereCollider>(a, true);
    for (Node* n : {b, d, c}) AddCollider<SphereCollider>(n, false);
    ContactRecorder* ra = Listen(a, log, "a");
    ContactRecorder* rb = Listen(b, log, "b");
    Listen(c, log, "c");
    Collider* cc = c->GetComponent<Collider>();
    EXPECT_EQ(StepPhysics(), (Lines{"a enter B", "b enter A"}));
    // D's enter comes before C's: it switches C off; B's stay switches it back on.
    ra->onContact = [cc](const std::string& kind, const Contact& contact) {
        if (kind == "enter" && contact.otherTag == "D") cc->SetEnabled(false);
    };
    rb->onContact = [cc](const std::string& kind, const Contact&) {
        if (kind == "stay") cc->SetEnabled(true);
    };
    d->SetPosition({0, 0.3f, 0});
    c->SetPosition({-0.3f, 0, 0});
    EXPECT_EQ(StepPhysics(), (Lines{"a enter D", "a stay B", "b stay A"}));
    ra->onContact = nullptr;
    rb->onContact = nullptr;
    EXPECT_EQ(StepPhysics(), (Lines{"a enter C", "c enter A", "a stay B", "b stay A", "a stay D"}));
    EXPECT_EQ(StepPhysics(), (Lines{"a stay B", "b stay A", "a stay D", "a stay C", "c stay A"}));
}

TEST_F(PhysicsContacts, InactiveOrStagedCollidersTakeNoPart) {
    Node* hidden = MakeNode(eng, "Hidden", {0, 0, 0});
    hidden->SetActive(false);
    AddCollider<SphereCollider>(hidden, true);  // wakes only once shown
    Listen(hidden, log, "hidden");
    Node* b = MakeNode(eng, "B", {0.2f, 0, 0});
    AddCollider<SphereCollider>(b, false);
    Listen(b, log, "b");
    EXPECT_EQ(StepPhysics(), Lines{});
    hidden->SetActive(true);
    EXPECT_EQ(StepPhysics(), (Lines{"hidden enter B", "b enter Hidden"}));
}

TEST_F(PhysicsContacts, AnEndingPairIsHeardByTheBodyItLastHad) {
    // The model moves from one unit's body to another's and away from the
    // slot in one step: the unit it touched the slot under hears the exit.
    Node* first = MakeNode(eng, "First", {0, 0, 0});
    first->AddComponent<RigidBody>();
    Node* second = MakeNode(eng, "Second", {5, 0, 0});
    second->AddComponent<RigidBody>();
    Node* model = MakeNode(eng, "Model", {0, 0, 0}, first);
    AddCollider<SphereCollider>(model, true);
    Node* slot = MakeNode(eng, "Slot", {0, -0.5f, 0});
    AddCollider<BoxCollider>(slot, true);
    Listen(first, log, "first");
    Listen(second, log, "second");
    EXPECT_EQ(StepPhysics(), (Lines{"first enter Slot"}));
    model->SetParent(second, false);
    EXPECT_EQ(StepPhysics(), (Lines{"first exit Slot"}));
    // Back over the slot under its new body.
    second->SetPosition({0, 0, 0});
    EXPECT_EQ(StepPhysics(), (Lines{"second enter Slot"}));
    EXPECT_EQ(StepPhysics(), (Lines{"second stay Slot"}));
}

TEST_F(PhysicsContacts, StayTagsLeaveOutOtherTagsStays) {
    auto [a, b, c, ra, rb] = MakeStayTagTrio();
    // Enters and exits reach every listener; stays only the tags named.
    EXPECT_EQ(StepPhysics(), (Lines{"a enter B", "b enter A", "a enter C", "b enter C"}));
    EXPECT_EQ(StepPhysics(), (Lines{"a stay B", "b stay A", "b stay C"}));
    // The tag as it stands when the stay comes: B renames C before A's turn.
    rb->onContact = [&](const std::string& kind, const Contact&) {
        if (kind == "stay") c->SetTag("B");
    };
    EXPECT_EQ(StepPhysics(), (Lines{"a stay B", "b stay A", "a stay B", "b stay B"}));
    rb->onContact = nullptr;
    c->SetPosition({9, 0, 0});
    EXPECT_EQ(StepPhysics(), (Lines{"a exit B", "b exit B", "a stay B", "b stay A"}));

    // Once the colliders' own hooks are known to be empty, the recorder is
    // A's only receiver; naming other tags takes effect at the next stay.
    c->SetTag("C");
    c->SetPosition({-0.2f, 0, 0});
    MakeNode(eng, "Other", {50, 0, 0});  // components came and went: receivers looked up again
    EXPECT_EQ(StepPhysics(), (Lines{"a enter C", "b enter C", "a stay B", "b stay A"}));
    EXPECT_EQ(StepPhysics(), (Lines{"a stay B", "b stay A", "b stay C"}));
    ra->SetTriggerStayTags({Node::InternTag("C")});
    EXPECT_EQ(StepPhysics(), (Lines{"b stay A", "a stay C", "b stay C"}));
    ra->SetTriggerStayTags({});
    EXPECT_EQ(StepPhysics(), (Lines{"a stay B", "b stay A", "a stay C", "b stay C"}));
}

// The contact list keeps small tag ids; a node whose tag id is beyond that
// is still reported by its own tag, through to its exit once it is gone.
TEST_F(PhysicsContacts, ATagOfAnyIdIsReportedInEveryEvent) {
    const std::string tag = "Tag" + std::to_string(40000);
    for (int i = 0; i <= 40000; ++i) Node::InternTag("Tag" + std::to_string(i));
    ASSERT_GT(Node::InternTag(tag), 32767);
    Node* a = MakeNode(eng, "A", {0, 0, 0});
    Node* b = MakeNode(eng, "B", {0.2f, 0, 0});
    AddCollider<SphereCollider>(a, true);
    AddCollider<SphereCollider>(b, true);
    Listen(a, log, "a");
    b->SetTag(tag);
    EXPECT_EQ(StepPhysics(), Lines{"a enter " + tag});
    EXPECT_EQ(StepPhysics(), Lines{"a stay " + tag});
    eng.Destroy(b);
    EXPECT_EQ(StepPhysics(), Lines{"a exit " + tag + " (other gone)"});
}

// A stay that nobody took when the step began (A names only B; C has no
// listener) is heard in the same step once a handler makes it someone's,
// whenever the change comes: in an Enter, in the first side's stay of an
// earlier pair, or in the second side's.
struct LateTakerCase {
    const char* name;
    std::function<void(Engine&, Node* c, ContactRecorder* ra, ContactRecorder* rb, Lines& log)> arrange;
    Lines expected;
};

class PhysicsLateStayTakers : public PhysicsContacts, public ::testing::WithParamInterface<LateTakerCase> {};

TEST_P(PhysicsLateStayTakers, AStayNobodyTookIsHeardOnceAHandlerMakesItSomeones) {
    const StayTagTrio t = MakeStayTagTrio();
    StepPhysics();
    ASSERT_EQ(StepPhysics(), (Lines{"a stay B", "b stay A", "b stay C"}));
    GetParam().arrange(eng, t.c, t.ra, t.rb, log);
    EXPECT_EQ(StepPhysics(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    All, PhysicsLateStayTakers,
    ::testing::Values(
        LateTakerCase{"AnEnterRenamesC",
                      [](Engine& eng, Node* c, ContactRecorder*, ContactRecorder* rb, Lines&) {
                          AddCollider<SphereCollider>(MakeNode(eng, "E", {1.1f, 0, 0}), true);
                          rb->onContact = [c](const std::string& kind, const Contact&) {
                              if (kind == "enter") c->SetTag("B");
                          };
                      },
                      {"b enter E", "a stay B", "b stay A", "a stay B", "b stay B"}},
        LateTakerCase{"FirstSidesStayRenamesCBeforeTheSecondsTurn",
                      [](Engine&, Node* c, ContactRecorder* ra, ContactRecorder*, Lines&) {
                          ra->onContact = [c](const std::string& kind, const Contact&) {
                              if (kind == "stay") c->SetTag("B");
                          };
                      },
                      {"a stay B", "b stay A", "a stay B", "b stay B"}},
        LateTakerCase{"SecondSidesStayGivesCAListener",
                      [](Engine&, Node* c, ContactRecorder*, ContactRecorder* rb, Lines& log) {
                          rb->onContact = [c, &log](const std::string& kind, const Contact&) {
                              if (kind == "stay" && !c->GetComponent<ContactRecorder>()) Listen(c, log, "c");
                          };
                      },
                      {"a stay B", "b stay A", "c stay A", "b stay C", "c stay B"}}),
    [](const ::testing::TestParamInfo<LateTakerCase>& info) { return std::string(info.param.name); });

// Like a unit's movement next to its handler: a component that takes only
// enters shares the node with one that names its stay tags.
class EnterOnly : public Component {
public:
    std::vector<std::string>* log = nullptr;
    void OnTriggerEnter(const Contact& c) override { log->push_back("enter-only " + c.otherTag); }
};

TEST_F(PhysicsContacts, StayTagsHoldBesideAComponentThatTakesNoStays) {
    Node* a = MakeNode(eng, "A", {0, 0, 0});
    Node* b = MakeNode(eng, "B", {0.2f, 0, 0});
    Node* c = MakeNode(eng, "C", {-0.2f, 0, 0});
    for (Node* n : {a, b, c}) AddCollider<SphereCollider>(n, true);
    a->AddComponent<EnterOnly>()->log = &log;
    ContactRecorder* ra = Listen(a, log, "a");
    ra->SetTriggerStayTags({Node::InternTag("B")});
    EXPECT_EQ(StepPhysics(), (Lines{"enter-only B", "a enter B", "enter-only C", "a enter C"}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(StepPhysics(), (Lines{"a stay B"}));
    // A second stay taker on the node: the tags of one no longer decide for all.
    Listen(a, log, "late");
    EXPECT_EQ(StepPhysics(), (Lines{"a stay B", "late stay B", "late stay C"}));
    ra->SetEnabled(false);
    EXPECT_EQ(StepPhysics(), (Lines{"late stay B", "late stay C"}));
    b->SetPosition({9, 0, 0});
    EXPECT_EQ(StepPhysics(), (Lines{"late exit B", "late stay C"}));
}

// A component that leaves every contact hook out.
class Quiet : public Component {};

// Stays go to the stay takers that are active and enabled when their turn
// comes, however many components the node carries and however long a
// disabled taker sleeps (it never runs a default, so never says it takes
// none); one woken by another's call in the same stay gets its turn.
TEST_F(PhysicsContacts, StaysReachTakersAwakeAtTheirTurnOnACrowdedNode) {
    Node* a = MakeNode(eng, "A", {0, 0, 0});
    Node* b = MakeNode(eng, "B", {0.2f, 0, 0});
    Node* c = MakeNode(eng, "C", {-0.2f, 0, 0});
    for (Node* n : {a, b, c}) AddCollider<SphereCollider>(n, true);
    for (int i = 0; i < 12; ++i) a->AddComponent<Quiet>();
    ContactRecorder* early = Listen(a, log, "early");  // asleep throughout: its turn comes first
    early->SetEnabled(false);
    ContactRecorder* awake = Listen(a, log, "a");
    awake->SetTriggerStayTags({Node::InternTag("B")});
    ContactRecorder* sleeper = Listen(a, log, "sleeper");
    sleeper->SetEnabled(false);
    EXPECT_EQ(StepPhysics(), (Lines{"a enter B", "a enter C"}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(StepPhysics(), (Lines{"a stay B"}));
    sleeper->SetEnabled(true);
    EXPECT_EQ(StepPhysics(), (Lines{"a stay B", "sleeper stay B", "sleeper stay C"}));
    awake->SetEnabled(false);
    EXPECT_EQ(StepPhysics(), (Lines{"sleeper stay B", "sleeper stay C"}));
    sleeper->SetEnabled(false);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(StepPhysics(), Lines{});
    // Woken in the middle of a stay: the sleeper after the waker hears the
    // same stay, and every later one.
    awake->SetEnabled(true);
    EXPECT_EQ(StepPhysics(), (Lines{"a stay B"}));
    awake->onContact = [&](const std::string& kind, const Contact&) {
        if (kind == "stay") sleeper->SetEnabled(true);
    };
    EXPECT_EQ(StepPhysics(), (Lines{"a stay B", "sleeper stay B", "sleeper stay C"}));
    EXPECT_EQ(StepPhysics(), (Lines{"a stay B", "sleeper stay B", "sleeper stay C"}));
}

TEST_F(PhysicsContacts, NestedStepIsRefused) {
    Node* a = MakeNode(eng, "A", {0, 0, 0});
    Node* b = MakeNode(eng, "B", {0.2f, 0, 0});
    AddCollider<SphereCollider>(a, true);
    AddCollider<SphereCollider>(b, false);
    ContactRecorder* ra = Listen(a, log, "a");
    ra->onContact = [&](const std::string&, const Contact&) { eng.Physics().Step(0.02f); };
    Log::Clear();
    EXPECT_EQ(StepPhysics(), Lines{"a enter B"});
    EXPECT_TRUE(Log::Contains("Step called during its own contact delivery"));
}

TEST_F(PhysicsContacts, AHandlerThatThrowsEndsTheStepAndTheNextOneDelivers) {
    Node* a = MakeNode(eng, "A", {0, 0, 0});
    Node* b = MakeNode(eng, "B", {0.2f, 0, 0});
    AddCollider<SphereCollider>(a, true);
    AddCollider<SphereCollider>(b, false);
    ContactRecorder* ra = Listen(a, log, "a");
    ra->onContact = [&](const std::string&, const Contact&) { throw std::runtime_error("handler failed"); };
    EXPECT_THROW(StepPhysics(), std::runtime_error);
    ra->onContact = nullptr;
    Log::Clear();
    EXPECT_EQ(StepPhysics(), Lines{"a stay B"});
    EXPECT_FALSE(Log::Contains("Step called during its own contact delivery"));
}

}  // namespace
}  // namespace engine
