#pragma once
// The dragonbow executable: parses the command line, starts the engine with
// the game, and runs a scenario script, a fixed span of game time, or the
// short demo (on a fresh temporary data folder unless one is given). The
// snapshot is dumped however the run ends; the status is 0, 1, 2, or 128 +
// the signal for SIGINT / SIGTERM (see AppOptions.h).
#include <string>

#include "app/AppOptions.h"

namespace app {

int Main(int argc, const char* const* argv);
int RunApplication(const AppOptions& options);

}  // namespace app
