#include "tools/BalanceModel.h"

#include <algorithm>
#include <cmath>

#include "content/LevelLayouts.h"
#include "content/UnitRows.h"

namespace tools {
namespace {
constexpr std::int64_t kDragonHitFactor = 35;
constexpr std::int64_t kArcherHitFactor = 25;
constexpr std::int64_t kKillFactor = 2;

// The price after a purchase, as the buy button computes it (single precision).
std::int64_t NextPrice(std::int64_t price) {
    return static_cast<std::int32_t>(std::floor(static_cast<float>(price) * 1.5f));
}

double UnitStrength(std::int32_t attack, std::int32_t health) {
    return std::sqrt(static_cast<double>(std::max(attack, 0)) * static_cast<double>(std::max(health, 0)));
}
}  // namespace

BalanceModel::BalanceModel() : BalanceModel(content::GameData(), content::LevelLayoutLines()) {}

BalanceModel::BalanceModel(const game::GameData_SO& d, std::vector<std::string> layoutLines)
    : data(d), layouts(std::move(layoutLines)) {}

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
    if (layouts.empty()) return enemy;
    const std::size_t index = static_cast<std::size_t>(std::clamp<std::int32_t>(level, 1, static_cast<std::int32_t>(layouts.size())) - 1);
    for (const content::EnemyMarker& m : content::ParseLayout(layouts[index], static_cast<int>(index) + 1)) {
        (m.type == game::enemyType::dino ? enemy.dragonLevels : enemy.archerLevels).push_back(m.level);
    }
    return enemy;
}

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
    if (squadSize >= kBoardSlots) return false;
    std::int32_t carry = 1;
    // Kept highest first; a new unit merges with its equal, the result with
    // its equal, and so on up to the top level.
    for (;;) {
        const auto equal = std::find(levels.begin(), levels.end(), carry);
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
    scan('D', BalanceModel::kTopMergedDragon, [](const Squad& s) -> const std::vector<std::int32_t>& { return s.dragonLevels; });
    scan('A', BalanceModel::kTopMergedArcher, [](const Squad& s) -> const std::vector<std::int32_t>& { return s.archerLevels; });
    std::stable_sort(reached.begin(), reached.end(), [](const Moment& a, const Moment& b) { return a.level < b.level; });
    const std::int32_t end = plans.empty() ? 0 : plans.back().level;
    std::int32_t previous = plans.empty() ? 0 : plans.front().level;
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

std::vector<LevelPlan> BalanceModel::Plan(std::int32_t lastLevel) const {
    std::vector<LevelPlan> plans;
    std::int64_t wallet = kStartingCoins;
    Squad squad;
    for (std::int32_t level = 1; level <= lastLevel; ++level) {
        LevelPlan plan;
        plan.level = level;
        plan.walletAtStart = wallet;
        const game::LevelData row = LevelRow(level);
        std::int64_t dragonPrice = row.initialDragonSpawnAmount;
        std::int64_t archerPrice = row.initialArcherSpawnAmount;
        bool dragonRoom = true, archerRoom = true;
        for (;;) {
            const bool dragonOk = dragonRoom && dragonPrice <= wallet;
            const bool archerOk = archerRoom && archerPrice <= wallet;
            if (!dragonOk && !archerOk) break;
            const bool dragon = dragonOk && (!archerOk || dragonPrice <= archerPrice);
            if (dragon) {
                if (!Buy(squad.dragonLevels, kTopMergedDragon, squad.Size())) {
                    dragonRoom = false;
                    continue;
                }
                wallet -= dragonPrice;
                plan.spent += dragonPrice;
                dragonPrice = NextPrice(dragonPrice);
            } else {
                if (!Buy(squad.archerLevels, kTopMergedArcher, squad.Size())) {
                    archerRoom = false;
                    continue;
                }
                wallet -= archerPrice;
                plan.spent += archerPrice;
                archerPrice = NextPrice(archerPrice);
            }
            ++plan.purchases;
        }
        plan.reasonable = squad;
        plan.weaker = Weaker(squad);
        plan.enemy = Enemy(level);
        plan.reasonableStrength = Strength(plan.reasonable);
        plan.weakerStrength = Strength(plan.weaker);
        plan.enemyStrength = Strength(plan.enemy);
        plan.guaranteedTakings = GuaranteedTakings(level);
        wallet += plan.guaranteedTakings;
        plans.push_back(std::move(plan));
    }
    return plans;
}

}  // namespace tools
