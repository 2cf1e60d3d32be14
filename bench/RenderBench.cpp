// Cost of drawing a full battle in the window: 15 player units (8 dragons,
// 7 archers) against the largest level layout (as the battle benchmarks),
// arrows in flight, health bars and the HUD, in a window of the size the
// arguments give (a phone's 1080 x 1920, and 1280 x 720). Each iteration is
// one window frame: a game step, collecting what to draw, drawing it, and
// waiting for the GPU (glFinish), so a software renderer's work is counted.
// Needs a display: run it under xvfb-run (LIBGL_ALWAYS_SOFTWARE=1 for Mesa's
// llvmpipe, LP_NUM_THREADS for its rasteriser threads).
//
// Counters: mainThreadMs, the calling thread's own CPU time a frame
// (CLOCK_THREAD_CPUTIME_ID: the game step, collecting, drawing and the part
// of Mesa's work done on the calling thread: vertex shading, triangle set-up
// and binning; llvmpipe rasterises on its own threads); allThreadsMs, the
// whole process's CPU time a frame (what the rasteriser's threads add shows
// even when a shared machine stretches the wall time); allocsPerFrame, the
// heap allocations a frame's collecting and drawing make on that thread.
#include <benchmark/benchmark.h>

#include <ctime>
#include <cstdlib>
#include <memory>

#include "app/SceneCollector.h"
#include "app/WindowSession.h"
#include "bench/FullBattle.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "render/Gl.h"
#include "render/GlWindow.h"
#include "tests/support/AllocationCount.h"
#include "tools/BattleSimulator.h"

namespace {

std::unique_ptr<tools::BattleSimulator> StartedBattle() {
    const int level = benchsupport::LargestLayoutLevel();
    // The battle a player sees: started from FIGHT (the fighting panel up,
    // the board's menu gone) with the ad networks live, so the banner is on
    // screen.
    auto sim = std::make_unique<tools::BattleSimulator>(tools::BattleSetup{
        .level = level, .squad = benchsupport::FullBoard(level), .adsLive = true, .throughFightButton = true});
    benchsupport::StartBattle(*sim);
    // A few frames are measured per battle: start them with arrows in the air.
    const double until = sim->Engine().TimeNow().time + 10.0;
    while (sim->ArrowsInFlight() < 3 && sim->Engine().TimeNow().time < until && !sim->Decided()) sim->Step();
    return sim;
}

double CpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Frames drawn before the counters start: the renderer's buffers and the
// collector's lists reach their steady sizes.
constexpr int kWarmUpFrames = 90;
// Frames measured a repetition, a fixed number: each repetition draws the
// same frames of the same battle (the first arrows fly in them), so two
// builds are compared on the same pictures however fast they draw.
constexpr int kMeasuredFrames = 60;

void BM_RenderBattleFrame(benchmark::State& state) {
    engine::Log::SetEcho(false);
    if (const std::string reason = render::DisplayUnavailableReason(); !reason.empty()) {
        state.SkipWithError(("needs a display (run under xvfb-run): " + reason).c_str());
        return;
    }
    auto sim = StartedBattle();
    app::WindowSessionOptions o;
    o.width = static_cast<int>(state.range(0));
    o.height = static_cast<int>(state.range(1));
    o.visible = false;
    auto window = std::make_unique<app::WindowSession>(sim->Engine(), o);
    std::string error;
    if (!window->Open(error)) {
        state.SkipWithError(("cannot open the window: " + error).c_str());
        return;
    }
    const std::string rendererName = window->Window().RendererName();
    auto warmUp = [&] {
        for (int i = 0; i < kWarmUpFrames && !sim->Decided(); ++i) {
            sim->Step();
            window->Render();
            glFinish();
        }
    };
    warmUp();
    double arrows = 0.0, mainThread = 0.0, process = 0.0, triangles = 0.0;
    std::int64_t frames = 0;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        if (sim->Decided() || sim->TimedOut()) {
            state.PauseTiming();
            window.reset();
            sim = StartedBattle();
            window = std::make_unique<app::WindowSession>(sim->Engine(), o);
            window->Open(error);
            warmUp();
            state.ResumeTiming();
        }
        const double cpuBefore = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        const double processBefore = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        sim->Step();
        const std::uint64_t allocationsBefore = testsupport::ThreadAllocations();
        window->Render();
        allocations += testsupport::ThreadAllocations() - allocationsBefore;
        glFinish();
        mainThread += CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - cpuBefore;
        process += CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processBefore;
        arrows += sim->ArrowsInFlight();
        triangles += static_cast<double>(window->LastTriangles());
        ++frames;
    }
    const double perFrame = frames > 0 ? 1.0 / static_cast<double>(frames) : 0.0;
    state.counters["arrowsInFlight"] = arrows * perFrame;
    state.counters["mainThreadMs"] = 1e3 * mainThread * perFrame;
    state.counters["allThreadsMs"] = 1e3 * process * perFrame;
    state.counters["allocsPerFrame"] = static_cast<double>(allocations) * perFrame;
    state.counters["drawCalls"] = window->LastDrawCalls();
    state.counters["triangles"] = triangles * perFrame;
    state.counters["level"] = benchsupport::LargestLayoutLevel();
    state.SetLabel(rendererName);
    // DRAGONBOW_BENCH_SHOT=FILE.png keeps a picture of the last frame, to see
    // what was measured.
    if (const char* shot = std::getenv("DRAGONBOW_BENCH_SHOT"); shot && *shot && window) {
        const std::string file = std::string(shot) + "-" + std::to_string(o.width) + "x" + std::to_string(o.height) + ".png";
        if (const std::string failed = window->Screenshot(file); !failed.empty()) state.SkipWithError(failed.c_str());
    }
}
BENCHMARK(BM_RenderBattleFrame)
    ->Args({1080, 1920})
    ->Args({1280, 720})
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Collecting alone (what the window draws, read from the game), no display needed.
void BM_CollectBattleFrame(benchmark::State& state) {
    engine::Log::SetEcho(false);
    auto sim = StartedBattle();
    const auto viewport = render::Viewport::Fit(1280, 720, 1080, 1920);
    render::RenderFrame frame;
    app::CollectFrame(sim->Engine(), viewport, frame);
    std::uint64_t allocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        const std::uint64_t before = testsupport::ThreadAllocations();
        app::CollectFrame(sim->Engine(), viewport, frame);
        allocations += testsupport::ThreadAllocations() - before;
        ++frames;
        benchmark::DoNotOptimize(frame.meshes.data());
    }
    state.counters["allocsPerFrame"] = frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    state.counters["meshes"] = static_cast<double>(frame.meshes.size());
    state.counters["worldVertices"] = static_cast<double>(frame.worldTriangles.size());
    state.counters["uiVertices"] = static_cast<double>(frame.ui.size());
}
BENCHMARK(BM_CollectBattleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
