#pragma once
// Fights one battle of the real game scene headless, for balance tools,
// tests and benchmarks.
//
// Guarantees: every simulation runs on its own fresh engine (memory-only
// preferences, a private temporary data folder removed afterwards) and is
// deterministic for its setup: same level, squad, seed and fps give the same
// result. The saved record is the fresh-install record with `Level` = the
// level and the squad in `playerDragonLevels` / `playerArcherLevels` (the
// unlocked levels are the squad's highest, at least 1). The game boots,
// rebuilds the squad on the board, and `LevelManager::Battle` starts the
// fight once the set-up has settled. Frames run until the level controller
// decides the outcome (`callOnce`) or `timeLimit` seconds of game time have
// passed since the battle started; the result is read at that moment, before
// the end-of-level save.
//
// Assumptions: the engine that is current when a simulation is created is
// not used by it (it is restored as current afterwards); only one
// simulation is alive at a time, like any engine.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "tools/Squad.h"

namespace engine {
class Engine;
}

namespace tools {

struct BattleSetup {
    std::int32_t level = 1;
    Squad squad;
    std::uint64_t seed = 1;
    int fps = 60;
    double timeLimit = 120.0;  // game seconds from Battle
    // A layout line ("D6 A5 ...") played instead of the level's own; empty:
    // the level's own. For crowds larger than any authored level.
    std::string layout;
    // The ad networks start and serve as in the game (banner on screen, the
    // manager's per-frame work); off, they never finish starting.
    bool adsLive = false;
    // Boot as a player does, through scene 0's splash (6 s, or until an
    // app-open ad is ready when the ads are live); off, straight into the level.
    bool throughSplash = false;
    // Start as a player does, through the FIGHT button's handler (the main
    // menu gives way to the fighting panel); off, the level controller's
    // Battle alone, with the board's menu left as it was.
    bool throughFightButton = false;
};

struct BattleResult {
    bool won = false;            // the level controller declared a player victory
    bool decided = false;        // false: the time limit ran out first
    double battleSeconds = 0.0;  // game time from Battle to the decision (or to the limit)
    std::int32_t levelCash = 0;  // coins earned in the battle
    int survivors = 0;           // living player units at the decision
    int enemySurvivors = 0;      // living enemy units at the decision
    int placed = 0;              // player units on the board when the battle started
    int enemies = 0;             // enemy units when the battle started
    std::int32_t playedLevel = 0;  // the layout's level (above 100: the replayed draw)
    int errors = 0;              // error lines the game logged during the run
    std::string firstError;      // the first of them, if any
};

class BattleSimulator {
public:
    // Creates the engine and boots the game with the saved record.
    explicit BattleSimulator(BattleSetup setup);
    ~BattleSimulator();
    BattleSimulator(const BattleSimulator&) = delete;
    BattleSimulator& operator=(const BattleSimulator&) = delete;

    // The whole battle: set-up, Battle, frames to the decision or the limit.
    static BattleResult Run(const BattleSetup& setup);

    // Step by step (benchmarks). Prepare waits for the set-up (false: the
    // game scene did not come up); Start calls Battle; Step runs one frame.
    bool Prepare();
    void Start();
    void Step();
    bool Decided() const;
    bool TimedOut() const;
    // Runs frames until Decided or TimedOut.
    void RunToEnd();
    BattleResult Result() const;
    // Arrows in flight now (0 before the arrow pool exists).
    int ArrowsInFlight() const;
    engine::Engine& Engine() { return *eng; }

private:
    void PlaceLayout();

    BattleSetup setup;
    std::filesystem::path dataDir;
    std::unique_ptr<engine::Engine> eng;
    int listener = -1;
    int errors = 0;
    std::string firstError;
    double battleStart = -1.0;
    int placed = 0;
    int enemies = 0;
};

}  // namespace tools
