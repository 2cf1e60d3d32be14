#pragma once
// The dragonbow executable: parses the command line, starts the engine with
// the game, and runs a scenario script, a fixed span of game time, or the
// short demo. The snapshot is dumped however the run ends.
#include <string>

#include "app/AppOptions.h"

namespace app {

int Main(int argc, const char* const* argv);
int RunApplication(const AppOptions& options);

// The built-in demo scenario that ./run plays headless.
const std::string& DemoScript();

}  // namespace app
