// Cost of the physics layer in a frame shaped like a battle: 300 colliders
// that all move every frame (triggers, bodies with child colliders, capsules),
// 20 delayed calls and 20 routines started per frame; and the bare contact
// pass and the per-slot upward ray casts on the same crowd.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/OperationTable.h"
#include "engine/core/Routine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace engine;

class BenchUnit : public Component {
public:
    int pings = 0;
    int contacts = 0;
    void Ping() { ++pings; }
    void OnTriggerEnter(const Contact&) override { ++contacts; }
    void OnTriggerStay(const Contact&) override { ++contacts; }
    void OnTriggerExit(const Contact&) override { ++contacts; }
    const char* ClassName() const override { return "BenchUnit"; }
    const OperationTable* Operations() const override {
        static const OperationTable table = OperationTable::For<BenchUnit>().Add("Ping", &BenchUnit::Ping);
        return &table;
    }
};

Routine ShortWait(BenchUnit* unit) {
    co_await NextFrame();
    co_await WaitForSeconds(0.05f);
    ++unit->pings;
}

struct Crowd {
    Engine eng{EngineOptions{.persistentPreferences = false}};
    std::vector<Node*> movers;
    std::vector<BenchUnit*> units;
    int frame = 0;

    // 300 colliders on a 20 x 15 board, about one unit apart, so each one
    // touches a few neighbours: 100 trigger spheres (arrows, slots), 100
    // bodies whose box sits on a child model, 100 trigger capsules.
    Crowd() {
        for (int i = 0; i < 300; ++i) {
            Node* n = eng.CreateNode("Unit");
            n->SetTag(i % 2 ? "TeamDragon" : "AiDragon");
            n->SetPosition(Home(i, 0));
            units.push_back(n->AddComponent<BenchUnit>());
            switch (i % 3) {
                case 0: n->AddComponent<SphereCollider>()->isTrigger = true; break;
                case 1: {
                    n->AddComponent<RigidBody>()->isKinematic = true;
                    Node* model = eng.CreateNode("Model", n);
                    model->SetLocalEulerAngles({0, 30.0f * static_cast<float>(i % 7), 0});
                    model->AddComponent<BoxCollider>()->size = {0.8f, 1.0f, 0.8f};
                    break;
                }
                default: {
                    auto* c = n->AddComponent<CapsuleCollider>();
                    c->isTrigger = true;
                    c->radius = 0.3f;
                    break;
                }
            }
            movers.push_back(n);
        }
    }

    static Vector3 Home(int i, int frame) {
        const float t = static_cast<float>(frame) * 0.05f + static_cast<float>(i);
        return {static_cast<float>(i % 20) * 1.1f + 0.3f * std::sin(t),
                0.0f,
                static_cast<float>(i / 20) * 1.1f + 0.3f * std::cos(t)};
    }

    void Move() {
        ++frame;
        for (std::size_t i = 0; i < movers.size(); ++i) movers[i]->SetPosition(Home(static_cast<int>(i), frame));
    }
};

void BM_BattleFrame300Colliders(benchmark::State& state) {
    Crowd crowd;
    crowd.eng.StepFrames(5);
    for (auto _ : state) {
        crowd.Move();
        for (int k = 0; k < 20; ++k) {
            BenchUnit* u = crowd.units[static_cast<std::size_t>((crowd.frame * 20 + k) % 300)];
            u->Invoke("Ping", 0.05f);
            u->StartRoutine(ShortWait(u));
        }
        crowd.eng.Step();
    }
    state.counters["contacts"] = crowd.eng.Physics().ContactCount();
}
BENCHMARK(BM_BattleFrame300Colliders)->Unit(benchmark::kMicrosecond);

void BM_ContactPass300Colliders(benchmark::State& state) {
    Crowd crowd;
    for (auto _ : state) {
        crowd.Move();
        crowd.eng.Physics().Step(0.02f);
    }
    state.counters["contacts"] = crowd.eng.Physics().ContactCount();
}
BENCHMARK(BM_ContactPass300Colliders)->Unit(benchmark::kMicrosecond);

// What the board slots cost: 20 upward rays of 10 units with a layer mask.
void BM_SlotRays300Colliders(benchmark::State& state) {
    Crowd crowd;
    int hits = 0;
    for (auto _ : state) {
        for (int k = 0; k < 20; ++k) {
            const Vector3 origin{static_cast<float>(k) * 1.1f, -0.75f, 2.2f};
            if (crowd.eng.Physics().Raycast(origin, {0, 1, 0}, 10.0f, 1 << 0)) ++hits;
        }
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_SlotRays300Colliders)->Unit(benchmark::kMicrosecond);

}  // namespace
