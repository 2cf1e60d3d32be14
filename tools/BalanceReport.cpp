// dragonbow_balance: fights, for every level of a range, the squad the
// balance model says a player could reasonably have by then and a clearly
// weaker one, and prints the table of outcomes (see tools/BalanceModel.h
// for the model and README.md "Balance report" for the goals).
//
// Then a sample of replayed levels above 100 (each draws its layout from
// 35..94 by the seed) fought by the model's level-100 squads, and the
// summons the model's player makes with diamonds, and the new-unit pace: the
// level at which the reasonable squad first holds each unit level, and the
// longest stretch of levels without one.
//
//   build/dragonbow_balance [--from N] [--to N] [--seed N] [--replays N] [--markdown] [--every N] [--html FILE]
//
// With --html the same report is also written as a page of charts
// (tools/BalancePage.h); the text on stdout stays as it is.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "pages/ChartLibrary.h"
#include "tools/BalanceModel.h"
#include "tools/BalancePage.h"
#include "tools/BattleSimulator.h"

namespace {

using tools::BattleResult;
using tools::BattleSetup;
using tools::BattleSimulator;
using tools::LevelPlan;
using tools::Squad;

using Row = tools::BalanceRow;
using tools::BattleOutcome;

std::string Cell(const Squad& squad, double strength) { return tools::SquadCell(squad, strength); }
std::string Outcome(const BattleResult& r) { return BattleOutcome(r); }

// `every` thins out the printed rows only; the caller's rows are untouched and later totals still
// count them all.
void PrintMarkdown(const std::vector<Row>& rows, int every) {
    std::printf("| level | enemy (strength) | reasonable squad (strength) | won? | s | weaker squad (strength) | won? | s |\n");
    std::printf("| ---: | --- | --- | --- | ---: | --- | --- | ---: |\n");
    for (const Row& r : rows) {
        // Levels 1 to 5 and replays are printed regardless. With `every` at 10 the table lists 1
        // to 5, then 10, 20 and so on up to 100, then the replays.
        if (every > 1 && r.level > 5 && r.level <= 100 && r.level % every != 0) continue;
        // A replay shows both numbers, for example "103 (plays 57)", because the level fought and
        // the layout used differ.
        const std::string level = r.level > 100 ? std::to_string(r.level) + " (plays " + std::to_string(r.strong.playedLevel) + ")"
                                                : std::to_string(r.level);
        // The strings behind these c_str() calls are temporaries. They live until the end of the
        // whole printf statement, so the pointers are valid there but must not be kept in
        // variables.
        std::printf("| %s | %s | %s | %s | %.1f | %s | %s | %.1f |\n", level.c_str(),
                    Cell(r.plan.enemy, r.plan.enemyStrength).c_str(),
                    Cell(r.plan.reasonable, r.plan.reasonableStrength).c_str(), Outcome(r.strong).c_str(),
                    r.strong.battleSeconds, Cell(r.plan.weaker, r.plan.weakerStrength).c_str(),
                    Outcome(r.weak).c_str(), r.weak.battleSeconds);
    }
}

// The heading and the row format use the same column widths and have to be changed together. The
// widths are minimums: a longer squad text isn't cut but pushes the rest of its line to the right.
void PrintText(const std::vector<Row>& rows) {
    std::printf("%5s  %-34s %-42s %-7s %5s  %-40s %-7s %5s  %9s %9s\n", "level", "enemy (strength)",
                "reasonable squad (strength)", "won?", "s", "weaker squad (strength)", "won?", "s", "takings", "paid");
    for (const Row& r : rows) {
        if (r.level > 100) std::printf("  replay: level %d plays layout %d\n", r.level, r.strong.playedLevel);
        std::printf("%5d  %-34s %-42s %-7s %5.1f  %-40s %-7s %5.1f  %9lld %9d\n", r.level,
                    Cell(r.plan.enemy, r.plan.enemyStrength).c_str(),
                    Cell(r.plan.reasonable, r.plan.reasonableStrength).c_str(), Outcome(r.strong).c_str(),
                    r.strong.battleSeconds, Cell(r.plan.weaker, r.plan.weakerStrength).c_str(),
                    Outcome(r.weak).c_str(), r.weak.battleSeconds,
                    static_cast<long long>(r.plan.guaranteedTakings), r.strong.levelCash);
        // Printed for both battles, the reasonable squad's first, and also when the battle was
        // decided, since the outcome column shows "error" only for undecided ones.
        for (const BattleResult* b : {&r.strong, &r.weak}) {
            if (b->errors > 0) std::printf("       %d error(s), first: %s\n", b->errors, b->firstError.c_str());
        }
    }
}

// Reads the plans and not the fought rows, so summons made before the --from level are listed too.
void PrintSummons(const std::vector<LevelPlan>& plans) {
    std::string summons;
    for (const LevelPlan& plan : plans) {
        if (plan.summonedKind == 0) continue;
        // Builds text such as "D3 at 4, D5 at 9". std::string(1, kind) turns the char into a
        // string; adding the char to a literal directly would be pointer arithmetic.
        summons += (summons.empty() ? "" : ", ") + std::string(1, plan.summonedKind) + std::to_string(plan.summonedLevel) +
                   " at " + std::to_string(plan.level);
    }
    std::printf("summoned with diamonds (3 a win): %s\n", summons.empty() ? "none" : summons.c_str());
}

// `last` is only used in the text of the second line. The moments arrive with the reached ones
// sorted by level, and that order is printed as it is.
void PrintPace(const tools::NewUnitPace& pace, std::int32_t last) {
    std::string reached, missing;
    for (const tools::NewUnitPace::Moment& m : pace.moments) {
        const std::string unit = std::string(1, m.kind) + std::to_string(m.unitLevel);
        // Reached units carry their level and are separated by commas ("D2 1, A2 3"); the missing
        // ones are bare names separated by spaces.
        if (m.level > 0) reached += (reached.empty() ? "" : ", ") + unit + " " + std::to_string(m.level);
        else missing += (missing.empty() ? "" : " ") + unit;
    }
    std::printf("new-unit pace (level first reached by the reasonable squad): %s\n", reached.c_str());
    if (!missing.empty()) std::printf("not reached by level %d: %s\n", last, missing.c_str());
    std::printf("longest stretch without a new unit level: %d levels (%d to %d)\n", pace.longestGap, pace.gapFrom,
                pace.gapTo);
}

// Takes its totals from the same BalanceSummary::Of as the page, so the two forms of the report
// can't disagree.
void PrintSummary(const std::vector<Row>& rows) {
    const tools::BalanceSummary s = tools::BalanceSummary::Of(rows);
    std::printf("\nreasonable squad won %d of %d; weaker squad lost %d of %d (%d of %d past level 5)\n", s.strongWins,
                s.levels, s.weakLosses, s.levels, s.weakLossesPastFive, s.weakPastFive);
    // Without a decided battle the shortest and longest times are only zeros, so the line is left
    // out.
    if (s.battles > 0) {
        std::printf("decided battles: %d, %d within 10..40 s, shortest %.1f s, longest %.1f s\n", s.battles, s.inBounds,
                    s.shortest, s.longest);
    }
    if (s.replays > 0) {
        std::printf("replays above 100 with the level-100 squads: reasonable squad won %d of %d; weaker squad lost %d of %d\n",
                    s.replayWins, s.replays, s.replayWeakLosses, s.replays);
    }
}

}  // namespace

