// Cost of battles on the real game scene: one frame of a full battle (a
// board of 15 player units against the largest level layout, arrows in
// flight), a whole battle and a whole level simulated headless from boot,
// an idle board frame, and a full board against generated crowds (frame and
// contact pass) to show how the cost grows with the number of colliders.
#include <benchmark/benchmark.h>

#include "bench/FullBattle.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/level/LevelManager.h"
#include "tools/BalanceModel.h"
#include "tools/BattleSimulator.h"

namespace {

using tools::BattleSetup;
using tools::BattleSimulator;
using tools::Squad;

using benchsupport::LargestLayoutLevel;
using benchsupport::FullBoard;
using benchsupport::StartBattle;

bool Over(const BattleSimulator& sim) { return sim.Decided() || sim.TimedOut(); }

// A fresh battle, warmed up, in place of one that has ended (one engine at a time).
void Restart(std::unique_ptr<BattleSimulator>& sim, const BattleSetup& setup) {
    sim.reset();
    sim = std::make_unique<BattleSimulator>(setup);
    StartBattle(*sim);
}

// One timed frame; an ended battle is first replaced, untimed.
void TimedFrame(benchmark::State& state, std::unique_ptr<BattleSimulator>& sim, const BattleSetup& setup) {
    if (Over(*sim)) {
        state.PauseTiming();
        Restart(sim, setup);
        state.ResumeTiming();
    }
    sim->Step();
}

// The level the speed goals are set for.
constexpr int kGoalLevel = 60;

// Frames of a full board against `level`'s layout, 3 s into the fight.
void BattleFrames(benchmark::State& state, int level, bool adsLive) {
    engine::Log::SetEcho(false);
    // adsLive: with the ads manager and the events tracker alive and both ad
    // networks started (banner on screen, per-frame pacing work).
    const BattleSetup setup{.level = level, .squad = FullBoard(level), .adsLive = adsLive};
    auto sim = std::make_unique<BattleSimulator>(setup);
    StartBattle(*sim);
    double arrows = 0.0;
    std::int64_t frames = 0, samples = 0;
    for (auto _ : state) {
        TimedFrame(state, sim, setup);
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

void BM_BattleFrame(benchmark::State& state) { BattleFrames(state, LargestLayoutLevel(), state.range(0) == 1); }
BENCHMARK(BM_BattleFrame)->Arg(0)->Arg(1)->ArgName("adsLive")->Unit(benchmark::kMicrosecond);

void BM_BattleFrameLevel60(benchmark::State& state) { BattleFrames(state, kGoalLevel, false); }
BENCHMARK(BM_BattleFrameLevel60)->Unit(benchmark::kMicrosecond);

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

namespace {

// Whole levels of `setup`, from boot to the result (the win or loss screen
// 2 s after the decision), every frame at 60 fps. `realTime` is how many
// seconds of the player's clock one second of this machine simulates.
void WholeLevels(benchmark::State& state, const BattleSetup& setup) {
    engine::Log::SetEcho(false);
    double simulated = 0.0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        BattleSimulator sim(setup);
        if (!sim.Prepare()) state.SkipWithError("the level did not come up");
        sim.Start();
        sim.RunToEnd();
        sim.Engine().StepSeconds(game::LevelManager::kEndDelay + 0.05);
        simulated += sim.Engine().TimeNow().unscaledTime;
        frames += sim.Engine().TimeNow().frameCount;
    }
    state.counters["level"] = setup.level;
    state.counters["framesPerLevel"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["realTime"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}

// A whole level 60 on the real game scene: boot straight into it (no
// splash), the set-up, the battle and the celebration.
void BM_WholeLevel(benchmark::State& state) {
    WholeLevels(state, BattleSetup{.level = kGoalLevel, .squad = tools::BalanceModel().PlanFor(kGoalLevel).reasonable});
}
BENCHMARK(BM_WholeLevel)->Unit(benchmark::kMillisecond);

// The same level as a player's first level of a run: through scene 0's
// splash (ads live, so the app-open ad ends it at about 1.5 s) to the result.
void BM_WholeLevelThroughSplash(benchmark::State& state) {
    WholeLevels(state, BattleSetup{.level = kGoalLevel,
                                   .squad = tools::BalanceModel().PlanFor(kGoalLevel).reasonable,
                                   .adsLive = true,
                                   .throughSplash = true});
}
BENCHMARK(BM_WholeLevelThroughSplash)->Unit(benchmark::kMillisecond);

// A frame of the board between battles: the squad of level 60 on
// its slots, the enemy layout waiting, nothing touched.
void BM_IdleBoardFrame(benchmark::State& state) {
    engine::Log::SetEcho(false);
    const int level = kGoalLevel;
    BattleSimulator sim(BattleSetup{.level = level, .squad = tools::BalanceModel().PlanFor(level).reasonable});
    sim.Prepare();
    sim.Engine().StepSeconds(1.0);
    for (auto _ : state) sim.Step();
    state.counters["level"] = level;
}
BENCHMARK(BM_IdleBoardFrame)->Unit(benchmark::kMicrosecond);

// A generated layout of `count` enemies, dragons and archers in turn, of
// level 60's unit levels, so that a full board meets a crowd.
std::string CrowdLayout(int count) {
    std::string line;
    for (int i = 0; i < count; ++i) line += i % 2 == 0 ? "D6 " : "A5 ";
    return line;
}

BattleSetup CrowdSetup(int enemies) {
    const int level = kGoalLevel;
    return BattleSetup{.level = level, .squad = FullBoard(level), .layout = CrowdLayout(enemies)};
}

void CrowdCounters(benchmark::State& state, BattleSimulator& sim) {
    state.counters["enemies"] = static_cast<double>(state.range(0));
    state.counters["colliders"] = sim.Engine().Physics().ColliderCount();
    state.counters["contacts"] = sim.Engine().Physics().ContactCount();
}

// A frame of a full board against a crowd, 3 s into the fight.
void BM_CrowdBattleFrame(benchmark::State& state) {
    engine::Log::SetEcho(false);
    const BattleSetup setup = CrowdSetup(static_cast<int>(state.range(0)));
    auto sim = std::make_unique<BattleSimulator>(setup);
    StartBattle(*sim);
    for (auto _ : state) {
        TimedFrame(state, sim, setup);
    }
    CrowdCounters(state, *sim);
}
// A fixed number of frames: every run (and every build compared) measures the same stretch of the same battles.
BENCHMARK(BM_CrowdBattleFrame)->Arg(30)->Arg(100)->Arg(300)->Iterations(600)->Unit(benchmark::kMicrosecond);

// The contact pass alone in the same battle: the battle runs its frames
// untimed; one more contact pass on each frame's placements is timed.
void BM_CrowdContactPass(benchmark::State& state) {
    engine::Log::SetEcho(false);
    const BattleSetup setup = CrowdSetup(static_cast<int>(state.range(0)));
    auto sim = std::make_unique<BattleSimulator>(setup);
    StartBattle(*sim);
    for (auto _ : state) {
        state.PauseTiming();
        if (Over(*sim)) Restart(sim, setup);
        sim->Step();
        state.ResumeTiming();
        sim->Engine().Physics().Step(sim->Engine().TimeNow().fixedDeltaTime);
    }
    CrowdCounters(state, *sim);
}
BENCHMARK(BM_CrowdContactPass)->Arg(30)->Arg(100)->Arg(300)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace
