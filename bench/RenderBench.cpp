// Cost of drawing a full battle in the window: 15 player units (8 dragons,
// 7 archers) against the largest level layout (as the battle benchmarks),
// arrows in flight, health bars and the HUD, at 1280 x 720. Each iteration is one window frame: a game step,
// collecting what to draw, drawing it, and waiting for the GPU (glFinish),
// so a software renderer's work is counted. Needs a display: run it under
// xvfb-run (LIBGL_ALWAYS_SOFTWARE=1 for Mesa's llvmpipe).
#include <benchmark/benchmark.h>

#include <memory>

#include "app/SceneCollector.h"
#include "app/WindowSession.h"
#include "bench/FullBattle.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "render/Gl.h"
#include "render/GlWindow.h"
#include "tools/BattleSimulator.h"

namespace {

std::unique_ptr<tools::BattleSimulator> StartedBattle() {
    const int level = benchsupport::LargestLayoutLevel();
    auto sim = std::make_unique<tools::BattleSimulator>(
        tools::BattleSetup{.level = level, .squad = benchsupport::FullBoard(level)});
    benchsupport::StartBattle(*sim);
    // A few frames are measured per battle: start them with arrows in the air.
    const double until = sim->Engine().TimeNow().time + 10.0;
    while (sim->ArrowsInFlight() < 3 && sim->Engine().TimeNow().time < until && !sim->Decided()) sim->Step();
    return sim;
}

void BM_RenderBattleFrame(benchmark::State& state) {
    engine::Log::SetEcho(false);
    if (const std::string reason = render::DisplayUnavailableReason(); !reason.empty()) {
        state.SkipWithError(("needs a display (run under xvfb-run): " + reason).c_str());
        return;
    }
    auto sim = StartedBattle();
    app::WindowSessionOptions o;
    o.width = 1280;
    o.height = 720;
    o.visible = false;
    auto window = std::make_unique<app::WindowSession>(sim->Engine(), o);
    std::string error;
    if (!window->Open(error)) {
        state.SkipWithError(("cannot open the window: " + error).c_str());
        return;
    }
    const std::string rendererName = window->Window().RendererName();
    double arrows = 0.0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        if (sim->Decided() || sim->TimedOut()) {
            state.PauseTiming();
            window.reset();
            sim = StartedBattle();
            window = std::make_unique<app::WindowSession>(sim->Engine(), o);
            window->Open(error);
            state.ResumeTiming();
        }
        sim->Step();
        window->Render();
        glFinish();
        arrows += sim->ArrowsInFlight();
        ++frames;
    }
    state.counters["arrowsInFlight"] = frames > 0 ? arrows / static_cast<double>(frames) : 0.0;
    state.counters["level"] = benchsupport::LargestLayoutLevel();
    state.SetLabel(rendererName);
}
BENCHMARK(BM_RenderBattleFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// Collecting alone (what the window draws, read from the game), no display needed.
void BM_CollectBattleFrame(benchmark::State& state) {
    engine::Log::SetEcho(false);
    auto sim = StartedBattle();
    const auto viewport = render::Viewport::Fit(1280, 720, 1080, 1920);
    render::RenderFrame frame;
    for (auto _ : state) {
        app::CollectFrame(sim->Engine(), viewport, frame);
        benchmark::DoNotOptimize(frame.meshes.data());
    }
    state.counters["meshes"] = static_cast<double>(frame.meshes.size());
    state.counters["worldVertices"] = static_cast<double>(frame.worldTriangles.size());
    state.counters["uiVertices"] = static_cast<double>(frame.ui.size());
}
BENCHMARK(BM_CollectBattleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
