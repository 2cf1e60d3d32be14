// The broad phase's kinds (every pair, sweep, grid) hand out the same events
// in the same order. A seeded random world of small-world size lives through
// the changes a battle makes between steps: a few colliders moving while
// the rest stand (the test of every pair keeps the answers of pairs that did
// not move), colliders disabled and enabled, nodes hidden and shown, tags,
// triggers, shapes and owners changed, nodes destroyed and created (the kept
// answers must follow the colliders to their new indices), and one collider
// thrown far away and back (the axis of widest spread turns, and with it the
// narrow test's argument order). The log of one kind must equal the other's
// line for line.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace engine::physics_test {
namespace {

using Lines = std::vector<std::string>;
using Kind = PhysicsWorld::BroadPhase;

const char* const kTags[] = {"TeamDragon", "AiDragon", "Arrow", "Slot"};

struct World {
    Engine eng{EngineOptions{.persistentPreferences = false}};
    RandomGenerator rng;
    Lines log;
    std::vector<Ref<Node>> nodes;  // may read as destroyed
    std::vector<Ref<Collider>> colliders;
    int made = 0;

    World(Kind kind, std::uint64_t seed, int count) {
        rng.Seed(seed);
        eng.Physics().SetBroadPhase(kind);
        for (int i = 0; i < count; ++i) Add();
    }

    Vector3 Spot() { return {rng.Range(-3.0f, 3.0f), rng.Range(-0.3f, 0.3f), rng.Range(-2.0f, 2.0f)}; }

    void Add() {
        const int i = made++;
        Node* n = MakeNode(eng, "N" + std::to_string(i), Spot());
        n->SetTag(kTags[rng.Range(0, 4)]);
        Listen(n, log, n->Name());
        Node* holder = n;
        if (rng.Range(0, 4) == 0) {
            n->AddComponent<RigidBody>();
            holder = MakeNode(eng, "M" + std::to_string(i), {0.1f, 0.0f, 0.0f}, n);
            holder->SetLocalEulerAngles({0.0f, rng.Range(0.0f, 90.0f), 0.0f});
        }
        Collider* c = nullptr;
        switch (rng.Range(0, 3)) {
            case 0: {
                auto* sphere = AddCollider<SphereCollider>(holder, rng.Range(0, 3) != 0);
                sphere->radius = rng.Range(0.2f, 0.6f);
                c = sphere;
                break;
            }
            case 1: {
                auto* box = AddCollider<BoxCollider>(holder, rng.Range(0, 3) != 0);
                box->size = {rng.Range(0.3f, 1.0f), 1.0f, rng.Range(0.3f, 1.0f)};
                c = box;
                break;
            }
            default: {
                auto* capsule = AddCollider<CapsuleCollider>(holder, rng.Range(0, 3) != 0);
                capsule->radius = 0.25f;
                capsule->direction = rng.Range(0, 3);
                c = capsule;
                break;
            }
        }
        nodes.emplace_back(n);
        colliders.emplace_back(c);
    }

    // A live node and its collider at random (one of the first ones when all are gone).
    int Pick() {
        for (int tries = 0; tries < 100; ++tries) {
            const int k = rng.Range(0, static_cast<int>(nodes.size()));
            if (nodes[static_cast<std::size_t>(k)]) return k;
        }
        return -1;
    }

    // What happens between two steps; `round` picks the rarer changes.
    void Change(int round) {
        // A few walk, the rest stand.
        for (int moves = rng.Range(0, 5); moves > 0; --moves) {
            if (int k = Pick(); k >= 0) {
                Node* n = nodes[static_cast<std::size_t>(k)].Get();
                n->SetPosition(n->Position() + Vector3{rng.Range(-0.3f, 0.3f), 0.0f, rng.Range(-0.3f, 0.3f)});
            }
        }
        const int k = Pick();
        if (k < 0) return;
        Node* n = nodes[static_cast<std::size_t>(k)].Get();
        Collider* c = colliders[static_cast<std::size_t>(k)].Get();
        switch (round % 12) {
            case 1: c->SetEnabled(!c->Enabled()); break;
            case 2: n->SetActive(!n->ActiveSelf()); break;
            case 3: n->SetTag(kTags[rng.Range(0, 4)]); break;
            case 4: c->isTrigger = !c->isTrigger; break;
            case 5:
                if (auto* sphere = dynamic_cast<SphereCollider*>(c)) sphere->radius = rng.Range(0.2f, 0.9f);
                break;
            case 6:
                if (!n->GetComponent<RigidBody>()) n->AddComponent<RigidBody>();  // new owner
                break;
            case 7:  // one goes, one comes: as many as before, at other indices
                eng.Destroy(n);
                Add();
                break;
            case 8: Add(); break;
            case 9: n->SetPosition({40.0f, 0.0f, 0.0f}); break;  // the widest spread turns to x
            case 10: n->SetPosition({0.0f, 0.0f, 60.0f}); break;  // and to z
            case 11:
                c->SetEnabled(true);
                n->SetActive(true);
                break;
            default: break;
        }
    }

    Lines Run(int rounds) {
        eng.Step();
        for (int round = 0; round < rounds; ++round) {
            log.push_back("round " + std::to_string(round));
            Change(round);
            eng.Step();
        }
        return log;
    }
};

struct Case {
    const char* name;
    std::uint64_t seed;
    int count;
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class PhysicsBroadPhaseKinds : public ::testing::TestWithParam<Case> {};

TEST_P(PhysicsBroadPhaseKinds, EveryKindHandsOutTheSameEvents) {
    constexpr int kRounds = 240;
    const Case c = GetParam();
    const Lines everyPair = World(Kind::EveryPair, c.seed, c.count).Run(kRounds);
    const Lines sweep = World(Kind::Sweep, c.seed, c.count).Run(kRounds);
    const Lines grid = World(Kind::Grid, c.seed, c.count).Run(kRounds);
    // Contacts did happen, begin, go on and end, or the comparison shows nothing.
    const auto has = [&](const std::string& word) {
        for (const std::string& line : everyPair) {
            if (line.find(word) != std::string::npos) return true;
        }
        return false;
    };
    EXPECT_TRUE(has(" enter ") && has(" stay ") && has(" exit "));
    ASSERT_EQ(everyPair.size(), sweep.size());
    for (std::size_t i = 0; i < everyPair.size(); ++i) ASSERT_EQ(everyPair[i], sweep[i]) << "line " << i;
    EXPECT_EQ(sweep, grid);
}

INSTANTIATE_TEST_SUITE_P(SmallWorlds, PhysicsBroadPhaseKinds,
                         ::testing::Values(Case{"Sparse", 3, 12}, Case{"Battle", 11, 36}, Case{"Crowded", 29, 60},
                                           // Grows past 64 colliders taking part: the
                                           // test of every pair hands over to the sweep.
                                           Case{"Full", 5, 63}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::physics_test
