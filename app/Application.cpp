#include "app/Application.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "app/CommandLine.h"
#include "app/EventsCommand.h"
#include "app/ScenarioRunner.h"
#include "app/ScenarioScript.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "content/GameRegistration.h"
#include "platform/UrlOpener.h"

namespace app {
namespace {
bool WriteSnapshot(ScenarioRunner& runner, const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        std::fprintf(stderr, "dragonbow: cannot write the snapshot to %s\n", file.string().c_str());
        return false;
    }
    out << runner.Snapshot().dump(2) << "\n";
    return static_cast<bool>(out);
}

void RunGameSeconds(engine::Engine& eng, ScenarioRunner& runner, double seconds) {
    runner.EnsureBooted();
    const double start = eng.TimeNow().time;
    const double realStart = eng.TimeNow().unscaledTime;
    // Game time can stand still (time scale 0); real time bounds the run so it never hangs.
    const double realLimit = seconds * 10.0 + 10.0;
    while (eng.TimeNow().time - start < seconds - 1e-9) {
        if (eng.TimeNow().unscaledTime - realStart > realLimit) {
            engine::Log::Warning("game time stood still; ending the run after " + std::to_string(realLimit) +
                                 " s of real time");
            break;
        }
        eng.Step();
    }
}

std::string Summary(engine::Engine& eng, ScenarioRunner& runner) {
    int warnings = 0, errors = 0;
    for (const auto& line : engine::Log::Lines(5000)) {
        warnings += line.level == engine::LogLevel::Warning;
        errors += line.level == engine::LogLevel::Error;
    }
    const engine::Scene* scene = eng.ActiveScene();
    // The level's state, when the game scene is up.
    std::string level;
    const auto snapshot = runner.Snapshot();
    if (snapshot.contains("objects") && snapshot["objects"].contains("LevelManager")) {
        const auto& lm = snapshot["objects"]["LevelManager"];
        const bool decided = lm.value("callOnce", false);
        level = ", level " + std::to_string(lm.value("loadLevel", 0)) + " " +
                (decided ? (lm.value("win", false) ? "won" : "lost")
                         : (lm.value("startBattle", false) ? "battle running" : "preparing"));
    }
    char text[320];
    std::snprintf(text, sizeof text, "dragonbow: %lld frames, %.2f s of game time, scene %s%s, %d warnings, %d errors",
                  static_cast<long long>(eng.TimeNow().frameCount), eng.TimeNow().time,
                  scene ? scene->Name().c_str() : "none", level.c_str(), warnings, errors);
    return text;
}
}  // namespace

const std::string& DemoScript() {
    static const std::string script = R"(# The short demo that ./run plays headless:
# the first-level purchases, then the battle; the banner shows once loaded,
# and the level's end brings an interstitial (the gap of 30 s from start-up
# is waited out first).
run 1
call GameManager AddNewDragon 0
call GameManager AddNewArcher 0
call GameManager AddNewDragon 0
until /objects/AdsManager/adsGapOver == true 40
call LevelManager Battle
until /objects/LevelManager/callOnce == true 60
until /ads/onScreen/fullscreen/format == "interstitial" 5
run 8
)";
    return script;
}

int RunApplication(const AppOptions& options) {
    engine::EngineOptions eo;
    eo.fps = options.fps;
    eo.seed = options.seed ? *options.seed
                           : static_cast<std::uint64_t>(
                                 std::chrono::steady_clock::now().time_since_epoch().count());
    eo.dataDir = options.dataDir;
    eo.headless = true;  // the window arrives with the renderer; until then every run is headless
    engine::Log::Clear();
    engine::Engine eng(eo);
    // Sound goes to a device only in a window run; headless runs mix silently.
    if (!eo.headless) engine::Audio::OpenDevice();
    content::RegisterGame(eng);
    platform::UrlOpener::SetOpenInBrowser(options.openUrls);
    ScenarioRunner runner(eng);

    RunOutcome outcome;
    try {
        Script script;
        bool haveScript = false;
        if (!options.script.empty()) {
            script = LoadScript(options.script);
            haveScript = true;
        } else if (options.demo || !options.seconds) {
            script = ParseScript(DemoScript(), "demo");
            haveScript = true;
        }
        if (haveScript) outcome = runner.Run(script);
        if (outcome.status == kExitOk && !outcome.quit && options.seconds) RunGameSeconds(eng, runner, *options.seconds);
    } catch (const ScriptError& e) {
        outcome.status = kExitBadInput;
        outcome.message = e.what();
    }
    if (!options.dump.empty() && !WriteSnapshot(runner, options.dump) && outcome.status == kExitOk)
        outcome.status = kExitBadInput;
    if (!outcome.message.empty()) std::fprintf(stderr, "dragonbow: %s\n", outcome.message.c_str());
    if (options.script.empty()) std::printf("%s\n", Summary(eng, runner).c_str());
    eng.Shutdown();
    engine::Audio::Close();
    return outcome.status;
}

int Main(int argc, const char* const* argv) {
    if (argc > 1 && std::string(argv[1]) == "events") return RunEventsCommand(argc - 1, argv + 1);
    CommandLineResult parsed = ParseCommandLine(argc, argv);
    if (!parsed.options) {
        std::FILE* out = parsed.status == kExitOk ? stdout : stderr;
        std::fprintf(out, "%s\n", parsed.output.c_str());
        return parsed.status;
    }
    return RunApplication(*parsed.options);
}

}  // namespace app
