#pragma once
// `--autoplay N --report FILE`: the run's levels as a page of charts, so a
// soak shows at a glance whether memory grows and where the squad stops
// keeping up with the layouts: per level the wall and game time, peak and
// current RSS, the coins after, and the squad's strength beside the
// enemy's (the sum of sqrt(attack x health) over the units, as the balance
// report counts it; the enemy's only for levels 1..100, whose layout is
// known: a replay above 100 draws its own).
#include <string>
#include <vector>

#include "app/AutoPlaySession.h"
#include "pages/ChartPage.h"

namespace app {

class AutoPlayReportPage {
public:
    void Add(const LevelRecord& record) { records.push_back(record); }
    const std::vector<LevelRecord>& Records() const { return records; }
    // `summary`: the run's closing line.
    pages::ChartPage Page(const std::string& summary) const;

    // Strength of a squad written as the level lines write it ("D4 D2 A4 A1");
    // unknown tokens count nothing.
    static double SquadStrength(const std::string& squad);
    // Strength of level `level`'s layout; 0 past the authored lines' reach (> 100).
    static double EnemyStrength(int level);
    // The most levels lost one after the other.
    static int LongestLosingStreak(const std::vector<LevelRecord>& records);

private:
    std::vector<LevelRecord> records;
};

}  // namespace app
