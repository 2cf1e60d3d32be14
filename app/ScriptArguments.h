#pragma once
// Typed checks for script arguments, shared by the built-in commands and the
// commands that subsystems add (ScriptExtensions.h), so every command gets
// the same up-front range checks and the same wording.
//
// A rule looks at one token and returns "" when it fits, else why not
// ("N must be a whole number from 0 to 2147483647, got '-3'"). The Parse*
// functions read a token the way the rules accept it, so a command that
// passed its check reads its values without a second failure path.
//
//   ScriptExtension e{.minArgs = 2, .maxArgs = 2, .usage = "ads.fill FORMAT on|off",
//                     .check = CheckArguments({{"FORMAT", OneOf({"banner", "mrec"})}, {"SWITCH", OnOff()}})};
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/ScenarioScript.h"

namespace app {

// The longest span of time one command may ask for (game or real seconds):
// a little over eleven days, the same bound as --seconds.
constexpr double kMaxScriptSeconds = 1e6;

using ArgumentRule = std::function<std::string(const std::string& name, const ScriptToken& token)>;

// A whole number (no sign other than a leading '-' or '+', no fraction) within [min, max].
ArgumentRule WholeNumber(std::int64_t min, std::int64_t max);
// A non-negative, finite number of seconds, at most kMaxScriptSeconds.
ArgumentRule Seconds();
// A finite decimal number within [min, max].
ArgumentRule Number(double min, double max);
ArgumentRule OnOff();
ArgumentRule OneOf(std::vector<std::string> choices);
ArgumentRule QuotedText();
// Any token (documents an argument without constraining it).
ArgumentRule AnyToken();

// A whole-arguments check: rule i applies to argument i (arguments beyond
// the list are not checked); the first problem found is returned.
std::function<std::string(const std::vector<ScriptToken>&)> CheckArguments(
    std::vector<std::pair<std::string, ArgumentRule>> rules);

// Nullopt when the text is not what WholeNumber / Number accept or does not
// fit the type (whole numbers: int64; numbers: finite doubles).
std::optional<std::int64_t> ParseWholeNumber(const std::string& text);
std::optional<double> ParseNumber(const std::string& text);

}  // namespace app
