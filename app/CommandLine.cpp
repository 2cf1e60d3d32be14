/*
 * Turns the program's arguments into either a filled set of run options or a ready answer: text to
 * print plus an exit status. CLI11 does the first pass, matching options, running the attached
 * checks and refusing excluded pairs. A second pass then converts the values kept as text and
 * tests rules that span several options. The first problem found ends the parse, so a result
 * carries one message at most.
 */
#include "app/CommandLine.h"

#include <cstdio>

#include <CLI/CLI.hpp>

#include <charconv>

#include "app/ScriptArguments.h"

namespace app {
namespace {
// Sets the text and status but leaves the result's options untouched, so a refused command line
// hands no half-read settings on.
CommandLineResult BadInput(const std::string& message) {
    CommandLineResult result;
    result.output = "dragonbow: " + message + "\nRun with --help for the options.";
    result.status = kExitBadInput;
    return result;
}

// Numbers are read as text and checked here, so that a negative seed or a
// NaN never slips through a conversion and every message says what is wrong.
std::optional<std::uint64_t> ParseSeed(const std::string& text) {
    // Digits alone pass, which shuts out signs, spaces and hexadecimal before the conversion.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // An all-digit text can still be too large: 18446744073709551616 is one past the 64-bit
    // maximum, and from_chars reports it through ec.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// "WxH" with each side from `least` to 8192.
bool ParseSize(const std::string& text, int least, int& width, int& height) {
    // The outputs are written on success alone; a refused text leaves the caller's width and
    // height as they were.
    int w = 0, h = 0;
    char rest = 0;
    // The extra %c catches trailing text: "540x960" converts two fields and passes, "540x960p"
    // converts three and fails. A negative side falls below `least`.
    if (std::sscanf(text.c_str(), "%dx%d%c", &w, &h, &rest) != 2 || w < least || h < least || w > 8192 || h > 8192)
        return false;
    width = w, height = h;
    return true;
}
}  // namespace

// The options write into local variables by reference, so these must live until the parse is over.
// Failures found by CLI11 come before the checks further down: with "--seed x --fps 0" the message
// is about --fps.
CommandLineResult ParseCommandLine(int argc, const char* const* argv) {
    AppOptions options;
    CLI::App cli{"dragonbow: merge archers and dragons, then battle.", "dragonbow"};
    std::string dataDir, script, dump;
    std::string seedText, secondsText;
    cli.add_flag("--headless", options.headless, "run without a window (the default where there is no display)");
    cli.add_option("--data-dir", dataDir, "persistent data folder (default $XDG_DATA_HOME/dragonbow)");
    auto* seedOpt = cli.add_option("--seed", seedText, "seed of the shared random generator (default: from the clock)");
    auto* fpsOpt = cli.add_option("--fps", options.fps, "frames per second of the clock (in a window also the frame cap)")
                       ->check(CLI::Range(1, 1000));
    auto* secondsOpt = cli.add_option("--seconds", secondsText, "run this many seconds of game time, then quit");
    cli.add_option("--script", script, "scenario script to run")->check(CLI::ExistingFile);
    cli.add_option("--dump", dump, "write the snapshot to this file when the run ends");
    cli.add_flag("--demo", options.demo, "the short demo");
    cli.add_flag("--open-urls", options.openUrls, "open web pages (the store page) in the desktop browser");
    std::string autoplayText;
    auto* autoplayOpt = cli.add_option("--autoplay", autoplayText, "play N levels as a player would, by taps and drags");
    std::string autoplayReport;
    auto* reportOpt = cli.add_option("--report", autoplayReport, "with --autoplay: write its levels as an HTML page of charts");
    std::string windowSize, screenshot;
    // A CLI11 check returns an empty string to accept the value and an error text to refuse it.
    auto* windowOpt = cli.add_option("--window", windowSize, "open a window of this size, WxH (default 540x960)")
                          ->check([](const std::string& v) {
                              int w = 0, h = 0;
                              return ParseSize(v, 64, w, h) ? std::string()
                                                            : std::string("expected WxH, each 64..8192 (e.g. 540x960)");
                          });
    std::string screenSize, tour;
    auto* screenOpt = cli.add_option("--screen", screenSize, "the device screen the game lays out for, WxH (default 1080x1920)")
                          ->check([](const std::string& v) {
                              int w = 0, h = 0;
                              if (!ParseSize(v, 240, w, h)) return std::string("expected WxH, each 240..8192 (e.g. 1080x2340)");
                              // A square screen passes; 1920x1080 is refused because its width
                              // exceeds its height.
                              return w <= h ? std::string() : std::string("the device screen is portrait: W at most H");
                          });
    cli.add_flag("--ad-testing", options.adTesting, "the ad test panel (\"AD TESTING\" in the settings)");
    auto* tourOpt = cli.add_option("--tour", tour, "play a scripted tour in a window, one PNG (and snapshot) per screen into DIR");
    cli.add_option("--screenshot", screenshot, "write a PNG of the window to this file when the run ends");
    // get_option throws for a name not yet added, so the exclusions have to follow the options
    // they mention.
    windowOpt->excludes(cli.get_option("--headless"));
    tourOpt->excludes(cli.get_option("--headless"));
    tourOpt->excludes(cli.get_option("--script"));
    tourOpt->excludes(cli.get_option("--autoplay"));
    cli.footer("dragonbow events --help: the analytics events kept on this device.\n"
               "dragonbow report --help: the same as a page of charts.");

    CommandLineResult result;
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp derives from ParseError, so its handler must stand first; otherwise --help
        // would be reported as bad input.
        result.output = cli.help();
        result.status = kExitOk;
        return result;
    } catch (const CLI::ParseError& e) {
        return BadInput(e.what());
    }
    options.dataDir = dataDir;
    options.script = script;
    options.dump = dump;
    // An option tests true once it was given, which keeps an absent --seed apart from an empty
    // one; the empty one is refused.
    if (*seedOpt) {
        options.seed = ParseSeed(seedText);
        if (!options.seed)
            return BadInput("--seed: '" + seedText + "' must be a whole number from 0 to 18446744073709551615");
    }
    if (*secondsOpt) {
        options.seconds = ParseNumber(secondsText);
        if (!options.seconds) return BadInput("--seconds: '" + secondsText + "' is not a number");
        if (*options.seconds < 0 || *options.seconds > kMaxScriptSeconds)
            return BadInput("--seconds: '" + secondsText + "' must be from 0 to 1000000");
    }
    if (*autoplayOpt) {
        const auto levels = ParseWholeNumber(autoplayText);
        // The upper bound also keeps the narrowing to int below lossless.
        if (!levels || *levels < 1 || *levels > 1000000)
            return BadInput("--autoplay: '" + autoplayText + "' must be a whole number of levels from 1 to 1000000");
        if (!script.empty()) return BadInput("--autoplay and --script cannot be combined");
        options.autoplay = static_cast<int>(*levels);
    }
    if (*reportOpt) {
        // Accepted level counts start at 1, so zero here means no --autoplay. This test relies on
        // the block above having run first.
        if (options.autoplay == 0) return BadInput("--report needs --autoplay N");
        if (autoplayReport.empty()) return BadInput("--report needs a file name");
        options.autoplayReport = autoplayReport;
    }
    // The value of fps alone cannot tell a default from the same number typed by the user, so the
    // count is recorded.
    options.fpsGiven = fpsOpt->count() > 0;
    if (*windowOpt) {
        options.window = true;
        // The check on --window has already accepted this text, so both fields convert.
        std::sscanf(windowSize.c_str(), "%dx%d", &options.windowWidth, &options.windowHeight);
    }
    options.screenshot = screenshot;
    // The width is at least 240 after the check, so the division below cannot be by zero. With a
    // window width of 540, a 1080x2340 screen gives a height of 540 * 2340 / 1080 = 1170;
    // fractions are cut off.
    if (*screenOpt) {
        options.screenGiven = true;
        ParseSize(screenSize, 240, options.screenWidth, options.screenHeight);
        // Without --window, the window keeps the screen's shape at half its size.
        if (!*windowOpt) options.windowHeight = options.windowWidth * options.screenHeight / options.screenWidth;
    }
    if (*tourOpt) {
        if (tour.empty()) return BadInput("--tour: give the folder the pictures go to");
        options.tour = tour;
    }
    // Options enter the result here alone, after every check has passed.
    result.options = options;
    return result;
}

}  // namespace app
