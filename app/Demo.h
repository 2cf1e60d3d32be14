#pragma once
// The short demo that ./run plays headless: level 1's purchases, a merge of
// two equal dragons, the battle and the saved outcome, told in game terms
// (what was bought, merged, won and saved) as it goes.
#include <cstdio>

#include "app/ScenarioRunner.h"

namespace app {

class Demo {
public:
    explicit Demo(ScenarioRunner& runner, std::FILE* out) : runner(runner), out(out) {}
    // The outcome of the demo's commands; the story goes to `out`.
    RunOutcome Play();
    // One line for the end of the run: the level's outcome and takings.
    const std::string& Result() const { return result; }

private:
    bool Step(const std::string& line, RunOutcome& outcome);
    void Say(const std::string& text);

    ScenarioRunner& runner;
    std::FILE* out;
    std::string result;
};

}  // namespace app
