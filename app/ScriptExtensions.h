#pragma once
// Script commands that a subsystem adds to the scenario language (for
// example `analytics.latency`, `ads.fill`, `device.api`), so that each
// subsystem keeps its commands beside its stand-ins instead of in the
// runner's own table.
//
// A command is checked up front like the built-in ones: the arity first,
// then `check` (which names what is wrong, or returns "" when the arguments
// are fine), so a bad line stops the run with status 2 before anything runs.
// `run` executes it when its line is reached; an exception it throws is a
// script error at that line.
//
// Build `check` from the typed rules of ScriptArguments.h (WholeNumber,
// Seconds, Number, OnOff, OneOf, QuotedText, combined by CheckArguments), so
// that extension commands get the same range checks and wording as the
// built-in ones.
#include <functional>
#include <string>
#include <vector>

#include "app/ScenarioScript.h"
#include "app/ScriptArguments.h"

namespace engine {
class Engine;
}

namespace app {

struct ScriptExtension {
    int minArgs = 0;
    int maxArgs = 0;  // -1: any
    std::string usage;
    std::function<std::string(const std::vector<ScriptToken>& args)> check;
    std::function<void(engine::Engine& engine, const std::vector<ScriptToken>& args)> run;
};

// nullptr when no subsystem added `name`.
const ScriptExtension* FindScriptExtension(const std::string& name);

// For the subsystems' registration functions (called once, from
// ScriptExtensions.cpp, the first time a command is looked up).
void AddScriptExtension(const std::string& name, ScriptExtension command);

}  // namespace app
