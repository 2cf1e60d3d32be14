// Cost of the feedback effects in a frame: a full battle (as the render
// benchmarks) with the effect pool full (96 live effects spread over the
// units: flashes, pops, bursts, drops, fades), collected as the window does.
// Compare with BM_CollectBattleFrame for the effects' share.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/EffectsDrawing.h"
#include "app/SceneCollector.h"
#include "bench/FullBattle.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/input/Camera.h"
#include "game/effects/VisualEffects.h"
#include "game/level/LevelManager.h"
#include "tools/BattleSimulator.h"

namespace {

// Deals kCapacity effects out to the tagged units in turn while the kind cycles through four. With
// 20 units, effect 25 lands on units[5] and, as 25 % 4 is 1, is a Merge. The battle must be set up
// first, since the units are found by their tags among the engine's nodes.
void FillPool(engine::Engine& eng) {
    std::vector<engine::Node*> units;
    eng.ForEachNode([&](engine::Node& n) {
        if (n.Tag() == "TeamDragon" || n.Tag() == "TeamArcher" || n.Tag() == "AiDragon" || n.Tag() == "AiArcher")
            units.push_back(&n);
    });
    // With no units the modulo below would divide by zero.
    if (units.empty()) return;
    for (std::size_t i = 0; i < game::EffectPool::kCapacity; ++i) {
        engine::Node& unit = *units[i % units.size()];
        switch (i % 4) {
            // The number differs from hit to hit: 1000, 1004, 1008 and so on.
            case 0: game::VisualEffects::Hit(unit, 1000 + static_cast<std::int64_t>(i)); break;
            case 1: game::VisualEffects::Merge(unit, 5); break;
            case 2: game::VisualEffects::Purchase(unit); break;
            default: game::VisualEffects::Cheer(unit); break;
        }
    }
}

void BM_CollectBattleFrameWithFullEffects(benchmark::State& state) {
    engine::Log::SetEcho(false);
    const int level = benchsupport::LargestLayoutLevel();
    tools::BattleSimulator sim(tools::BattleSetup{.level = level, .squad = benchsupport::FullBoard(level)});
    benchsupport::StartBattle(sim);
    sim.Step();
    FillPool(sim.Engine());
    const auto viewport = render::Viewport::Fit(1280, 720, 1080, 1920);
    render::RenderFrame frame;
    // The engine is not stepped in here, so each pass collects the same moment of the battle with
    // the effects FillPool left.
    for (auto _ : state) {
        app::CollectFrame(sim.Engine(), viewport, frame);
        benchmark::DoNotOptimize(frame.ui.data());
    }
    int live = 0;
    // Counted at the effects' own current time, so the counter tells how full the pool really was
    // during the measurement.
    game::VisualEffects::Pool().ForEachLive(game::VisualEffects::Now(), [&](const game::Effect&, float) { ++live; });
    state.counters["effects"] = live;
    state.counters["uiVertices"] = static_cast<double>(frame.ui.size());
}
BENCHMARK(BM_CollectBattleFrameWithFullEffects)->Unit(benchmark::kMicrosecond);

// The effects alone: the screen-space pass over a full pool.
void BM_AppendScreenEffects(benchmark::State& state) {
    engine::Log::SetEcho(false);
    const int level = benchsupport::LargestLayoutLevel();
    tools::BattleSimulator sim(tools::BattleSetup{.level = level, .squad = benchsupport::FullBoard(level)});
    benchsupport::StartBattle(sim);
    sim.Step();
    FillPool(sim.Engine());
    const engine::Camera* camera = sim.Engine().MainCamera();
    // AppendScreenEffects takes the camera by reference, so a missing one has to end the benchmark
    // before the timed loop.
    if (!camera) {
        state.SkipWithError("no camera");
        return;
    }
    render::RenderFrame frame;
    for (auto _ : state) {
        // Emptied on each pass because the effects are appended; otherwise vertices would pile up
        // over the iterations, and uiVertices would grow with their number instead of giving one
        // pass's count.
        frame.ui.clear();
        app::AppendScreenEffects(*camera, frame);
        benchmark::DoNotOptimize(frame.ui.data());
    }
    state.counters["uiVertices"] = static_cast<double>(frame.ui.size());
}
BENCHMARK(BM_AppendScreenEffects)->Unit(benchmark::kMicrosecond);

}  // namespace
