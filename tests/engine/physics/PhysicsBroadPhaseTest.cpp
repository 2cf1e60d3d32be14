// The contact pass finds exactly the pairs a test of every pair finds, for
// crowds of mixed shapes, sizes and owners, as they move, grow, hide and
// change owner between steps (the grid, the kept shapes and the kept overlaps
// must never miss or invent a pair), including colliders too large or too far
// away for the grid.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace engine::physics_test {
namespace {

struct Crowd {
    Engine eng{EngineOptions{.persistentPreferences = false}};
    std::vector<Node*> nodes;
    std::vector<Collider*> colliders;
    RandomGenerator rng;
    int size;

    explicit Crowd(int count) : size(count) {
        rng.Seed(7);
        for (int i = 0; i < count; ++i) {
            Node* n = MakeNode(eng, "U" + std::to_string(i), Spot());
            Node* holder = n;
            if (i % 4 == 1) {
                n->AddComponent<RigidBody>();
                holder = MakeNode(eng, "Model", {0.0f, 0.0f, 0.0f}, n);
                holder->SetLocalEulerAngles({0.0f, 37.0f * static_cast<float>(i), 0.0f});
            }
            Collider* c = nullptr;
            switch (i % 3) {
                case 0: c = AddCollider<SphereCollider>(holder, i % 2 == 0); break;
                case 1: {
                    auto* box = AddCollider<BoxCollider>(holder, i % 5 != 0);
                    box->size = {0.6f + 0.1f * static_cast<float>(i % 4), 1.0f, 0.8f};
                    c = box;
                    break;
                }
                default: {
                    auto* capsule = AddCollider<CapsuleCollider>(holder, true);
                    capsule->radius = 0.3f;
                    capsule->direction = i % 3;
                    c = capsule;
                    break;
                }
            }
            nodes.push_back(n);
            colliders.push_back(c);
        }
    }

    // Denser for more colliders, so that each meets a few others either way.
    float Half() const { return 6.0f * std::sqrt(static_cast<float>(size) / 160.0f); }
    Vector3 Spot() { return {rng.Range(-Half(), Half()), rng.Range(-0.5f, 0.5f), rng.Range(-Half(), Half())}; }

    // Every pair that should be in contact after a step, by testing each pair.
    std::set<std::pair<const Collider*, const Collider*>> Expected() const {
        std::set<std::pair<const Collider*, const Collider*>> out;
        for (std::size_t i = 0; i < colliders.size(); ++i) {
            for (std::size_t j = i + 1; j < colliders.size(); ++j) {
                const Collider* a = colliders[i];
                const Collider* b = colliders[j];
                if (!a->TakesPart() || !b->TakesPart() || (!a->isTrigger && !b->isTrigger)) continue;
                const void* ownerA = a->AttachedRigidBody() ? static_cast<const void*>(a->AttachedRigidBody()) : a->NodePtr();
                const void* ownerB = b->AttachedRigidBody() ? static_cast<const void*>(b->AttachedRigidBody()) : b->NodePtr();
                if (ownerA == ownerB) continue;
                if (WorldShape::Overlap(a->ComputeWorldShape(), b->ComputeWorldShape()) ||
                    WorldShape::Overlap(b->ComputeWorldShape(), a->ComputeWorldShape())) {
                    out.insert({a, b});
                }
            }
        }
        return out;
    }

