#pragma once
// The tour of every screen: a scripted path through the game in a window,
// from a fresh install's splash to a landscape window, that stops on each
// screen a player meets and writes a picture of it (NAME.png) and the
// snapshot of that moment (NAME.json) into a folder. The pictures are the
// gallery of docs/screens; the snapshots let a test check each screen's
// structure (labels, the ad strip kept clear, nothing off the screen).
//
// The path is an ordinary scenario script (TourScript), played by the
// scenario runner on the run's engine, so it is as deterministic as any
// script: same seed, same screens.
#include <filesystem>
#include <string>
#include <vector>

namespace app {

// The screens in the order the tour meets them.
const std::vector<std::string>& TourScreens();

// The script that writes every screen into `folder`; the last one turns
// the window to landscape (`landscapeWidth` x `landscapeHeight`).
std::string TourScript(const std::filesystem::path& folder, int landscapeWidth, int landscapeHeight);

}  // namespace app
