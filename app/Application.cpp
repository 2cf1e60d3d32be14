// The dragonbow executable.
//
// Whatever happens during a run (a bad script, a failed expectation, an
// unexpected error, Ctrl-C or SIGTERM) ends the same way: the --dump is
// written, the message printed, the engine shut down (which flushes the
// preferences store), and the process exits with 0, 1, 2, or 128 + the
// signal. A data folder that could not be used, or a store that could not be
// flushed, is said once at the end: "progress was not saved".
#include "app/Application.h"

#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <iostream>

#include "app/AutoPlayReportPage.h"
#include "app/AutoPlaySession.h"
#include "app/CommandLine.h"
#include "app/Demo.h"
#include "app/EventsCommand.h"
#include "app/ReportCommand.h"
#include "app/InterruptSignal.h"
#include "app/ScenarioRunner.h"
#include "app/ScenarioScript.h"
#include "app/Snapshot.h"
#include "app/Tour.h"
#include "app/WindowSession.h"
#include "content/GameRegistration.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "content/GameRegistration.h"
#include "platform/UrlOpener.h"
#include "engine/storage/PreferencesStore.h"
#include "pages/ChartLibrary.h"
#include "render/GlWindow.h"

namespace app {
namespace {
using Clock = std::chrono::steady_clock;

bool WriteSnapshot(ScenarioRunner& runner, const std::filesystem::path& file) {
    try {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        if (!out) {
            std::fprintf(stderr, "dragonbow: cannot write the snapshot to %s\n", file.string().c_str());
            return false;
        }
        out << runner.Snapshot().dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
        return static_cast<bool>(out);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "dragonbow: cannot write the snapshot to %s: %s\n", file.string().c_str(), e.what());
        return false;
    }
}

void RunGameSeconds(engine::Engine& eng, ScenarioRunner& runner, double seconds, const std::function<void()>& step) {
    runner.EnsureBooted();
    const double start = eng.TimeNow().time;
    const double realStart = eng.TimeNow().unscaledTime;
    // Game time can stand still (time scale 0); real time bounds the run so it never hangs.
    const double realLimit = seconds * 10.0 + 10.0;
    while (eng.TimeNow().time - start < seconds - 1e-9) {
        if (const int signal = InterruptSignal::Pending()) throw RunInterrupted{signal};
        if (eng.TimeNow().unscaledTime - realStart > realLimit) {
            engine::Log::Warning("game time stood still; ending the run after " + std::to_string(realLimit) +
                                 " s of real time");
            break;
        }
        step();
    }
}

double WallSeconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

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

// A private folder under the system's temporary folder, removed with its contents at the end.
class TemporaryDataFolder {
public:
    TemporaryDataFolder() {
        std::error_code ec;
        std::string pattern = (std::filesystem::temp_directory_path(ec) / "dragonbow-demo-XXXXXX").string();
        if (ec) pattern = "/tmp/dragonbow-demo-XXXXXX";
        if (::mkdtemp(pattern.data())) path = pattern;
    }
    ~TemporaryDataFolder() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    TemporaryDataFolder(const TemporaryDataFolder&) = delete;
    TemporaryDataFolder& operator=(const TemporaryDataFolder&) = delete;
    std::filesystem::path path;  // empty: could not be made
};

// Whether this run gets a window: asked for (--window), or a display is
// there and --headless was not given. A window that was asked for and
// cannot be opened ends the run (status 2); one that was only possible
// falls back to headless, saying why.
std::unique_ptr<WindowSession> OpenWindow(engine::Engine& eng, const AppOptions& options, bool interactive,
                                          std::string& failure) {
    if (options.headless) return nullptr;
    if (!options.window && !render::DisplayUnavailableReason().empty()) return nullptr;
    WindowSessionOptions wo;
    wo.width = options.windowWidth;
    wo.height = options.windowHeight;
    wo.fpsCap = options.fpsGiven ? options.fps : 0;
    // The tour's pictures need no real-time pacing: its clock is virtual.
    wo.paced = options.tour.empty();
    if (!options.tour.empty()) wo.drawEvery = 4;
    wo.interactive = interactive;
    auto session = std::make_unique<WindowSession>(eng, wo);
    std::string error;
    if (session->Open(error)) return session;
    if (options.window) failure = "cannot open the window: " + error;
    else std::fprintf(stderr, "dragonbow: no window (%s); running headless\n", error.c_str());
    return nullptr;
}

// The tour of every screen into its folder (made if missing); its window
// turns landscape at the end: the portrait window's sides swapped.
RunOutcome RunTour(ScenarioRunner& runner, const AppOptions& options) {
    std::error_code ec;
    std::filesystem::create_directories(options.tour, ec);
    if (ec || !std::filesystem::is_directory(options.tour, ec))
        throw ScriptError("--tour", 0, "cannot make the folder '" + options.tour.string() + "'");
    return runner.Run(ParseScript(TourScript(options.tour, options.windowHeight, options.windowWidth), "tour"));
}

int Play(const AppOptions& options, bool demo, Clock::time_point wallStart) {
    // A soak's page is checked for before the soak, not after hours of it.
    std::optional<pages::ChartLibrary> chartLibrary;
    if (!options.autoplayReport.empty()) {
        std::string error;
        chartLibrary = pages::ChartLibrary::Find(error);
        if (!chartLibrary) {
            std::fprintf(stderr, "dragonbow: --report: %s\n", error.c_str());
            return kExitRunFailed;
        }
        std::error_code ec;
        const auto folder = std::filesystem::absolute(options.autoplayReport, ec).parent_path();
        if (ec || !std::filesystem::is_directory(folder, ec)) {
            std::fprintf(stderr, "dragonbow: --report: no folder %s to write %s in\n", folder.string().c_str(),
                         options.autoplayReport.string().c_str());
            return kExitBadInput;
        }
    }
    engine::EngineOptions eo;
    eo.fps = options.fps;
    eo.seed = options.seed ? *options.seed
                           : static_cast<std::uint64_t>(Clock::now().time_since_epoch().count());
    eo.dataDir = options.dataDir;
    // Without a script, a fixed span or the demo, a window plays the game by hand.
    const bool interactive =
        options.script.empty() && !options.seconds && !options.demo && options.autoplay == 0 && options.tour.empty();
    if (options.headless && !options.screenshot.empty()) {
        std::fprintf(stderr, "dragonbow: --screenshot needs a window, and this run is headless (--headless)\n");
        return kExitBadInput;
    }
    // Whether a window will be tried (see OpenWindow); the engine knows it from the start.
    eo.headless = options.headless || (!options.window && !render::DisplayUnavailableReason().empty());
    engine::Log::Clear();
    engine::Engine eng(eo);
    eng.Device().screenWidth = options.screenWidth;
    eng.Device().screenHeight = options.screenHeight;
    std::string windowFailure;
    std::unique_ptr<WindowSession> window = OpenWindow(eng, options, interactive, windowFailure);
    if (!windowFailure.empty()) {
        std::fprintf(stderr, "dragonbow: %s\n", windowFailure.c_str());
        eng.Shutdown();
        return kExitBadInput;
    }
    if (!window && !options.screenshot.empty()) {
        std::fprintf(stderr, "dragonbow: --screenshot needs a window, and this run is headless (%s)\n",
                     render::DisplayUnavailableReason().empty() ? "no window could be opened"
                                                                : render::DisplayUnavailableReason().c_str());
        eng.Shutdown();
        return kExitBadInput;
    }
    // Sound goes to a device only in a window run; headless runs mix silently.
    if (!eo.headless) engine::Audio::OpenDevice();
    content::GameOptions gameOptions;
    gameOptions.adTesting = options.adTesting;
    content::RegisterGame(eng, gameOptions);
    platform::UrlOpener::SetOpenInBrowser(options.openUrls);
    ScenarioRunner runner(eng);
    std::function<void()> step = [&eng] { eng.Step(); };
    if (window) step = [&window] { window->Frame(); };
    runner.SetFrameStep(step);

    RunOutcome outcome;
    std::string demoResult;
    std::optional<AutoPlaySession> autoplay;
    AutoPlayReportPage autoplayPage;
    try {
        if (options.autoplay > 0) {
            const std::filesystem::path stuckDump = options.dump.empty() ? "dragonbow-autoplay-stuck.json" : options.dump;
            // An unattended run reads its log only through a stuck level's
            // snapshot; the rest went to stderr already, so the sink keeps
            // no more than that snapshot shows instead of filling for hours.
            engine::Log::SetKeptLines(kSnapshotLogLines);
            autoplay.emplace(eng, runner, stdout, stuckDump);
            if (chartLibrary) autoplay->SetLevelRecorder([&autoplayPage](const LevelRecord& r) { autoplayPage.Add(r); });
            outcome = autoplay->Play(options.autoplay, eo.seed);
        } else if (!options.script.empty()) {
            outcome = runner.Run(LoadScript(options.script));
        } else if (!options.tour.empty()) {
            outcome = RunTour(runner, options);
        } else if (demo) {
            Demo play(runner, stdout);
            outcome = play.Play();
            demoResult = play.Result();
        }
        if (outcome.status == kExitOk && !outcome.quit && options.seconds)
            RunGameSeconds(eng, runner, *options.seconds, step);
        if (window && interactive) {
            runner.EnsureBooted();
            window->RunInteractive();
        }
    } catch (const ScriptError& e) {
        outcome.status = kExitBadInput;
        outcome.message = e.what();
    } catch (const RunInterrupted& i) {
        outcome.status = kExitSignalBase + i.signal;
        outcome.message = std::string("interrupted by ") + InterruptSignal::Name(i.signal);
    } catch (const WindowClosed&) {
        outcome.message = "the window was closed; the run ends here";
    } catch (const std::exception& e) {
        outcome.status = kExitRunFailed;
        outcome.message = std::string("the run failed: ") + e.what();
    }
    if (window && !options.screenshot.empty()) {
        if (const std::string error = window->Screenshot(options.screenshot); !error.empty()) {
            std::fprintf(stderr, "dragonbow: --screenshot: %s\n", error.c_str());
            if (outcome.status == kExitOk) outcome.status = kExitBadInput;
        }
    }
    if (!options.dump.empty() && !WriteSnapshot(runner, options.dump) && outcome.status == kExitOk)
        outcome.status = kExitBadInput;
    if (!outcome.message.empty()) std::fprintf(stderr, "dragonbow: %s\n", outcome.message.c_str());
    if (autoplay) {
        const std::string summary = autoplay->Summary(WallSeconds(wallStart));
        std::printf("%s\n", summary.c_str());
        // Also after a stuck level or an interruption: the levels played so far.
        std::string error;
        if (chartLibrary && !autoplayPage.Page(summary).Write(options.autoplayReport, *chartLibrary, error)) {
            std::fprintf(stderr, "dragonbow: --report: %s\n", error.c_str());
            if (outcome.status == kExitOk) outcome.status = kExitRunFailed;
        }
    } else if (demo) {
        std::printf("dragonbow: demo %s%s%.2f s of game time, %.2f s wall time\n",
                    outcome.status == kExitOk ? "done: " : "stopped: ", demoResult.empty() ? "" : (demoResult + "; ").c_str(),
                    eng.TimeNow().time, WallSeconds(wallStart));
    } else if (!options.tour.empty()) {
        if (outcome.status == kExitOk)
            std::printf("dragonbow: tour: %zu screens written to %s, %.2f s of game time, %.2f s wall time\n",
                        TourScreens().size(), options.tour.string().c_str(), eng.TimeNow().time, WallSeconds(wallStart));
    } else if (!options.script.empty()) {
        if (outcome.status == kExitOk) {
            std::printf("dragonbow: passed: %d commands, %d expectations checked, %.2f s of game time, %.2f s wall time\n",
                        outcome.commandsRun, outcome.expectationsChecked, eng.TimeNow().time, WallSeconds(wallStart));
        }
    } else {
        std::printf("%s\n", Summary(eng, runner).c_str());
    }
    eng.Shutdown();
    engine::Audio::Close();
    const engine::PreferencesStore& prefs = eng.Prefs();
    if (!prefs.IsPersistent() && !prefs.File().empty()) {
        std::fprintf(stderr, "dragonbow: progress was not saved: '%s' could not be used (%s)\n",
                     prefs.File().string().c_str(), prefs.OpenError().c_str());
    } else if (!prefs.IsPersistent()) {
        std::fprintf(stderr, "dragonbow: progress was not saved: the data folder '%s' could not be used\n",
                     eng.DataFolder().string().c_str());
    } else if (prefs.HasUnsavedChanges()) {
        std::fprintf(stderr, "dragonbow: progress was not saved: writing '%s' failed\n", prefs.File().string().c_str());
    }
    std::fflush(stdout);
    return outcome.status;
}
}  // namespace

