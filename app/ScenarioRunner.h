#pragma once
// Runs a scenario script against a running engine (see README: "Scenario
// scripts"). The game boots (scene 0) at the first command that advances
// time, so prefs.* and device.* lines before it act on a fresh install.
//
// Every waiting command has a limit: `until` gives up after its SECONDS
// (default 60) and fails the run, so a run never hangs.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/ScenarioScript.h"

namespace engine {
class Engine;
struct Vector3;
}

namespace app {

struct RunOutcome {
    int status = 0;       // kExitOk, kExitExpectFailed, kExitBadInput or kExitSignalBase + signal
    std::string message;  // why it failed
    bool quit = false;    // the script ended with `quit`
    int commandsRun = 0;
    int expectationsChecked = 0;  // `expect` and `until` lines that held
};

// Thrown between frames when SIGINT or SIGTERM arrived (InterruptSignal).
struct RunInterrupted {
    int signal = 0;
};

class ScenarioRunner {
public:
    explicit ScenarioRunner(engine::Engine& engine);

    // Never throws: a failure of any kind ends the run with a status and a message.
    RunOutcome Run(const Script& script);
    // Boots the start-up scene if it has not been booted yet.
    void EnsureBooted();
    nlohmann::ordered_json Snapshot();
    // What one frame of the script is (default: the engine's fixed step);
    // a window also draws and shows it.
    void SetFrameStep(std::function<void()> step) { frameStep = std::move(step); }
    const nlohmann::json& LastCall() const { return lastCall; }
    // Where a script POINT (screen:X,Y, world:X,Z, dragon-slot:N ...) is on the screen now; throws ScriptError if nowhere.
    engine::Vector3 ScreenPointOf(const std::string& point);

private:
    void Execute(const Script& script, const ScriptCommand& command);
    void Advance(int frames);
    void Compare(const Script& script, const ScriptCommand& command, bool waiting);
    void WriteDump(const Script& script, const ScriptCommand& command, const std::string& file);
    engine::Vector3 ScreenPoint(const Script& script, const ScriptCommand& command, const std::string& point);
    int FramesFor(double seconds) const;
    void CheckInterrupt() const;

    engine::Engine& eng;
    nlohmann::json lastCall = nullptr;
    bool booted = false;
    std::function<void()> frameStep;
    int expectationsChecked = 0;
};

}  // namespace app
