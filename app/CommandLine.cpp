#include "app/CommandLine.h"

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
    cli.add_option("--fps", options.fps, "frames per second of the headless clock")->check(CLI::Range(1, 1000));
    auto* secondsOpt =
        cli.add_option("--seconds", seconds, "run this many seconds of game time, then quit")->check(CLI::Range(0.0, 1e6));
    cli.add_option("--script", script, "scenario script to run")->check(CLI::ExistingFile);
    cli.add_option("--dump", dump, "write the snapshot to this file when the run ends");
    cli.add_flag("--demo", options.demo, "the short headless demo");
    cli.add_flag("--open-urls", options.openUrls, "open web pages (the store page) in the desktop browser");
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
    result.options = options;
    return result;
}

}  // namespace app
