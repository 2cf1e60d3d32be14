// Cost of battles on the real game scene: one frame of a full battle (a
// board of 15 player units against the largest level layout, arrows in
// flight) and a whole battle simulated headless from boot to the outcome.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "content/LevelLayouts.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "tools/BalanceModel.h"
#include "tools/BattleSimulator.h"

namespace {

using tools::BattleSetup;
using tools::BattleSimulator;
using tools::Squad;

// The level whose layout has the most units (the strongest of those).
int LargestLayoutLevel() {
    const auto& lines = content::LevelLayoutLines();
    const tools::BalanceModel model;
    int best = 1;
    std::size_t bestCount = 0;
    double bestStrength = 0.0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int level = static_cast<int>(i) + 1;
        const Squad enemy = model.Enemy(level);
        const double strength = model.Strength(enemy);
        if (enemy.Size() > bestCount || (enemy.Size() == bestCount && strength > bestStrength)) {
            best = level;
            bestCount = enemy.Size();
            bestStrength = strength;
        }
    }
    return best;
}

// A full board (8 dragons, 7 archers) about as strong as the player's squad
// at that level, so the battle runs long enough to measure.
Squad FullBoard(int level) {
    const tools::LevelPlan plan = tools::BalanceModel().PlanFor(level);
    const std::int32_t dragon = plan.reasonable.dragonLevels.empty() ? 1 : std::max(1, plan.reasonable.dragonLevels.front() - 2);
    const std::int32_t archer = plan.reasonable.archerLevels.empty() ? 1 : std::max(1, plan.reasonable.archerLevels.front() - 2);
    return Squad{std::vector<std::int32_t>(8, dragon), std::vector<std::int32_t>(7, archer)};
}

// Seconds of battle before frames are measured: the dragons have met and
// the archers have loosed their first volleys.
constexpr double kWarmUpSeconds = 3.0;

void StartBattle(BattleSimulator& sim) {
    sim.Prepare();
    sim.Start();
    const double until = sim.Engine().TimeNow().time + kWarmUpSeconds;
    while (sim.Engine().TimeNow().time < until && !sim.Decided()) sim.Step();
}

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