    void ExpectExact(const char* when) {
        SCOPED_TRACE(when);
        eng.Physics().Step(0.02f);
        const auto expected = Expected();
        int found = 0;
        for (std::size_t i = 0; i < colliders.size(); ++i) {
            for (std::size_t j = i + 1; j < colliders.size(); ++j) {
                const bool in = eng.Physics().InContact(*colliders[i], *colliders[j]);
                found += in ? 1 : 0;
                EXPECT_EQ(in, expected.count({colliders[i], colliders[j]}) == 1) << i << " and " << j;
            }
        }
        EXPECT_EQ(found, eng.Physics().ContactCount());
    }
};

// A small world (every pair tested), and below and above the size where the
// sweep gives way to the grid.
class PhysicsBroadPhaseTest : public ::testing::TestWithParam<int> {};

TEST_P(PhysicsBroadPhaseTest, FindsExactlyThePairsOfATestOfEveryPair) {
    Crowd crowd(GetParam());
    crowd.eng.Step();
    crowd.ExpectExact("placed");
    crowd.ExpectExact("nothing moved");
    for (std::size_t i = 0; i < crowd.nodes.size(); i += 3) crowd.nodes[i]->SetPosition(crowd.Spot());
    crowd.ExpectExact("a third moved");
    crowd.nodes[5]->SetLocalScale({12.0f, 1.0f, 12.0f});  // covers most of the board
    crowd.nodes[8]->SetPosition({5.0e7f, 0.0f, 0.0f});   // far beyond any cell
    crowd.ExpectExact("one huge, one far away");
    static_cast<SphereCollider*>(crowd.colliders[0])->radius = 3.0f;  // a shape field, not a move
    crowd.colliders[3]->SetEnabled(false);
    crowd.nodes[6]->SetActive(false);
    crowd.ExpectExact("reshaped, disabled, hidden");
    crowd.nodes[9]->AddComponent<RigidBody>();  // 9 and its neighbours change owner
    crowd.colliders[12]->isTrigger = !crowd.colliders[12]->isTrigger;
    crowd.ExpectExact("new owner, trigger switched");
    crowd.eng.Destroy(crowd.nodes[15]);
    crowd.nodes.erase(crowd.nodes.begin() + 15);
    crowd.colliders.erase(crowd.colliders.begin() + 15);
    crowd.ExpectExact("one destroyed");
}

// Between steps of a battle mostly placements change: the step refits the
// colliders whose node or an ancestor moved and keeps every other proxy. A
// kept proxy that should have moved, or a moved one left stale, shows as a
// pair missed or invented against the test of every pair.
TEST_P(PhysicsBroadPhaseTest, RefitsOnlyTheCollidersWhoseChainMoved) {
    Crowd crowd(GetParam());
    crowd.eng.Step();
    crowd.ExpectExact("placed");
    // Bodies' nodes (i % 4 == 1) carry their colliders on a child: the parent moves.
    for (std::size_t i = 1; i < crowd.nodes.size(); i += 8) crowd.nodes[i]->SetPosition(crowd.Spot());
    crowd.ExpectExact("ancestors moved");
    for (std::size_t i = 5; i < crowd.nodes.size(); i += 8) {
        crowd.colliders[i]->GetNode().SetLocalEulerAngles({0.0f, 90.0f, 30.0f});
        crowd.colliders[i]->GetNode().SetLocalScale({2.5f, 1.0f, 2.5f});
    }
    crowd.ExpectExact("models turned and grown under still parents");
    for (std::size_t i = 0; i < crowd.nodes.size(); i += 4) {
        crowd.nodes[i]->SetPosition(crowd.nodes[i]->Position() + Vector3{0.35f, 0.0f, 0.0f});
    }
    crowd.ExpectExact("a quarter translated");
    crowd.ExpectExact("nothing moved");
    // A ray cast between the move and the step refits the collider first.
    crowd.nodes[2]->SetPosition(crowd.nodes[7]->Position());
    (void)crowd.eng.Physics().RaycastRevision();
    crowd.ExpectExact("moved onto another, then ray cast");
    crowd.nodes[10]->SetParent(crowd.nodes[11], true);
    crowd.nodes[11]->SetPosition(crowd.Spot());
    crowd.ExpectExact("reparented, then the new parent moved");
    crowd.nodes[10]->SetParent(nullptr, false);
    crowd.ExpectExact("reparented with its local placement as world placement");
    {
        Node* n = MakeNode(crowd.eng, "Late", crowd.nodes[4]->Position());
        crowd.eng.Step();
        crowd.nodes.push_back(n);
        crowd.colliders.push_back(AddCollider<SphereCollider>(n, true));
    }
    crowd.ExpectExact("one added mid-battle");
    crowd.nodes.back()->SetPosition(crowd.nodes[13]->Position());
    crowd.ExpectExact("the added one moved");
    crowd.colliders[4]->SetEnabled(false);
    crowd.nodes[3]->SetPosition(crowd.nodes[4]->Position());
    crowd.ExpectExact("one disabled, another moved onto it");
    crowd.colliders[4]->SetEnabled(true);
    crowd.ExpectExact("enabled again");
    crowd.eng.Destroy(crowd.nodes[3]);
    crowd.nodes.erase(crowd.nodes.begin() + 3);
    crowd.colliders.erase(crowd.colliders.begin() + 3);
    crowd.nodes[4]->SetPosition(crowd.Spot());
    crowd.ExpectExact("one destroyed, one moved");
}

// An arrow shown or put back, a unit hidden: between such steps only
// placements and activity change, colliders stop or begin taking part at
// the first, the last and scattered indices, and the kept answers of the
// rest follow them to their new indices. A proxy at the wrong index, a kept
// one left stale or a kept answer carried to the wrong pair shows as a pair
// missed or invented against the test of every pair.
TEST_P(PhysicsBroadPhaseTest, CollidersComingAndGoingKeepTheirPlaceInOrder) {
    Crowd crowd(GetParam());
    crowd.eng.Step();
    crowd.ExpectExact("placed");
    const std::size_t last = crowd.nodes.size() - 1;
    crowd.nodes[0]->SetActive(false);
    crowd.nodes[last]->SetActive(false);
    crowd.ExpectExact("the first and the last hidden");
    crowd.nodes[0]->SetActive(true);
    crowd.nodes[0]->SetPosition(crowd.nodes[6]->Position());
    crowd.nodes[9]->SetPosition(crowd.nodes[10]->Position());
    crowd.ExpectExact("the first shown elsewhere while another moved");
    for (std::size_t i = 2; i < crowd.nodes.size(); i += 5) crowd.colliders[i]->SetEnabled(false);
    crowd.nodes[last]->SetActive(true);
    crowd.ExpectExact("a fifth disabled, the last shown");
    for (std::size_t i = 2; i < crowd.nodes.size(); i += 5) {
        crowd.colliders[i]->SetEnabled(true);
        crowd.nodes[i + 1 < crowd.nodes.size() ? i + 1 : i]->SetActive(false);
    }
    crowd.ExpectExact("the fifth back, each one's neighbour hidden");
    for (Node* n : crowd.nodes) n->SetActive(false);
    crowd.ExpectExact("all hidden");
    for (Node* n : crowd.nodes) n->SetActive(true);
    crowd.nodes[3]->SetPosition(crowd.Spot());
    crowd.ExpectExact("all shown, one moved");
    crowd.nodes[7]->SetActive(false);
    crowd.ExpectExact("one hidden");
    // Shown, then destroyed before the step that would have taken it in.
    crowd.nodes[7]->SetActive(true);
    crowd.eng.Destroy(crowd.nodes[7]);
    crowd.nodes.erase(crowd.nodes.begin() + 7);
    crowd.colliders.erase(crowd.colliders.begin() + 7);
    crowd.ExpectExact("shown and destroyed the same step");
    {
        Node* n = MakeNode(crowd.eng, "Late", crowd.nodes[4]->Position());
        crowd.colliders.push_back(AddCollider<SphereCollider>(n, true));
        crowd.eng.Destroy(n);
        crowd.colliders.pop_back();
    }
    crowd.ExpectExact("made and destroyed the same step");
}

// A pair that stays in contact while a third collider comes and goes keeps
// its answer at its new indices: a stay, never an exit and a new enter.
TEST(PhysicsComingAndGoing, KeptPairsStayWhileOthersComeAndGo) {
    Engine eng{EngineOptions{.persistentPreferences = false}};
    std::vector<std::string> log;
    Node* a = MakeNode(eng, "A", {0.0f, 0.0f, 0.0f});
    Node* b = MakeNode(eng, "B", {0.5f, 0.0f, 0.0f});
    Node* arrow = MakeNode(eng, "Arrow", {0.25f, 0.0f, 0.0f});
    Node* far = MakeNode(eng, "Far", {9.0f, 0.0f, 0.0f});
    for (Node* n : {a, b, arrow, far}) {
        Listen(n, log, n->Name());
        AddCollider<SphereCollider>(n, true);
    }
    arrow->SetActive(false);
    eng.Step();
    eng.Physics().Step(0.02f);  // A and B begin
    const auto step = [&] {
        log.clear();
        eng.Physics().Step(0.02f);
        return log;
    };
    using Lines = std::vector<std::string>;
    const struct {
        const char* when;
        std::function<void()> change;
        Lines expected;
    } cases[] = {
        {"kept", [] {}, {"A stay B", "B stay A"}},
        {"arrow shown",
         [&] { arrow->SetActive(true); },
         {"A enter Arrow", "Arrow enter A", "B enter Arrow", "Arrow enter B", "A stay B", "B stay A"}},
        {"arrow put back, B moved a little",
         [&] {
             arrow->SetActive(false);
             b->SetPosition({0.45f, 0.0f, 0.0f});
         },
         // The hidden arrow's own listener is not called.
         {"A exit Arrow", "B exit Arrow", "A stay B", "B stay A"}},
        {"far one hidden, arrow shown onto it",
         [&] {
             far->SetActive(false);
             arrow->SetActive(true);
             arrow->SetPosition({9.0f, 0.0f, 0.0f});
         },
         {"A stay B", "B stay A"}},
        {"far one shown", [&] { far->SetActive(true); },
         {"Arrow enter Far", "Far enter Arrow", "A stay B", "B stay A"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        c.change();
        EXPECT_EQ(step(), c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Crowds, PhysicsBroadPhaseTest, ::testing::Values(40, 160, 400));

}  // namespace
}  // namespace engine::physics_test
