/*
 * Plays a player's economy forward from a fresh install and derives from it the squads, enemy
 * teams and takings of each level. Plan hands one PlayerState to PlayLevel for level after level;
 * PlayLevel spends the wallet through Buy, tries one Summon, records the squads and only then
 * credits the win, so levels must be played in order. Bought and summoned units both go through
 * Add, which holds the merging rule. The unit row lookups feed strengths and takings, and a unit
 * level without a row counts as zero there. NewUnitPace::Of reads the finished plans afterwards
 * and relies on their level order.
 */
#include "tools/BalanceModel.h"

#include <algorithm>
#include <cmath>

#include "content/LevelLayouts.h"
#include "content/MenuData.h"
#include "content/UnitRows.h"

namespace tools {
namespace {
constexpr std::int64_t kDragonHitFactor = 35;
constexpr std::int64_t kArcherHitFactor = 25;
constexpr std::int64_t kKillFactor = 2;

// The price after a purchase, as the buy button computes it (single precision).
std::int64_t NextPrice(std::int64_t price) {
    // The fraction is dropped at every step, so the series runs 8, 12, 18, 27, 40 (27 x 1.5 is
    // 40.5). A price of 1 stays at 1, because 1.5 floors back to it.
    return static_cast<std::int32_t>(std::floor(static_cast<float>(price) * 1.5f));
}

// Attack 4 and health 9 give sqrt(36) = 6. Negative values are raised to 0 so the root is never
// taken of a negative product, and the factors are widened to double before multiplying so large
// rows can't overflow 32 bits.
double UnitStrength(std::int32_t attack, std::int32_t health) {
    return std::sqrt(static_cast<double>(std::max(attack, 0)) * static_cast<double>(std::max(health, 0)));
}
}  // namespace

BalanceModel::BalanceModel()
    : BalanceModel(content::GameData(), content::LevelLayoutLines(),
                   SummonPrices{content::Menus().summonDragonDiamonds, content::Menus().summonArcherDiamonds}) {}

// The game data is held by reference, so it has to outlive the model; the layouts and summon
// prices are the model's own.
BalanceModel::BalanceModel(const game::GameData_SO& d, std::vector<std::string> layoutLines, SummonPrices s)
    : data(d), layouts(std::move(layoutLines)), summons(std::move(s)) {}

// Points into the model's data, or is null when no row has this level, so callers test it before
// use. The first matching row wins.
const game::DragonData* BalanceModel::DragonRow(std::int32_t level) const {
    for (const game::DragonData& row : data.dragonDataArr) {
        if (row.levelNumber == level) return &row;
    }
    return nullptr;
}

const game::ArcherData* BalanceModel::ArcherRow(std::int32_t level) const {
    for (const game::ArcherData& row : data.archerDataArr) {
        if (row.levelNumber == level) return &row;
    }
    return nullptr;
}

// Returned by value, unlike the unit rows, because the fallback is built on the spot. With both
// fallback prices at 1, a level without a row sells units for one coin each, and NextPrice keeps
// them there.
game::LevelData BalanceModel::LevelRow(std::int32_t level) const {
    for (const game::LevelData& row : data.levelDataArr) {
        if (row.levelNumber == level) return row;
    }
    // What the game falls back to for a level without a row.
    return game::LevelData{level, 1, 1, 1.5f};
}

double BalanceModel::Strength(const Squad& squad) const {
    double total = 0.0;
    for (std::int32_t level : squad.dragonLevels) {
        if (const game::DragonData* row = DragonRow(level)) total += UnitStrength(row->attackPower, row->health);
    }
    for (std::int32_t level : squad.archerLevels) {
        if (const game::ArcherData* row = ArcherRow(level)) total += UnitStrength(row->attackPower, row->health);
    }
    return total;
}

Squad BalanceModel::Enemy(std::int32_t level) const {
    Squad enemy;
    // Has to come before the clamp below, whose upper bound would otherwise be 0 and lie under its
    // lower bound of 1, which std::clamp doesn't allow.
    if (layouts.empty()) return enemy;
    // With 100 layouts, levels 0 and 1 both give index 0 and level 250 gives index 99. The parser
    // is then told the layout's own number (index + 1), not the level that was asked for.
    const std::size_t index = static_cast<std::size_t>(std::clamp<std::int32_t>(level, 1, static_cast<std::int32_t>(layouts.size())) - 1);
    for (const content::EnemyMarker& m : content::ParseLayout(layouts[index], static_cast<int>(index) + 1)) {
        (m.type == game::enemyType::dino ? enemy.dragonLevels : enemy.archerLevels).push_back(m.level);
    }
    return enemy;
}

// A dragon row with health 10 and attack 4 adds 35 x 10 + 2 x 4 = 358 coins. The factors are
// 64-bit, so the products are too.
std::int64_t BalanceModel::GuaranteedTakings(std::int32_t level) const {
    const Squad enemy = Enemy(level);
    std::int64_t coins = 0;
    for (std::int32_t l : enemy.dragonLevels) {
        if (const game::DragonData* row = DragonRow(l)) coins += kDragonHitFactor * row->health + kKillFactor * row->attackPower;
    }
    for (std::int32_t l : enemy.archerLevels) {
        if (const game::ArcherData* row = ArcherRow(l)) coins += kArcherHitFactor * row->health + kKillFactor * row->attackPower;
    }
    return coins;
}

// Levels 4, 2, 1 become 3, 1. Lowering every unit by the same step keeps the highest-first order
// without another sort.
Squad BalanceModel::Weaker(const Squad& squad) {
    Squad weaker;
    for (std::int32_t level : squad.dragonLevels) {
        if (level > 1) weaker.dragonLevels.push_back(level - 1);
    }
    for (std::int32_t level : squad.archerLevels) {
        if (level > 1) weaker.archerLevels.push_back(level - 1);
    }
    return weaker;
}

bool BalanceModel::Buy(std::vector<std::int32_t>& levels, std::int32_t topLevel, std::size_t squadSize) {
    return Add(levels, 1, topLevel, squadSize);
}

// `levels` is one kind's list while `squadSize` is the count checked against the board. The check
// comes before merging, so a full board refuses even a unit that would merge at once, and `levels`
// is then unchanged.
bool BalanceModel::Add(std::vector<std::int32_t>& levels, std::int32_t unitLevel, std::int32_t topLevel,
                       std::size_t squadSize) {
    if (squadSize >= kBoardSlots) return false;
    std::int32_t carry = unitLevel;
    // Kept highest first; a new unit merges with its equal, the result with
    // its equal, and so on up to the top level.
    for (;;) {
        const auto equal = std::find(levels.begin(), levels.end(), carry);
        // Adding a 1 to 3, 2, 1 removes each in turn and leaves a single 4. A unit at the top
        // level stops here even when it finds an equal, so several top units can stand side by
        // side.
        if (equal == levels.end() || carry >= topLevel) break;
        levels.erase(equal);
        ++carry;
    }
    levels.push_back(carry);
    std::sort(levels.begin(), levels.end(), std::greater<>());
    return true;
}

NewUnitPace NewUnitPace::Of(const std::vector<LevelPlan>& plans) {
    NewUnitPace pace;
    std::vector<Moment> reached, missing;
    // Starts at unit level 2, as level 1 is what a purchase gives. The first plan that matches
    // sets the level, which is the earliest one only because the plans are in level order.
    auto scan = [&](char kind, std::int32_t top, auto levelsOf) {
        for (std::int32_t unit = 2; unit <= top; ++unit) {
            Moment m{kind, unit, 0};
            for (const LevelPlan& plan : plans) {
                // Holding a higher level means this one was merged on the way.
                const std::vector<std::int32_t>& levels = levelsOf(plan.reasonable);
                if (std::any_of(levels.begin(), levels.end(), [unit](std::int32_t l) { return l >= unit; })) {
                    m.level = plan.level;
                    break;
                }
            }
            (m.level > 0 ? reached : missing).push_back(m);
        }
    };
    // The spelled-out return type makes the lambda hand back a reference; without it each call
    // would copy the vector.
    scan('D', BalanceModel::kTopMergedDragon, [](const Squad& s) -> const std::vector<std::int32_t>& { return s.dragonLevels; });
    scan('A', BalanceModel::kTopMergedArcher, [](const Squad& s) -> const std::vector<std::int32_t>& { return s.archerLevels; });
    // Stable, so moments at the same level keep the scan's order: dragons before archers, lower
    // unit levels first.
    std::stable_sort(reached.begin(), reached.end(), [](const Moment& a, const Moment& b) { return a.level < b.level; });
    const std::int32_t end = plans.empty() ? 0 : plans.back().level;
    std::int32_t previous = plans.empty() ? 0 : plans.front().level;
    // Only a strictly longer stretch replaces the record, so the earliest of equals is kept. For
    // plans 1..20 with moments at 3, 4 and 12, the gaps are 2, 1, 8 and a closing 8, and the
    // result is 4 to 12.
    auto gap = [&](std::int32_t from, std::int32_t to) {
        if (to - from > pace.longestGap) {
            pace.longestGap = to - from;
            pace.gapFrom = from;
            pace.gapTo = to;
        }
    };
    for (const Moment& m : reached) {
        gap(previous, m.level);
        previous = m.level;
    }
    gap(previous, end);
    pace.moments = reached;
    pace.moments.insert(pace.moments.end(), missing.begin(), missing.end());
    return pace;
}

// Considers one card only. When that card is too dear nothing cheaper is tried, so the diamonds
// are carried on to later levels.
void BalanceModel::Summon(PlayerState& player, LevelPlan& plan) const {
    // The best card the squad can merge: its highest unit level below the
    // kind's top, the dragon when both kinds hold the same level.
    auto best = [](const std::vector<std::int32_t>& levels, std::int32_t top) {
        std::int32_t level = 0;
        for (std::int32_t l : levels) {
            if (l < top) level = std::max(level, l);
        }
        return level;
    };
    const std::int32_t dragon = best(player.squad.dragonLevels, kTopMergedDragon);
    const std::int32_t archer = best(player.squad.archerLevels, kTopMergedArcher);
    const bool isDragon = dragon >= archer;
    const std::int32_t level = isDragon ? dragon : archer;
    const std::vector<std::int32_t>& prices = isDragon ? summons.dragon : summons.archer;
    // Level 0 means no unit is left that can merge, and a level beyond the list has no card. Empty
    // price lists end here as well, which is how a model without summons works.
    if (level < 1 || static_cast<std::size_t>(level) > prices.size()) return;
    const std::int64_t price = prices[static_cast<std::size_t>(level - 1)];
    if (price > player.diamonds) return;
    std::vector<std::int32_t>& levels = isDragon ? player.squad.dragonLevels : player.squad.archerLevels;
    // Paid for only after the unit is placed, so a full board costs no diamonds. The card matches
    // a held unit below the top, so it merges at least once: 5, 4 plus a summoned 5 gives 6, 4.
    if (!Add(levels, level, isDragon ? kTopMergedDragon : kTopMergedArcher, player.squad.Size())) return;
    player.diamonds -= price;
    plan.summonedKind = isDragon ? 'D' : 'A';
    plan.summonedLevel = level;
}

// Changes `player` in place through the two references below; the returned plan is a record of
// this level.
LevelPlan BalanceModel::PlayLevel(PlayerState& player, std::int32_t level) const {
    LevelPlan plan;
    plan.level = level;
    plan.walletAtStart = player.wallet;
    plan.diamondsAtStart = player.diamonds;
    std::int64_t& wallet = player.wallet;
    Squad& squad = player.squad;
    const game::LevelData row = LevelRow(level);
    std::int64_t dragonPrice = row.initialDragonSpawnAmount;
    std::int64_t archerPrice = row.initialArcherSpawnAmount;
    bool dragonRoom = true, archerRoom = true;
    for (;;) {
        const bool dragonOk = dragonRoom && dragonPrice <= wallet;
        const bool archerOk = archerRoom && archerPrice <= wallet;
        if (!dragonOk && !archerOk) break;
        // With both prices at 8 and a wallet of 20, the dragon goes first (12 left, next dragon
        // 12), then the archer (4 left, next archer 12), and the loop ends with 4 coins carried
        // over.
        const bool dragon = dragonOk && (!archerOk || dragonPrice <= archerPrice);
        std::int64_t& price = dragon ? dragonPrice : archerPrice;
        // A refused purchase costs nothing and closes that kind for the rest of the level. Without
        // that mark the loop would retry the same purchase forever.
        if (!Buy(dragon ? squad.dragonLevels : squad.archerLevels, dragon ? kTopMergedDragon : kTopMergedArcher,
                 squad.Size())) {
            (dragon ? dragonRoom : archerRoom) = false;
            continue;
        }
        wallet -= price;
        plan.spent += price;
        price = NextPrice(price);
        ++plan.purchases;
    }
    // Comes after the purchases so it picks from the merged squad, and before the copy below so
    // the recorded squad includes the summoned unit.
    Summon(player, plan);
    plan.reasonable = squad;
    plan.weaker = Weaker(squad);
    plan.enemy = Enemy(level);
    plan.reasonableStrength = Strength(plan.reasonable);
    plan.weakerStrength = Strength(plan.weaker);
    plan.enemyStrength = Strength(plan.enemy);
    plan.guaranteedTakings = GuaranteedTakings(level);
    // Credited after all spending, so a level's takings and diamonds first count at the next one.
    wallet += plan.guaranteedTakings;
    player.diamonds += kDiamondsPerWin;
    return plan;
}

// A lastLevel below 1 gives an empty vector, so PlanFor, which takes the last element, needs a
// level of at least 1.
std::vector<LevelPlan> BalanceModel::Plan(std::int32_t lastLevel) const {
    std::vector<LevelPlan> plans;
    PlayerState player = FreshInstall();
    for (std::int32_t level = 1; level <= lastLevel; ++level) plans.push_back(PlayLevel(player, level));
    return plans;
}

}  // namespace tools