int RunApplication(const AppOptions& options) {
    const auto wallStart = Clock::now();
    InterruptSignal::Install();
    // With a display and no script, the window plays the game by hand instead of the demo.
    const bool windowWanted = !options.headless && (options.window || render::DisplayUnavailableReason().empty());
    const bool demo = options.script.empty() && options.autoplay == 0 && options.tour.empty() &&
                      (options.demo || (!options.seconds && !windowWanted));
    AppOptions effective = options;
    std::optional<TemporaryDataFolder> scratch;
    const bool tour = !options.tour.empty();
    if (tour) {
        // The tour plays in a window (or fails saying why), from a fresh
        // install, with a fixed seed unless one is given: the same pictures.
        effective.window = true;
        if (!effective.seed) effective.seed = 1;
    }
    if ((demo || options.autoplay > 0 || tour) && options.dataDir.empty()) {
        // The demo, the autoplayer and the tour must not play on (and grow) the player's own progress.
        const char* who = demo ? "the demo" : tour ? "the tour" : "the autoplayer";
        scratch.emplace();
        if (scratch->path.empty()) {
            std::fprintf(stderr, "dragonbow: cannot make a temporary data folder for %s; give --data-dir DIR\n", who);
            return kExitBadInput;
        }
        effective.dataDir = scratch->path;
        std::printf("dragonbow: %s plays on a fresh temporary data folder, removed afterwards; your saved "
                    "progress is left alone (give --data-dir DIR to play on a folder of your own)\n", who);
    }
    try {
        return Play(effective, demo, wallStart);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "dragonbow: the run failed: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "dragonbow: the run failed\n");
    }
    return kExitRunFailed;
}

int Main(int argc, const char* const* argv) {
    if (argc > 1 && std::string(argv[1]) == "events") return RunEventsCommand(argc - 1, argv + 1);
    if (argc > 1 && std::string(argv[1]) == "report") return RunReportCommand(argc - 1, argv + 1);
    CommandLineResult parsed = ParseCommandLine(argc, argv);
    if (!parsed.options) {
        std::FILE* out = parsed.status == kExitOk ? stdout : stderr;
        std::fprintf(out, "%s\n", parsed.output.c_str());
        return parsed.status;
    }
    return RunApplication(*parsed.options);
}

}  // namespace app
