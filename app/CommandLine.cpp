#include "app/CommandLine.h"

#include <cstdio>

#include <CLI/CLI.hpp>

namespace app {

CommandLineResult ParseCommandLine(int argc, const char* const* argv) {
    AppOptions options;
    CLI::App cli{"dragonbow: merge archers and dragons, then battle.", "dragonbow"};
    std::string dataDir, script, dump;
    std::uint64_t seed = 0;
    double seconds = 0;
    cli.add_flag("--headless", options.headless, "run without a window (the default where there is no display)");
    cli.add_option("--data-dir", dataDir, "persistent data folder (default $XDG_DATA_HOME/dragonbow)");
    auto* seedOpt = cli.add_option("--seed", seed, "seed of the shared random generator (default: from the clock)");
    auto* fpsOpt = cli.add_option("--fps", options.fps, "frames per second of the clock (in a window also the frame cap)")
                       ->check(CLI::Range(1, 1000));
    auto* secondsOpt =
        cli.add_option("--seconds", seconds, "run this many seconds of game time, then quit")->check(CLI::Range(0.0, 1e6));
    cli.add_option("--script", script, "scenario script to run")->check(CLI::ExistingFile);
    cli.add_option("--dump", dump, "write the snapshot to this file when the run ends");
    cli.add_flag("--demo", options.demo, "the short demo");
    std::string windowSize, screenshot;
    auto* windowOpt = cli.add_option("--window", windowSize, "open a window of this size, WxH (default 540x960)")
                          ->check([](const std::string& v) {
                              int w = 0, h = 0;
                              char rest = 0;
                              return std::sscanf(v.c_str(), "%dx%d%c", &w, &h, &rest) == 2 && w >= 64 && h >= 64 &&
                                             w <= 8192 && h <= 8192
                                         ? std::string()
                                         : std::string("expected WxH, each 64..8192 (e.g. 540x960)");
                          });
    cli.add_option("--screenshot", screenshot, "write a PNG of the window to this file when the run ends");
    windowOpt->excludes(cli.get_option("--headless"));
    cli.footer("dragonbow events --help: the analytics events kept on this device.");

    CommandLineResult result;
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        result.output = cli.help();
        result.status = kExitOk;
        return result;
    } catch (const CLI::ParseError& e) {
        result.output = std::string("dragonbow: ") + e.what() + "\nRun with --help for the options.";
        result.status = kExitBadInput;
        return result;
    }
    options.dataDir = dataDir;
    options.script = script;
    options.dump = dump;
    if (*seedOpt) options.seed = seed;
    if (*secondsOpt) options.seconds = seconds;
    options.fpsGiven = fpsOpt->count() > 0;
    if (*windowOpt) {
        options.window = true;
        std::sscanf(windowSize.c_str(), "%dx%d", &options.windowWidth, &options.windowHeight);
    }
    options.screenshot = screenshot;
    result.options = options;
    return result;
}

}  // namespace app
