#pragma once
// `dragonbow --autoplay N`: plays N levels as a person would, through the
// pointer alone. Each move the AutoPlayer decides is carried out with the
// scenario runner's own pointer commands (`tap`, `drag`), and time passes
// frame by frame between looks, so a headless run plays on the virtual
// clock, far faster than real time, and the same seed and data give the
// same lines. One line per level and a summary go to `out`.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/AutoPlayer.h"
#include "app/AutoPlayerLook.h"
#include "app/ScenarioRunner.h"

namespace engine {
class Engine;
}

namespace app {

struct AutoPlayReport {
    int played = 0;  // levels that ended in a result panel
    int won = 0, lost = 0, claimed = 0, declined = 0;
    int highestLevel = 0;  // the highest level number on screen
    int failedMoves = 0;   // taps and drags the screen did not take
    bool stuck = false;
    long earlyPeakKiB = 0;  // peak RSS once kEarlyLevels levels were played
};

// What a soak is watched by, one record per level that ended (a stuck level too).
struct LevelRecord {
    int index = 0;             // 1 for the run's first level
    LevelResult result;
    double wallSeconds = 0.0;  // real time since the level before ended (or the run began)
    double gameSeconds = 0.0;  // game time since then
    double gameTime = 0.0;     // the game clock at the level's end
    long peakKiB = 0;          // the process's peak resident set so far (VmHWM)
    long residentKiB = 0;      // its resident set now (VmRSS)
};

class AutoPlaySession {
public:
    using LevelRecorder = std::function<void(const LevelRecord&)>;
    // The summary also gives the peak memory after this many levels, to compare a long run's with.
    static constexpr int kEarlyLevels = 30;
    // `stuckDump`: where the snapshot of a stuck level goes.
    AutoPlaySession(engine::Engine& engine, ScenarioRunner& runner, std::FILE* out, std::filesystem::path stuckDump);

    // Plays until `levels` levels ended in a result panel (status 0) or one is
    // stuck (status 1, its snapshot written). Throws RunInterrupted on a signal.
    RunOutcome Play(int levels, std::uint64_t seed, AutoPlayLimits limits = AutoPlayer::kDefaultLimits);
    const AutoPlayReport& Report() const { return report; }
    // Called once per finished level, after its line is printed.
    void SetLevelRecorder(LevelRecorder recorder) { recordLevel = std::move(recorder); }
    // The closing line: levels, wins and losses, choices, game and wall time, peak memory.
    std::string Summary(double wallSeconds) const;

    // The process's peak resident set (VmHWM) in KiB, 0 where unknown.
    static long PeakResidentKiB();
    // Its resident set now (VmRSS) in KiB, 0 where unknown.
    static long ResidentKiB();

private:
    bool Act(const std::string& line);
    void Drag(const std::string& from, const std::string& to);
    void Advance(int frames);
    void Print(const LevelResult& result, int index, int levels);
    void Record(const LevelResult& result, int index);

    engine::Engine& eng;
    ScenarioRunner& runner;
    std::FILE* out;
    std::filesystem::path stuckDump;
    AutoPlayReport report;
    AutoPlayerLook look;
    LevelRecorder recordLevel;
    std::chrono::steady_clock::time_point lastEndWall = std::chrono::steady_clock::now();
    double lastEndGame = 0.0;
};

}  // namespace app
