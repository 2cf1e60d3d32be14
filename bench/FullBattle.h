#pragma once
// The full battles the benchmarks measure: a board of 15 player units
// (8 dragons, 7 archers) about as strong as the player's squad at a level,
// started and warmed up until the dragons have met and the archers have
// loosed their first volleys.
#include <algorithm>
#include <vector>

#include "content/LevelLayouts.h"
#include "engine/core/Engine.h"
#include "tools/BalanceModel.h"
#include "tools/BattleSimulator.h"

namespace benchsupport {

// The level whose layout has the most units (the strongest of those).
inline int LargestLayoutLevel() {
    const auto& lines = content::LevelLayoutLines();
    const tools::BalanceModel model;
    int best = 1;
    std::size_t bestCount = 0;
    double bestStrength = 0.0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int level = static_cast<int>(i) + 1;
        const tools::Squad enemy = model.Enemy(level);
        const double strength = model.Strength(enemy);
        if (enemy.Size() > bestCount || (enemy.Size() == bestCount && strength > bestStrength)) {
            best = level;
            bestCount = enemy.Size();
            bestStrength = strength;
        }
    }
    return best;
}

// Slightly below the reasonable squad, so the battle runs long enough to measure.
inline tools::Squad FullBoard(int level) {
    const tools::LevelPlan plan = tools::BalanceModel().PlanFor(level);
    const std::int32_t dragon = plan.reasonable.dragonLevels.empty() ? 1 : std::max(1, plan.reasonable.dragonLevels.front() - 2);
    const std::int32_t archer = plan.reasonable.archerLevels.empty() ? 1 : std::max(1, plan.reasonable.archerLevels.front() - 2);
    return tools::Squad{std::vector<std::int32_t>(8, dragon), std::vector<std::int32_t>(7, archer)};
}

constexpr double kWarmUpSeconds = 3.0;

inline void StartBattle(tools::BattleSimulator& sim) {
    sim.Prepare();
    sim.Start();
    const double until = sim.Engine().TimeNow().time + kWarmUpSeconds;
    while (sim.Engine().TimeNow().time < until && !sim.Decided()) sim.Step();
}

}  // namespace benchsupport
