/*
 * Runs the CLI11 parse for a subcommand and turns the exceptions it throws into an exit status.
 */
#include "app/SubcommandLine.h"

#include <cstdio>

#include "app/AppOptions.h"

namespace app {

std::optional<int> ParseSubcommandLine(CLI::App& cli, const char* tool, int argc, const char* const* argv) {
    try {
        // CallForHelp derives from ParseError, so its handler has to come first or --help would
        // count as bad input.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::printf("%s\n", cli.help().c_str());
        return kExitOk;
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "%s: %s\nRun with --help for the options.\n", tool, e.what());
        return kExitBadInput;
    }
    return std::nullopt;
}

}  // namespace app
