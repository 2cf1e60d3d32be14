// The contact pass finds exactly the pairs a test of every pair finds, for
// crowds of mixed shapes, sizes and owners, as they move, grow, hide and
// change owner between steps (the grid, the kept shapes and the kept overlaps
// must never miss or invent a pair), including colliders too large or too far
// away for the grid.
#include <gtest/gtest.h>

#include <cmath>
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

INSTANTIATE_TEST_SUITE_P(Crowds, PhysicsBroadPhaseTest, ::testing::Values(40, 160, 400));

}  // namespace
}  // namespace engine::physics_test
