// Cost of the physics layer in a frame shaped like a battle: 300 colliders
// that all move every frame (triggers, bodies with child colliders, capsules),
// 20 delayed calls and 20 routines started per frame; the bare contact pass
// and the per-slot upward ray casts on the same crowd; and a battle-sized
// world under each kind of broad phase.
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
    int columns = 20;

    // `count` colliders in rows of `columns`, about one unit apart, so each
    // one touches a few neighbours whatever the count: a third trigger
    // spheres (arrows, slots), a third bodies whose box sits on a child
    // model, a third trigger capsules. The default is a 20 x 15 board.
    explicit Crowd(int count = 300, int columnCount = 20) : columns(columnCount) {
        for (int i = 0; i < count; ++i) {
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

    Vector3 Home(int i, int frame) const {
        const float t = static_cast<float>(frame) * 0.05f + static_cast<float>(i);
        return {static_cast<float>(i % columns) * 1.1f + 0.3f * std::sin(t),
                0.0f,
                static_cast<float>(i / columns) * 1.1f + 0.3f * std::cos(t)};
    }

    // Every `every`-th collider (by creation) moves; the rest stand.
    void Move(int every = 1) {
        ++frame;
        for (std::size_t i = 0; i < movers.size(); i += static_cast<std::size_t>(every)) {
            movers[i]->SetPosition(Home(static_cast<int>(i), frame));
        }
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

// How the contact pass grows with the number of colliders when each one has
// about as many neighbours (a board spread 4:3 at a constant density, all
// moving every step): close to linear is the goal. A battle's crowd piles
// into one clump instead, and its contacts grow with the square of the crowd.
void BM_SpreadCrowdContactPass(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Crowd crowd(count, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count) * 4.0 / 3.0))));
    for (auto _ : state) {
        crowd.Move();
        crowd.eng.Physics().Step(0.02f);
    }
    state.counters["colliders"] = crowd.eng.Physics().ColliderCount();
    state.counters["contacts"] = crowd.eng.Physics().ContactCount();
    state.counters["per_collider"] =
        benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
}
BENCHMARK(BM_SpreadCrowdContactPass)->Arg(100)->Arg(300)->Arg(1000)->Arg(3000)->Unit(benchmark::kMicrosecond);

// A battle-sized world (40 colliders on an 8 x 5 board, a quarter of them
// moving each step) under each broad phase: 0 the automatic choice (the test
// of every pair), 1 every pair, 2 the sweep, 3 the grid. All find the same
// pairs; the figure is what each costs.
void BM_SmallWorldContactPass(benchmark::State& state) {
    Crowd crowd(40, 8);
    crowd.eng.Physics().SetBroadPhase(static_cast<PhysicsWorld::BroadPhase>(state.range(0)));
    for (auto _ : state) {
        crowd.Move(4);
        crowd.eng.Physics().Step(0.02f);
    }
}
BENCHMARK(BM_SmallWorldContactPass)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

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
