#pragma once
// The balance model: which squad a player could reasonably have at each
// level, worked out from the authored prices, unit rows and level layouts
// alone (no battle is fought here).
//
// Model, level by level from a fresh install (8 coins, level 1):
//   1. At the start of level L the wallet is spent on ordinary purchases
//      (level-1 units): each purchase takes the cheaper of the next dragon
//      and the next archer (a tie goes to the dragon), starting from level
//      L's prices, each kind's price rising to floor(price x 1.5) after each
//      of its purchases, as long as the wallet covers it and the board (15
//      slots) has room.
//   2. After every purchase equal units are merged greedily, lowest levels
//      first, so each kind ends up as the binary digits of what was bought
//      (dragons merge up to 12, archers up to 10). Merging is what unlocks
//      levels, so the unlocked levels never cap this squad.
//   3. Diamonds: a fresh install holds 3 and every won level pays 3 more
//      (no ad needed). The player saves them for the summon card that is
//      worth the most: the card of the highest unit level the squad holds
//      that still merges (dragons up to 11, archers up to 9; the dragon
//      when both kinds are equal). After the level's purchases, when the
//      diamonds cover that card and the board has room, it is summoned and
//      merged at once. The summon panel shows every unlocked level's card,
//      and a level the squad holds is unlocked. A card of level L is worth
//      2^(L-1) purchases, so this is how a player gets past the purchases a
//      level's rising prices allow (dragon 12 is 2048 purchases).
//   4. The level is won and pays its guaranteed takings: every hit on an
//      enemy pays (attack + victim's attack) x 35 (dragon) or x 25 (archer),
//      so killing a unit pays at least 35 (25) x its health, plus the kill
//      bonus of 2 x its attack. Real battles pay more (the report prints
//      both). What takes an ad is left out (the claimed reward multiplier,
//      free and hot-offer units, ad-bought rare units, the diamond top-up),
//      and so are the two free rare units, which are never saved or merged.
// The squad after step 3 is the level's "reasonable" squad; the "weaker"
// squad has every unit one merge level lower (level-1 units are dropped),
// about half the strength.
//
// Strength: the sum over the units of sqrt(attack x health) from the rows,
// a fighting value that adds up across a team (a level-1 dragon is 6).
#include <cstdint>
#include <string>
#include <vector>

#include "game/level/GameData_SO.h"
#include "tools/Squad.h"

namespace tools {

struct LevelPlan {
    std::int32_t level = 0;
    std::int64_t walletAtStart = 0;   // coins before the level's purchases
    int purchases = 0;                // units bought at this level
    std::int64_t spent = 0;
    std::int64_t guaranteedTakings = 0;  // coins a win pays at least
    std::int64_t diamondsAtStart = 0;
    char summonedKind = 0;            // 'D' or 'A': a summon card bought this level; 0 none
    std::int32_t summonedLevel = 0;
    Squad reasonable;
    Squad weaker;
    Squad enemy;                      // the level's layout
    double reasonableStrength = 0.0;
    double weakerStrength = 0.0;
    double enemyStrength = 0.0;
};

// The new-unit moments of a plan: the level at which the reasonable squad
// first holds each unit level or a higher one of its kind (dragons 2..12,
// archers 2..10); 0 when not reached within the plan.
struct NewUnitPace {
    struct Moment {
        char kind = 'D';          // 'D' dragon, 'A' archer
        std::int32_t unitLevel = 0;
        std::int32_t level = 0;   // 0: not reached
    };
    std::vector<Moment> moments;  // reached ones in level order, then the unreached
    std::int32_t longestGap = 0;  // levels between two moments in a row, or from the last to the plan's end
    std::int32_t gapFrom = 0, gapTo = 0;

    static NewUnitPace Of(const std::vector<LevelPlan>& plans);
};

// Diamonds of the summon card of unit level L at index L - 1 (as the menus
// author them); empty: no summons.
struct SummonPrices {
    std::vector<std::int32_t> dragon;
    std::vector<std::int32_t> archer;
};

// What the player carries from one level to the next.
struct PlayerState {
    std::int64_t wallet = 0;
    std::int64_t diamonds = 0;
    Squad squad;
};

class BalanceModel {
public:
    static constexpr std::int64_t kStartingCoins = 8;
    static constexpr std::int64_t kStartingDiamonds = 3;
    static constexpr std::int64_t kDiamondsPerWin = 3;
    static constexpr std::size_t kBoardSlots = 15;
    static constexpr std::int32_t kTopMergedDragon = 12;
    static constexpr std::int32_t kTopMergedArcher = 10;

    // The authored content (rows, layouts and summon prices of content/).
    BalanceModel();
    BalanceModel(const game::GameData_SO& data, std::vector<std::string> layoutLines, SummonPrices summons = {});

    static PlayerState FreshInstall() { return PlayerState{kStartingCoins, kStartingDiamonds, {}}; }
    // Levels 1..lastLevel, in order, from a fresh install.
    std::vector<LevelPlan> Plan(std::int32_t lastLevel) const;
    // One level of the plan: purchases, a summon, the win's takings and
    // diamonds; `player` moves on to the next level.
    LevelPlan PlayLevel(PlayerState& player, std::int32_t level) const;
    LevelPlan PlanFor(std::int32_t level) const { return Plan(level).back(); }

    double Strength(const Squad& squad) const;
    // The enemy team of a level (levels past the last layout play the last one).
    Squad Enemy(std::int32_t level) const;
    std::int64_t GuaranteedTakings(std::int32_t level) const;
    static Squad Weaker(const Squad& squad);
    // Adds one level-1 unit and merges greedily; false when the board is full.
    static bool Buy(std::vector<std::int32_t>& levels, std::int32_t topLevel, std::size_t squadSize);
    // The same for a unit of `unitLevel` (a summoned one).
    static bool Add(std::vector<std::int32_t>& levels, std::int32_t unitLevel, std::int32_t topLevel, std::size_t squadSize);

private:
    const game::DragonData* DragonRow(std::int32_t level) const;
    const game::ArcherData* ArcherRow(std::int32_t level) const;
    game::LevelData LevelRow(std::int32_t level) const;

    void Summon(PlayerState& player, LevelPlan& plan) const;

    const game::GameData_SO& data;
    std::vector<std::string> layouts;
    SummonPrices summons;
};

}  // namespace tools
