// The browser page's step figure, natively, for a like-for-like comparison
// with `window.dragonbow.stepMilliseconds` (web/tests/bench.mjs): the whole
// game booted headless as the page runs it (menus, ads, analytics, the
// silent mixer), level 60 with the page benchmark's board (15 player units
// against the level's 10), the fight tapped and 180 frames (3 s) run, then
// the next 600 fixed frames timed (no snapshot in between, as in the page,
// where one makes the frames after it slower). Each iteration is one such battle from a
// fresh data folder; the figure is the mean time of one of those frames.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/ScenarioRunner.h"
#include "app/ScenarioScript.h"
#include "content/GameRegistration.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/PreferencesStore.h"

namespace {

// The page benchmark's saved game (web/tests/bench.mjs: kLevel60).
nlohmann::ordered_json Level60Save() {
    return {{"Level", 60},           {"userDiamonds", 3},         {"dinoLevel", 8},
            {"archerLevel", 6},      {"environmentNumber", 0},    {"rareUnlockLevel", 0},
            {"failedTimes", 0},      {"rareDragonFreeOnce", true}, {"rareArcherFreeOnce", true},
            {"rateUsPanelTutorial", true}, {"randomBool", false}, {"userCoins", 100},
            {"playerDragonLevels", std::vector<int>(8, 8)},       {"playerArcherLevels", std::vector<int>(7, 6)}};
}

constexpr int kTimedFrames = 600;

struct Game {
    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<app::ScenarioRunner> runner;
    explicit Game(const std::filesystem::path& data) {
        eng = std::make_unique<engine::Engine>(engine::EngineOptions{.seed = 1, .dataDir = data});
        content::RegisterGame(*eng);
        runner = std::make_unique<app::ScenarioRunner>(*eng);
        runner->EnsureBooted();
    }
    // Empty when the script ran; else why not.
    std::string Run(const std::string& text) {
        const app::RunOutcome outcome = runner->Run(app::ParseScript(text, "page-battle"));
        return outcome.status == 0 ? "" : outcome.message;
    }
    ~Game() {
        runner.reset();
        eng->Shutdown();
    }
};

void BM_PageBattleStepLevel60(benchmark::State& state) {
    engine::Log::SetEcho(false);
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("dragonbow-page-battle-" + std::to_string(::getpid()));
    for (auto _ : state) {
        std::filesystem::remove_all(data);
        {
            // The save goes in as the page puts it in: a line, a flush, a new start.
            Game first(data);
            if (const std::string why = first.Run("prefs.string GameData " + nlohmann::json(Level60Save().dump()).dump());
                !why.empty()) {
                state.SkipWithError(why.c_str());
                break;
            }
            first.eng->Prefs().Save();
        }
        Game game(data);
        const std::string why = game.Run(
            "ads.viewer watch 1\n"
            "until /objects/LevelManager/loadLevel == 60 30\n"
            "until /ads/onScreen/fullscreen == null 30\n"
            "tap fightBtn\n"
            "frames 180\n");
        if (!why.empty()) {
            state.SkipWithError(why.c_str());
            break;
        }
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kTimedFrames; ++i) game.eng->Step();
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(spent.count() / kTimedFrames);
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_PageBattleStepLevel60)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(5);

}  // namespace
