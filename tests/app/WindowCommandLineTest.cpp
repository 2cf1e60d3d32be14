// The window's command line and script command where no window can be:
// every refusal exits 2 and says why; nothing falls back silently.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "tests/app/RunProcess.h"

namespace fs = std::filesystem;

namespace {

// One row of the table at the end of the file: the test turns it into a single run of the binary,
// then compares the exit status and searches the captured output for the message.
struct Case {
    const char* name;
    // RESIZE and DIR are placeholders too, for a script that resizes the window and for a folder
    // path.
    const char* args;     // after the binary; SCRIPT stands for a script that takes a screenshot
    int status;
    const char* message;  // part of the output
};

class WindowCommandLine : public ::testing::TestWithParam<Case> {};

TEST_P(WindowCommandLine, RefusesWithStatusAndReason) {
    const Case c = GetParam();
    // The process id and case name keep test processes running side by side out of each other's
    // folders.
    const fs::path dir = fs::temp_directory_path() / ("dragonbow-wcl-" + std::to_string(::getpid()) + "-" + c.name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path script = dir / "shot.scn";
    // The temporary stream closes at the end of this statement, so the script is on disk before
    // the binary starts. The screenshot command must stay on the second line, because one case
    // expects "shot.scn:2:".
    std::ofstream(script) << "run 0.1\nscreenshot " << (dir / "x.png").string() << "\n";
    std::string args = c.args;
    // Only the first match is replaced, and case matters: "ResizeHeadless" in the folder name is
    // not taken for RESIZE.
    if (const auto at = args.find("SCRIPT"); at != std::string::npos) args.replace(at, 6, script.string());
    const fs::path resize = dir / "resize.scn";
    std::ofstream(resize) << "run 0.1\nwindow.size 960x540\n";
    if (const auto at = args.find("RESIZE"); at != std::string::npos) args.replace(at, 6, resize.string());
    if (const auto at = args.find("DIR"); at != std::string::npos) args.replace(at, 3, (dir / "tour").string());
    // No display at all, whatever the machine running the tests has.
    const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(DRAGONBOW_BINARY) + " --seed 1 --data-dir " +
                            (dir / "data").string() + " " + args + " 2>&1";
    const apptest::ProcessResult r = apptest::RunProcess(cmd);
    // These checks are EXPECT, not ASSERT, so a failure still reaches the cleanup below.
    EXPECT_EQ(r.status, c.status) << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(dir / "x.png"));
    fs::remove_all(dir);
}

// Rows with status 0 pin down what is still allowed without a display: a run that asks for no
// window goes ahead, and 0.1 seconds gives 6 frames, or 60 a second. The lambda makes each row's
// name part of the test's name, so names must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowCommandLine,
    ::testing::Values(
        Case{"ScreenshotHeadless", "--headless --script SCRIPT", 2, "shot.scn:2: screenshot: there is no window to capture: this run is headless"},
        Case{"ScreenshotWithoutDisplay", "--script SCRIPT", 2, "this run is headless"},
        Case{"WindowWithoutDisplay", "--window 540x960 --seconds 0.1", 2, "cannot open the window: no display"},
        Case{"WindowBadSize", "--window 540by960", 2, "expected WxH"},
        Case{"WindowTooSmall", "--window 10x10", 2, "expected WxH"},
        Case{"WindowAndHeadless", "--window 540x960 --headless", 2, "excludes"},
        Case{"ScreenshotFlagHeadless", "--headless --seconds 0.1 --screenshot x.png", 2, "--screenshot needs a window"},
        Case{"ScreenshotFlagWithoutDisplay", "--seconds 0.1 --screenshot x.png", 2, "--screenshot needs a window"},
        Case{"NoDisplayStaysHeadless", "--seconds 0.1", 0, "dragonbow: 6 frames"},
        Case{"TourWithoutDisplay", "--tour DIR", 2, "cannot open the window: no display"},
        Case{"TourHeadless", "--tour DIR --headless", 2, "excludes"},
        Case{"TourAndScript", "--tour DIR --script SCRIPT", 2, "excludes"},
        Case{"ResizeHeadless", "--headless --script RESIZE", 2, "there is no window to resize"},
        Case{"ScreenLandscape", "--screen 1920x1080 --seconds 0.1", 2, "portrait"},
        Case{"ScreenTooSmall", "--screen 100x200 --seconds 0.1", 2, "expected WxH"},
        Case{"ScreenTallHeadless", "--screen 1080x2520 --seconds 0.1", 0, "dragonbow: 6 frames"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
