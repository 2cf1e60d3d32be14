#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace app {

// What the command line asks for.
struct AppOptions {
    bool headless = false;
    std::filesystem::path dataDir;        // empty: the default data folder
    std::optional<std::uint64_t> seed;    // empty: from the clock
    int fps = 60;
    std::optional<double> seconds;        // run this much game time, then quit
    std::filesystem::path script;
    std::filesystem::path dump;
    bool demo = false;                    // the short demo of ./run
    bool window = false;                  // --window given: a window or exit 2
    int windowWidth = 540;                // --window WxH
    int windowHeight = 960;
    bool fpsGiven = false;                // --fps given: also the window's frame cap
    std::filesystem::path screenshot;     // written when the run ends (window runs only)
    bool openUrls = false;                // hand opened web pages to the desktop browser
    int autoplay = 0;                     // --autoplay N: play N levels by the pointer (0: off)
    int screenWidth = 1080;               // --screen WxH: the device screen the game lays out for
    int screenHeight = 1920;
    bool screenGiven = false;
    bool adTesting = false;               // --ad-testing: the ad test panel in the settings
    std::filesystem::path tour;           // --tour DIR: the scripted tour of every screen
    std::filesystem::path autoplayReport; // --report FILE: the autoplay run's levels as a page of charts
};

// Exit statuses of a run.
constexpr int kExitOk = 0;
constexpr int kExitExpectFailed = 1;  // an expect failed, an until timed out
constexpr int kExitRunFailed = 1;     // the run itself failed (an unexpected error)
constexpr int kExitBadInput = 2;      // a bad command line or script line
constexpr int kExitSignalBase = 128;  // + SIGINT (130) or SIGTERM (143)

}  // namespace app
