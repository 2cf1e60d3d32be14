// Cold start: a fresh engine on a fresh data folder (preferences on disk, as
// a real run), the game registered, scene 0 built and its first frame run,
// headless. The process's own start (loading the binary) is not in this
// figure; the README gives a timed run of the whole process too.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "content/GameRegistration.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace {

void BM_ColdStartToFirstFrame(benchmark::State& state) {
    engine::Log::SetEcho(false);
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("dragonbow-coldstart-" + std::to_string(::getpid()));
    std::int64_t run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::filesystem::path data = root / std::to_string(run++);
        std::filesystem::remove_all(data);
        state.ResumeTiming();
        auto eng = std::make_unique<engine::Engine>(engine::EngineOptions{.seed = 1, .dataDir = data});
        content::RegisterGame(*eng);
        eng->Boot();
        eng->Step();
        benchmark::DoNotOptimize(eng->ActiveScene());
        state.PauseTiming();
        if (!eng->ActiveScene() || eng->ActiveScene()->BuildIndex() != 0) state.SkipWithError("scene 0 is not up");
        eng->Shutdown();
        eng.reset();
        std::filesystem::remove_all(data);
        state.ResumeTiming();
    }
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_ColdStartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