// Checks the options, plans, fights, then prints. It returns 2 for a level range or output folder
// that can't be used, 1 when the chart library isn't found or the page can't be written, and 0
// otherwise. Battle outcomes don't change the exit code.
int main(int argc, char** argv) {
    CLI::App cli{"dragonbow_balance: the balance report of levels 1..100 and sampled replays above"};
    int from = 1;
    int to = 100;
    int replays = 8;
    std::uint64_t seed = 1;
    bool markdown = false;
    int every = 1;
    cli.add_option("--from", from, "first level")->check(CLI::Range(1, 1000));
    cli.add_option("--to", to, "last level")->check(CLI::Range(1, 1000));
    cli.add_option("--seed", seed, "seed of every battle");
    cli.add_option("--replays", replays, "replayed levels above 100 to sample (101, 102, ...), seeds from --seed on")
        ->check(CLI::Range(0, 1000));
    cli.add_flag("--markdown", markdown, "print the table as Markdown (README)");
    std::string html;
    cli.add_option("--html", html, "also write the report as an HTML page of charts to this file");
    cli.add_option("--every", every, "Markdown: list levels 1..5 and then every Nth level (the summary counts all)")
        ->check(CLI::Range(1, 1000));
    CLI11_PARSE(cli, argc, argv);
    // The range checks above look at each option alone, so the relation between the two is tested
    // here.
    if (to < from) {
        std::fprintf(stderr, "dragonbow_balance: --to (%d) is below --from (%d)\n", to, from);
        return 2;
    }

    // The page's library and folder are checked before minutes of battles.
    std::optional<pages::ChartLibrary> library;
    // From here on a filled `library` also stands for "a page is wanted"; the end of main tests it
    // instead of the file name.
    if (!html.empty()) {
        std::string error;
        library = pages::ChartLibrary::Find(error);
        if (!library) {
            std::fprintf(stderr, "dragonbow_balance: --html: %s\n", error.c_str());
            return 1;
        }
        std::error_code ec;
        // A bare name like report.html has an empty parent path, so it is made absolute first and
        // the current folder is checked. The error_code overloads report failures through `ec`
        // instead of throwing.
        const auto folder = std::filesystem::absolute(html, ec).parent_path();
        if (ec || !std::filesystem::is_directory(folder, ec)) {
            std::fprintf(stderr, "dragonbow_balance: --html: no folder %s to write %s in\n", folder.string().c_str(),
                         html.c_str());
            return 2;
        }
    }

    engine::Log::SetEcho(false);
    const tools::BalanceModel model;
    // Planned from level 1 even when --from is higher, because a level's wallet, diamonds and
    // squad come from all the levels before it. The loop below only skips the battles of the
    // earlier levels.
    const std::vector<LevelPlan> plans = model.Plan(to);
    std::vector<Row> rows;
    for (const LevelPlan& plan : plans) {
        if (plan.level < from) continue;
        Row row{plan, {}, {}, plan.level};
        // Both battles get the same level and seed, so the squad is the only difference in their
        // setup.
        row.strong = BattleSimulator::Run(BattleSetup{.level = plan.level, .squad = plan.reasonable, .seed = seed});
        row.weak = BattleSimulator::Run(BattleSetup{.level = plan.level, .squad = plan.weaker, .seed = seed});
        engine::Log::Clear();
        rows.push_back(std::move(row));
    }
    // Replays: the layout is drawn from the seed; the squads are the model's
    // level-100 ones (a player past 100 is at least that strong).
    if (!plans.empty() && to >= 100) {
        // Plans start at level 1, so index 99 is level 100. The minimum keeps that choice when
        // --to is larger: with --to 150 there are 150 plans and the index is still 99.
        const LevelPlan& last = plans[std::min<std::size_t>(plans.size(), 100) - 1];
        for (int i = 0; i < replays; ++i) {
            const std::int32_t level = 101 + i;
            // Each replay gets its own seed: with --seed 1, level 101 uses 1, level 102 uses 2 and
            // so on. A run is repeated by giving the same --seed and --replays.
            const std::uint64_t replaySeed = seed + static_cast<std::uint64_t>(i);
            Row row{last, {}, {}, level};
            row.strong = BattleSimulator::Run(BattleSetup{.level = level, .squad = last.reasonable, .seed = replaySeed});
            row.weak = BattleSimulator::Run(BattleSetup{.level = level, .squad = last.weaker, .seed = replaySeed});
            // The row began as a copy of the level-100 plan, so its enemy, enemy strength and
            // takings are replaced by those of the layout that was played. This has to follow the
            // battles, since playedLevel comes from their result. The squads and their strengths
            // stay those of level 100.
            row.plan.enemy = model.Enemy(row.strong.playedLevel);
            row.plan.enemyStrength = model.Strength(row.plan.enemy);
            row.plan.guaranteedTakings = model.GuaranteedTakings(row.strong.playedLevel);
            engine::Log::Clear();
            rows.push_back(std::move(row));
        }
    }
    // --every has an effect only in the Markdown form; the plain table prints every row.
    if (markdown) PrintMarkdown(rows, every);
    else PrintText(rows);
    PrintSummary(rows);
    PrintSummons(plans);
    // Worked out from all plans, so --from doesn't shift the pace, while --to sets where the last
    // stretch ends.
    PrintPace(tools::NewUnitPace::Of(plans), to);
    if (library) {
        std::string error;
        // Done last, so a page that can't be written still leaves the complete text report on
        // stdout and only changes the exit code.
        if (!tools::BalancePage::Page(rows, plans, seed).Write(html, *library, error)) {
            std::fprintf(stderr, "dragonbow_balance: --html: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
