#pragma once
// The balance report's rows and summary, shared by its text form and its
// page of charts (`dragonbow_balance --html FILE`): per level the enemy's,
// the reasonable and the weaker squad's strength, results and margins,
// battle lengths against the 10..40 s band, prices, takings and what the
// battle paid, and the new-unit pace as a timeline. The page's figures and
// its table are the text report's, cell for cell.
#include <cstdint>
#include <string>
#include <vector>

#include "pages/ChartPage.h"
#include "tools/BalanceModel.h"
#include "tools/BattleSimulator.h"

namespace tools {

struct BalanceRow {
    LevelPlan plan;
    BattleResult strong;
    BattleResult weak;
    std::int32_t level = 0;  // the level fought (above 100 a replay of plan's squads)
};

struct BalanceSummary {
    int levels = 0, strongWins = 0, weakLosses = 0, weakPastFive = 0, weakLossesPastFive = 0;
    int battles = 0, inBounds = 0;
    double shortest = 0.0, longest = 0.0;
    int replays = 0, replayWins = 0, replayWeakLosses = 0;

    static BalanceSummary Of(const std::vector<BalanceRow>& rows);
};

// "won", "lost", "timeout" or "error".
std::string BattleOutcome(const BattleResult& result);
// "D5 D3 A4 (350)": a squad and its strength, as the report's cells read.
std::string SquadCell(const Squad& squad, double strength);
// Units left standing at the decision: the squad's survivors when it won,
// minus the enemy's survivors when it lost.
int BattleMargin(const BattleResult& result);

class BalancePage {
public:
    // `plans`: the model's plan of every level (for the pace); `rows`: the levels fought.
    static pages::ChartPage Page(const std::vector<BalanceRow>& rows, const std::vector<LevelPlan>& plans,
                                 std::uint64_t seed);
};

}  // namespace tools
