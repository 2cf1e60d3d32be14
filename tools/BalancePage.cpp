/*
 * Condenses the fought battles into totals and lays them out as a page of figures, charts and
 * tables. BalanceSummary::Of does the counting and keeps replays above level 100 apart from the
 * ordinary levels. BalancePage::Page combines two inputs: the rows, which hold battle results and
 * supply one set of x values, and the plans, which hold the model's economy and supply another.
 * Every series is built by walking one of these lists from start to end, so its values line up
 * with the x values made from the same list. The page is only returned here; writing it is left to
 * the caller.
 */
#include "tools/BalancePage.h"

#include <algorithm>
#include <cstdio>

#include "content/UnitRows.h"

namespace tools {
namespace {
std::string Seconds(double s) { return pages::FormatNumber(s, 1); }

// Repeats the lookup and the fallback of BalanceModel::LevelRow, so the price chart shows what the
// model paid. A change to either has to be made in both. It reads the authored content directly,
// so it matches a model built on that same content.
game::LevelData PricesOf(std::int32_t level) {
    for (const game::LevelData& row : content::GameData().levelDataArr)
        if (row.levelNumber == level) return row;
    return game::LevelData{level, 1, 1, 1.5f};
}

// The empty case is handled first because max_element would return the end iterator, which must
// not be dereferenced. 0 then stands for a kind the squad doesn't hold.
std::int32_t Best(const std::vector<std::int32_t>& levels) {
    return levels.empty() ? 0 : *std::max_element(levels.begin(), levels.end());
}
}  // namespace

// One pass over the rows. The bool results are added as 0 or 1, and a weaker squad's loss means
// its `won` flag is not set, whether or not the battle was decided.
BalanceSummary BalanceSummary::Of(const std::vector<BalanceRow>& rows) {
    BalanceSummary s;
    // A start value above any expected battle length, so the first decided battle replaces it. It
    // is set back to 0 at the end when there was none.
    s.shortest = 1e9;
    for (const BalanceRow& r : rows) {
        // The early continue keeps replays out of every other count, including the battle lengths,
        // so the band and the shortest and longest times describe levels up to 100 only.
        if (r.level > 100) {
            ++s.replays;
            s.replayWins += r.strong.won;
            s.replayWeakLosses += !r.weak.won;
            continue;
        }
        ++s.levels;
        s.strongWins += r.strong.won;
        s.weakLosses += !r.weak.won;
        // Counts a second time within the same level, so these two totals are a subset of `levels`
        // and `weakLosses`.
        if (r.plan.level > 5) {
            ++s.weakPastFive;
            s.weakLossesPastFive += !r.weak.won;
        }
        // Each level adds up to two battles. Undecided ones are skipped, since their time isn't
        // the time to a decision and would distort the extremes.
        for (const BattleResult* b : {&r.strong, &r.weak}) {
            if (!b->decided) continue;
            ++s.battles;
            // Both ends belong to the band: exactly 10.0 s or 40.0 s still counts.
            s.inBounds += b->battleSeconds >= 10.0 && b->battleSeconds <= 40.0;
            s.shortest = std::min(s.shortest, b->battleSeconds);
            s.longest = std::max(s.longest, b->battleSeconds);
        }
    }
    if (s.battles == 0) s.shortest = 0.0;
    return s;
}

// The order of the tests matters: errors name the outcome only when the battle never reached a
// decision. A battle that logged errors but was still decided reads "won" or "lost".
std::string BattleOutcome(const BattleResult& r) {
    if (r.errors > 0 && !r.decided) return "error";
    if (!r.decided) return "timeout";
    return r.won ? "won" : "lost";
}

// The strength is rounded to a whole number, so 350.4 is shown as (350). snprintf cuts the text
// off at the buffer's size instead of writing past it.
std::string SquadCell(const Squad& squad, double strength) {
    char text[32];
    std::snprintf(text, sizeof text, " (%.0f)", strength);
    return squad.Text() + text;
}

// The sign carries the result: a win with 4 units left gives 4, a loss against 3 remaining enemies
// gives -3. Without a win the enemy's count is used, even when the battle was not decided.
int BattleMargin(const BattleResult& r) { return r.won ? r.survivors : -r.enemySurvivors; }

pages::ChartPage BalancePage::Page(const std::vector<BalanceRow>& rows, const std::vector<LevelPlan>& plans,
                                   std::uint64_t seed) {
    const BalanceSummary s = BalanceSummary::Of(rows);
    const NewUnitPace pace = NewUnitPace::Of(plans);
    pages::ChartPage page("dragonbow: the balance report",
                          "Every level fought on the real game scene, headless, by the balance model's reasonable squad "
                          "and a clearly weaker one; battle seed " + std::to_string(seed) + ".");
    page.AddFigure("reasonable-won", "reasonable squad won", std::to_string(s.strongWins) + " of " + std::to_string(s.levels));
    page.AddFigure("weaker-lost", "weaker squad lost", std::to_string(s.weakLosses) + " of " + std::to_string(s.levels));
    page.AddFigure("weaker-lost-past-5", "weaker squad lost past level 5",
                   std::to_string(s.weakLossesPastFive) + " of " + std::to_string(s.weakPastFive));
    page.AddFigure("battles-in-band", "decided battles within 10..40 s",
                   std::to_string(s.inBounds) + " of " + std::to_string(s.battles));
    page.AddFigure("shortest", "shortest battle (s)", Seconds(s.shortest));
    page.AddFigure("longest", "longest battle (s)", Seconds(s.longest));
    // Left out when no replays were fought, rather than showing "0 of 0".
    if (s.replays > 0) {
        page.AddFigure("replays-won", "replays won by the reasonable squad",
                       std::to_string(s.replayWins) + " of " + std::to_string(s.replays));
    }
    page.AddFigure("longest-gap", "longest stretch without a new unit level", std::to_string(pace.longestGap) + " levels");

    // One x value per row, in row order. The series helper below walks the same rows, so the two
    // always have equal length.
    std::vector<double> x;
    for (const BalanceRow& r : rows) x.push_back(r.level);
    auto series = [&](std::string label, auto value, std::string color = {}, bool dashed = false, bool points = false) {
        // Designated initializers must follow the order in which the struct declares its members;
        // the ones not named keep their defaults.
        pages::ChartSeries out{.label = std::move(label), .color = std::move(color), .dashed = dashed, .pointsOnly = points};
        for (const BalanceRow& r : rows) out.values.push_back(value(r));
        return out;
    };
    using V = std::optional<double>;
    const std::string xLabel = "level (above 100: replays with the level-100 squads)";

    page.AddHeading("Results");
    // BattleMargin is used for both squads, so one zero line separates wins from losses for the
    // two of them.
    page.AddChart({.id = "margin", .title = "Result and margin",
                   .note = "Units left standing at the decision: above 0 the squad won with that many alive, below 0 it "
                           "lost and that many enemies stood.",
                   .xLabel = xLabel, .yLabel = "units left", .style = pages::Chart::Style::Points, .x = x,
                   .series = {series("reasonable squad", [](const BalanceRow& r) -> V { return BattleMargin(r.strong); }, "#2ca02c"),
                              series("weaker squad", [](const BalanceRow& r) -> V { return BattleMargin(r.weak); }, "#d62728")}});
    page.AddChart({.id = "strength", .title = "Strength: enemy and squads",
                   .note = "Sum of sqrt(attack x health) over the units (log scale).", .xLabel = xLabel, .yLabel = "strength",
                   .x = x,
                   .series = {series("enemy", [](const BalanceRow& r) -> V { return r.plan.enemyStrength; }, "#7f7f7f"),
                              series("reasonable squad", [](const BalanceRow& r) -> V { return r.plan.reasonableStrength; }, "#2ca02c"),
                              series("weaker squad", [](const BalanceRow& r) -> V {
                                  // A logarithm has no value at 0, and the weaker squad can be
                                  // empty: a squad of level-1 units has nothing left after Weaker.
                                  // Such a level gets no value instead of a zero.
                                  if (r.plan.weakerStrength <= 0.0) return std::nullopt;
                                  return r.plan.weakerStrength;
                              }, "#d62728")},
                   .logY = true});
    // The two constant series draw the band that BalanceSummary counts by. The limits 10 and 40
    // are written out there, here and in the figure's label, so they have to be changed together.
    page.AddChart({.id = "battle-length", .title = "Battle length",
                   .note = "Game seconds from Battle to the decision; the dashed lines are the 10..40 s band.",
                   .xLabel = xLabel, .yLabel = "s", .x = x,
                   .series = {series("reasonable squad", [](const BalanceRow& r) -> V { return r.strong.battleSeconds; }, "#2ca02c"),
                              series("weaker squad", [](const BalanceRow& r) -> V { return r.weak.battleSeconds; }, "#d62728"),
                              series("10 s", [](const BalanceRow&) -> V { return 10.0; }, "#999999", true),
                              series("40 s", [](const BalanceRow&) -> V { return 40.0; }, "#999999", true)}});

    page.AddHeading("Prices and takings");
    // The plans need x values of their own: they can begin at an earlier level than the rows and
    // hold no sampled replays. A series made from one list must not be put on the other's axis.
    std::vector<double> levels;
    for (const LevelPlan& p : plans) levels.push_back(p.level);
    auto planSeries = [&](std::string label, auto value, std::string color = {}) {
        pages::ChartSeries out{.label = std::move(label), .color = std::move(color)};
        for (const LevelPlan& p : plans) out.values.push_back(value(p));
        return out;
    };
    // Gives no value for zero or less, for the charts with a log scale. A level where nothing was
    // bought has a `spent` of 0 and so gets no point.
    auto positive = [](double v) -> V { return v > 0.0 ? V(v) : std::nullopt; };
    page.AddChart({.id = "prices", .title = "Prices, wallet and takings",
                   .note = "A level's starting prices, the model's wallet before its purchases, what it spent, and the "
                           "guaranteed takings of a win (log scale).",
                   .xLabel = "level", .yLabel = "coins", .x = levels,
                   .series = {planSeries("dragon price", [&](const LevelPlan& p) { return positive(PricesOf(p.level).initialDragonSpawnAmount); }),
                              planSeries("archer price", [&](const LevelPlan& p) { return positive(PricesOf(p.level).initialArcherSpawnAmount); }),
                              planSeries("wallet at start", [&](const LevelPlan& p) { return positive(static_cast<double>(p.walletAtStart)); }),
                              planSeries("spent", [&](const LevelPlan& p) { return positive(static_cast<double>(p.spent)); }),
                              planSeries("guaranteed takings", [&](const LevelPlan& p) { return positive(static_cast<double>(p.guaranteedTakings)); })},
                   .logY = true});
    // Back to the rows and their x values, because what was paid is known only from a battle. Only
    // the reasonable squad's battle is compared.
    page.AddChart({.id = "paid", .title = "Takings: guaranteed and paid",
                   .note = "What the model counts on from a win against what the reasonable squad's battle really paid (log scale).",
                   .xLabel = xLabel, .yLabel = "coins", .x = x,
                   .series = {series("guaranteed", [&](const BalanceRow& r) { return positive(static_cast<double>(r.plan.guaranteedTakings)); }),
                              series("paid", [&](const BalanceRow& r) { return positive(r.strong.levelCash); })},
                   .logY = true});

    page.AddHeading("New-unit pace");
    // Kept in a variable because the summons are added as a fourth series before the chart is
    // moved into the page.
    pages::Chart paceChart{.id = "pace", .title = "Best unit levels of the reasonable squad",
                           .note = "The highest dragon and archer level the model's squad holds at each level, its "
                                   "number of units, and (points) the summons bought with diamonds.",
                           .xLabel = "level", .yLabel = "unit level", .style = pages::Chart::Style::Steps, .x = levels,
                           .series = {planSeries("best dragon", [](const LevelPlan& p) -> V { return Best(p.reasonable.dragonLevels); }),
                                      planSeries("best archer", [](const LevelPlan& p) -> V { return Best(p.reasonable.archerLevels); }),
                                      planSeries("units", [](const LevelPlan& p) -> V { return static_cast<double>(p.reasonable.Size()); }, "#7f7f7f")}};
    pages::ChartSeries summons{.label = "summoned", .color = "#9467bd", .pointsOnly = true};
    // Every plan adds an entry, empty when nothing was summoned, so the points stay lined up with
    // `levels`. The value is the card's level, not the merged result: a summoned 5 is drawn at 5
    // although it became at least a 6.
    for (const LevelPlan& p : plans) summons.values.push_back(p.summonedKind ? V(p.summonedLevel) : std::nullopt);
    paceChart.series.push_back(std::move(summons));
    page.AddChart(std::move(paceChart));
    pages::Table moments{.id = "pace", .title = "Level at which the reasonable squad first holds each unit level",
                         .header = {"unit", "level"}};
    // A unit is written as its kind and level, such as D12. Level 0 marks a moment that the plan
    // never reached.
    for (const NewUnitPace::Moment& m : pace.moments)
        moments.rows.push_back({std::string(1, m.kind) + std::to_string(m.unitLevel), m.level > 0 ? std::to_string(m.level) : "not reached"});
    page.AddTable(std::move(moments));

    pages::Table table{.id = "levels", .title = "Every level",
                       .header = {"level", "plays", "enemy (strength)", "reasonable squad (strength)", "won?", "s",
                                  "weaker squad (strength)", "won?", "s", "takings", "paid"}};
    // Each row lists its eleven cells in the header's order, so a new column has to be added in
    // both places at the same position.
    for (const BalanceRow& r : rows) {
        table.rows.push_back({std::to_string(r.level), std::to_string(r.strong.playedLevel),
                              SquadCell(r.plan.enemy, r.plan.enemyStrength),
                              SquadCell(r.plan.reasonable, r.plan.reasonableStrength), BattleOutcome(r.strong),
                              Seconds(r.strong.battleSeconds), SquadCell(r.plan.weaker, r.plan.weakerStrength),
                              BattleOutcome(r.weak), Seconds(r.weak.battleSeconds),
                              std::to_string(r.plan.guaranteedTakings), std::to_string(r.strong.levelCash)});
    }
    page.AddTable(std::move(table));
    return page;
}

}  // namespace tools
