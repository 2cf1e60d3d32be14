/*
 * Turns the level records of an autoplay run into a page of key figures, charts and a table. Page
 * walks the collected records once for the totals and then once per series, so a chart's values
 * line up with the shared x axis by position. Strength is worked out from text: a squad written as
 * in a level line is split into tokens, each token is looked up in the unit rows, and the results
 * are summed. The enemy's strength goes the same way, starting from the authored layout line.
 */
#include "app/AutoPlayReportPage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "content/LevelLayouts.h"
#include "content/UnitRows.h"

namespace app {
namespace {
// The geometric mean of attack and health, so attack 4 and health 9 give 6. Negative values count
// as 0, which keeps the root real. A kind other than D or A, or a level with no row, gives 0 and
// so adds nothing to a sum.
double UnitStrength(char kind, int level) {
    const game::GameData_SO& data = content::GameData();
    auto of = [](double attack, double health) { return std::sqrt(std::max(attack, 0.0) * std::max(health, 0.0)); };
    if (kind == 'D') {
        for (const auto& row : data.dragonDataArr)
            if (row.levelNumber == level) return of(row.attackPower, row.health);
    } else if (kind == 'A') {
        for (const auto& row : data.archerDataArr)
            if (row.levelNumber == level) return of(row.attackPower, row.health);
    }
    return 0.0;
}

double MiB(long kib) { return static_cast<double>(kib) / 1024.0; }
}  // namespace

double AutoPlayReportPage::SquadStrength(const std::string& squad) {
    std::istringstream tokens(squad);
    std::string token;
    double total = 0.0;
    while (tokens >> token) {
        // A token needs its kind letter and at least one more character for the level.
        if (token.size() < 2) continue;
        int level = 0;
        char rest = 0;
        // The extra %c catches trailing characters: "D4" converts one item and counts as level 4,
        // while "D4x" converts two and is skipped. The word "none", which stands for an empty
        // squad, converts nothing after its first letter, so that squad has strength 0.
        if (std::sscanf(token.c_str() + 1, "%d%c", &level, &rest) != 1) continue;
        total += UnitStrength(token[0], level);
    }
    return total;
}

double AutoPlayReportPage::EnemyStrength(int level) {
    const auto& lines = content::LevelLayoutLines();
    // The empty check has to come before the subtraction below, which would wrap around at an
    // unsigned 0.
    if (level < 1 || level > 100 || lines.empty()) return 0.0;
    // Levels count from 1 and lines from 0, so level 7 reads index 6. A level beyond the last line
    // uses the last one: with 40 lines, level 55 reads index 39.
    const std::size_t line = std::min<std::size_t>(static_cast<std::size_t>(level), lines.size()) - 1;
    return SquadStrength(lines[line]);
}

int AutoPlayReportPage::LongestLosingStreak(const std::vector<LevelRecord>& records) {
    int longest = 0, run = 0;
    for (const LevelRecord& r : records) {
        // Anything but a loss ends the run, a stuck level too: lost, lost, won, lost gives 2.
        run = r.result.outcome == "lost" ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

pages::ChartPage AutoPlayReportPage::Page(const std::string& summary) const {
    pages::ChartPage page("dragonbow: an autoplay run", summary);
    int won = 0, lost = 0;
    long peak = 0;
    double wall = 0.0;
    for (const LevelRecord& r : records) {
        // The comparison adds 0 or 1. A stuck level falls in neither count, so won and lost can
        // add up to less than the number of records.
        won += r.result.outcome == "won";
        lost += r.result.outcome == "lost";
        peak = std::max(peak, r.peakKiB);
        wall += r.wallSeconds;
    }
    page.AddFigure("levels", "levels played", std::to_string(records.size()));
    page.AddFigure("won", "won", std::to_string(won));
    page.AddFigure("lost", "lost", std::to_string(lost));
    page.AddFigure("losing-streak", "longest losing streak", std::to_string(LongestLosingStreak(records)));
    // For an empty range max_element returns the end iterator, which must not be dereferenced,
    // hence the separate 0 for a run without records.
    page.AddFigure("highest-level", "highest level played",
                   std::to_string(records.empty() ? 0
                                                  : std::max_element(records.begin(), records.end(),
                                                                     [](const LevelRecord& a, const LevelRecord& b) {
                                                                         return a.result.level < b.result.level;
                                                                     })->result.level));
    page.AddFigure("peak-rss", "peak RSS (MiB)", pages::FormatNumber(MiB(peak), 1));
    // This is the game clock at the end of the last recorded level, not a sum of the levels' own
    // game seconds.
    page.AddFigure("game-seconds", "game time (s)", pages::FormatNumber(records.empty() ? 0.0 : records.back().gameTime, 1));

    std::vector<double> x;
    for (const LevelRecord& r : records) x.push_back(r.index);
    // Calls value once per record, in record order, so the series has as many entries as x. The
    // value functions spell out their optional return type because some of them return either
    // nullopt or a number, from which no common type could be deduced.
    auto series = [&](std::string label, auto value, std::string color = {}, bool pointsOnly = false) {
        pages::ChartSeries s{.label = std::move(label), .color = std::move(color), .pointsOnly = pointsOnly};
        for (const LevelRecord& r : records) s.values.push_back(value(r));
        return s;
    };
    const std::string xLabel = "level played (1 = the run's first)";

    page.AddHeading("Memory");
    page.AddChart({.id = "memory", .title = "Resident memory after each level",
                   .note = "Peak (VmHWM) and current (VmRSS) resident set of the process; a soak that leaks climbs here.",
                   .xLabel = xLabel, .yLabel = "MiB", .x = x,
                   .series = {series("peak RSS", [](const LevelRecord& r) -> std::optional<double> { return MiB(r.peakKiB); }),
                              series("RSS", [](const LevelRecord& r) -> std::optional<double> { return MiB(r.residentKiB); })}});

    page.AddHeading("Time");
    page.AddChart({.id = "wall-time", .title = "Wall time per level", .note = "Real seconds from one level's end to the next's.",
                   .xLabel = xLabel, .yLabel = "s", .style = pages::Chart::Style::Bars, .x = x,
                   .series = {series("wall time", [](const LevelRecord& r) -> std::optional<double> { return r.wallSeconds; })}});
    page.AddChart({.id = "game-time", .title = "Game time per level",
                   .note = "Game seconds per level (buying, merging, the battle, the result panel and its ads) and the battle alone.",
                   .xLabel = xLabel, .yLabel = "s", .x = x,
                   .series = {series("game time", [](const LevelRecord& r) -> std::optional<double> { return r.gameSeconds; }),
                              series("battle", [](const LevelRecord& r) -> std::optional<double> { return r.result.battleSeconds; })}});

    page.AddHeading("Progress");
    page.AddChart({.id = "coins", .title = "Coins after each level", .note = "The wallet the next level starts with (log scale).",
                   .xLabel = xLabel, .yLabel = "coins", .x = x,
                   .series = {series("coins", [](const LevelRecord& r) -> std::optional<double> {
                       // Zero has no logarithm, so an empty wallet leaves this entry without a
                       // value.
                       if (r.result.coinsAfter <= 0) return std::nullopt;
                       return static_cast<double>(r.result.coinsAfter);
                   })},
                   .logY = true});
    page.AddChart({.id = "strength", .title = "Squad strength against the level's enemy",
                   .note = "Sum of sqrt(attack x health) of the squad that went into battle, and of the level's layout "
                           "(levels 1..100); the points mark the levels lost.",
                   .xLabel = xLabel, .yLabel = "strength", .x = x,
                   .series = {series("squad", [](const LevelRecord& r) -> std::optional<double> { return SquadStrength(r.result.squad); }),
                              series("enemy", [](const LevelRecord& r) -> std::optional<double> {
                                  // Strength 0 stands for a level without a known layout, such as
                                  // 101. A missing value keeps that apart from an enemy that is
                                  // merely weak.
                                  const double s = EnemyStrength(r.result.level);
                                  if (s <= 0.0) return std::nullopt;
                                  return s;
                              }, "#7f7f7f"),
                              series("lost", [](const LevelRecord& r) -> std::optional<double> {
                                  // The point takes the squad's own strength, so it lies on the
                                  // squad's curve at the level that was lost.
                                  if (r.result.outcome != "lost") return std::nullopt;
                                  return SquadStrength(r.result.squad);
                              }, "#d62728", true)}});

    pages::Table table{.id = "levels", .title = "Every level",
                       .header = {"#", "level", "result", "battle s", "choice", "coins after", "squad", "strength",
                                  "wall s", "game s", "peak RSS MiB"}};
    for (const LevelRecord& r : records) {
        // The eleven cells must stay in the order of the header above.
        table.rows.push_back({std::to_string(r.index), std::to_string(r.result.level), r.result.outcome,
                              pages::FormatNumber(r.result.battleSeconds, 1), r.result.choice,
                              std::to_string(r.result.coinsAfter), r.result.squad,
                              pages::FormatNumber(SquadStrength(r.result.squad), 0), pages::FormatNumber(r.wallSeconds, 2),
                              pages::FormatNumber(r.gameSeconds, 1), pages::FormatNumber(MiB(r.peakKiB), 1)});
    }
    page.AddTable(std::move(table));
    return page;
}

}  // namespace app
