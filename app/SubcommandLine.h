#pragma once
// The command line of a `dragonbow NAME ...` tool (events, report): parses
// it, prints the help for --help and a bad line's reason with the way to the
// help, as the main command line does. Returns the exit status when the run
// ends here (help: 0, a bad line: 2), nothing when the tool goes on.
#include <CLI/CLI.hpp>

#include <optional>

namespace app {

std::optional<int> ParseSubcommandLine(CLI::App& cli, const char* tool, int argc, const char* const* argv);

}  // namespace app
