// Cost of drawing a full battle in the window: 15 player units (8 dragons,
// 7 archers) against level 60's layout, arrows in flight, health bars and
// the HUD, at 1280 x 720. Each iteration is one window frame: a game step,
// collecting what to draw, drawing it, and waiting for the GPU (glFinish),
// so a software renderer's work is counted. Needs a display: run it under
// xvfb-run (LIBGL_ALWAYS_SOFTWARE=1 for Mesa's llvmpipe).
#include <benchmark/benchmark.h>

#include <memory>

#include "app/WindowSession.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "render/Gl.h"
#include "render/GlWindow.h"
#include "tools/BattleSimulator.h"

namespace {

constexpr int kLevel = 60;

tools::BattleSetup FullBattle() {
    return {.level = kLevel, .squad = tools::Squad{std::vector<std::int32_t>(8, 6), std::vector<std::int32_t>(7, 5)}};
}

std::unique_ptr<tools::BattleSimulator> StartedBattle() {
    auto sim = std::make_unique<tools::BattleSimulator>(FullBattle());
    sim->Prepare();
    sim->Start();
    // The dragons have met and the first volleys are in the air.
    const double until = sim->Engine().TimeNow().time + 3.0;
    while (sim->Engine().TimeNow().time < until && !sim->Decided()) sim->Step();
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
    state.counters["units"] = 15 + 13;
    state.SetLabel(rendererName);
}
BENCHMARK(BM_RenderBattleFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
