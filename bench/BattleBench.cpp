// Cost of battles on the real game scene: one frame of a full battle (a
// board of 15 player units against the largest level layout, arrows in
// flight) and a whole battle simulated headless from boot to the outcome.
#include <benchmark/benchmark.h>

#include "bench/FullBattle.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "tools/BalanceModel.h"
#include "tools/BattleSimulator.h"

namespace {

using tools::BattleSetup;
using tools::BattleSimulator;
using tools::Squad;

using benchsupport::LargestLayoutLevel;
using benchsupport::FullBoard;
using benchsupport::StartBattle;

void BM_BattleFrame(benchmark::State& state) {
    engine::Log::SetEcho(false);
    const int level = LargestLayoutLevel();
    // range(0) = 1: with the ads manager and the events tracker alive and
    // both ad networks started (banner on screen, per-frame pacing work).
    const BattleSetup setup{.level = level, .squad = FullBoard(level), .adsLive = state.range(0) == 1};
    auto sim = std::make_unique<BattleSimulator>(setup);
    StartBattle(*sim);
    double arrows = 0.0;
    std::int64_t frames = 0, samples = 0;
    for (auto _ : state) {
        if (sim->Decided() || sim->TimedOut()) {
            state.PauseTiming();
            sim.reset();
            sim = std::make_unique<BattleSimulator>(setup);
            StartBattle(*sim);
            state.ResumeTiming();
        }
        sim->Step();
        if (++frames % 32 == 0) {
            state.PauseTiming();
            arrows += sim->ArrowsInFlight();
            ++samples;
            state.ResumeTiming();
        }
    }
    state.counters["level"] = level;
    state.counters["arrowsInFlight"] = samples > 0 ? arrows / static_cast<double>(samples) : 0.0;
}
BENCHMARK(BM_BattleFrame)->Arg(0)->Arg(1)->ArgName("adsLive")->Unit(benchmark::kMicrosecond);

void BM_WholeBattle(benchmark::State& state) {
    engine::Log::SetEcho(false);
    const int level = LargestLayoutLevel();
    const BattleSetup setup{.level = level, .squad = tools::BalanceModel().PlanFor(level).reasonable};
    double gameSeconds = 0.0;
    for (auto _ : state) {
        const tools::BattleResult r = BattleSimulator::Run(setup);
        gameSeconds = r.battleSeconds;
        benchmark::DoNotOptimize(r.won);
    }
    state.counters["level"] = level;
    state.counters["battleSeconds"] = gameSeconds;
}
BENCHMARK(BM_WholeBattle)->Unit(benchmark::kMillisecond);

}  // namespace
