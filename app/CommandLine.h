#pragma once
// Parses the dragonbow command line (CLI11). Bad input gives status 2 with a
// message; --help gives status 0 with the usage text.
#include <optional>
#include <string>

#include "app/AppOptions.h"

namespace app {

struct CommandLineResult {
    std::optional<AppOptions> options;  // empty: exit with `status`
    int status = kExitOk;
    std::string output;                 // usage or error text
};

CommandLineResult ParseCommandLine(int argc, const char* const* argv);

}  // namespace app
