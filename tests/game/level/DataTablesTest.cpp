/*
 * Checks how level and unit rows are looked up, and whether the authored game content obeys the
 * rules the game's balance depends on. The DataManager tests fill a small table by hand and ask
 * for rows that are duplicated, missing or later changed. The content tests need no engine: they
 * read the shipped tables, layouts and board directly and compare neighbouring levels with each
 * other. Layout parsing reports problems through the log, so those tests clear it first and then
 * look at what was written.
 */
#include <gtest/gtest.h>

#include "content/Board.h"
#include "content/EnvironmentLooks.h"
#include "content/LevelLayouts.h"
#include "content/UnitRows.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/level/DataManager.h"
#include "tools/BalanceModel.h"

using namespace game;

namespace {
struct DataManagerTest : ::testing::Test {
    // The lambda is called on the spot because the option must be set before the engine's
    // constructor runs, and a member initialiser leaves no room for statements.
    engine::Engine eng{[] {
        engine::EngineOptions o;
        o.persistentPreferences = false;
        return o;
    }()};
    GameData_SO asset;
    DataManager* data = nullptr;
    void SetUp() override {
        data = eng.CreateNode("data")->AddComponent<DataManager>();
        // The manager keeps a pointer to the asset, so tests can fill the table after SetUp and
        // the lookups see the new rows.
        data->gameData_SO = &asset;
    }
};
}  // namespace

// Lookups take the first row with a matching number: level 4 yields 10 and never reaches the row
// with 20.
TEST_F(DataManagerTest, FirstOfDuplicateRowsWins) {
    asset.levelDataArr = {{4, 10, 11, 1.5f}, {4, 20, 21, 2.0f}};
    asset.dragonDataArr = {DragonData{.levelNumber = 2, .attackPower = 7}, DragonData{.levelNumber = 2, .attackPower = 9}};
    asset.archerDataArr = {ArcherData{.levelNumber = 3, .health = 30}, ArcherData{.levelNumber = 3, .health = 40}};
    EXPECT_EQ(data->GetLevelData(4).initialDragonSpawnAmount, 10);
    EXPECT_EQ(data->GetDragonData(2).attackPower, 7);
    EXPECT_EQ(data->GetArcherData(3).health, 30);
}

TEST_F(DataManagerTest, MissingRowsGiveTheDefaultRowsWithoutAMessage) {
    asset.levelDataArr = {{1, 2, 2, 1.5f}};
    engine::Log::Clear();
    // Runs the same checks for a table without the row and for no table at all. The casts give
    // both list elements one pointer type, which the braced list needs.
    for (const GameData_SO* source : {static_cast<const GameData_SO*>(&asset), static_cast<const GameData_SO*>(nullptr)}) {
        data->gameData_SO = source;
        const LevelData l = data->GetLevelData(77);
        // The default row carries the number that was asked for, so the caller cannot tell from it
        // that the row was missing.
        EXPECT_EQ(l.levelNumber, 77);
        EXPECT_EQ(l.initialDragonSpawnAmount, 1);
        EXPECT_EQ(l.initialArcherSpawnAmount, 1);
        EXPECT_FLOAT_EQ(l.incrementFactor, 1.5f);
        const DragonData d = data->GetDragonData(20);
        EXPECT_EQ(d.levelNumber, 20);
        EXPECT_EQ(d.attackPower, 2);
        EXPECT_EQ(d.health, 5);
        // A default unit row has fighting values but scale 0, no model and no ragdoll, so it
        // cannot put a visible unit on the board.
        EXPECT_EQ(d.scale, 0.0f);
        EXPECT_FALSE(d.model);
        EXPECT_FALSE(d.ragDoll);
        const ArcherData a = data->GetArcherData(0);
        EXPECT_EQ(a.attackPower, 2);
        EXPECT_EQ(a.health, 5);
        EXPECT_FALSE(a.model);
    }
    EXPECT_TRUE(engine::Log::Lines().empty());
}

TEST_F(DataManagerTest, ReturnedRowsAreCopies) {
    asset.dragonDataArr = {DragonData{.levelNumber = 1, .attackPower = 3}};
    DragonData row = data->GetDragonData(1);
    row.attackPower = 999;
    EXPECT_EQ(asset.dragonDataArr[0].attackPower, 3);
    EXPECT_EQ(data->GetDragonData(1).attackPower, 3);
}

TEST_F(DataManagerTest, TheLastManagerToWakeIsTheInstance) {
    auto* second = eng.CreateNode("data2")->AddComponent<DataManager>();
    // SetUp has already woken one manager, so this shows that a later one replaces it.
    EXPECT_EQ(DataManager::instance.Get(), second);
}

// ---- the authored content

TEST(ContentTest, UnitRowsCoverEveryPlayableLevelAndMergesAreClearlyStronger) {
    const GameData_SO& data = content::GameData();
    // Returns the first match, as the manager's lookup does, but gives null for a missing row
    // where the manager would hide the gap behind default values.
    auto dragon = [&](int level) -> const DragonData* {
        for (const auto& r : data.dragonDataArr) if (r.levelNumber == level) return &r;
        return nullptr;
    };
    auto archer = [&](int level) -> const ArcherData* {
        for (const auto& r : data.archerDataArr) if (r.levelNumber == level) return &r;
        return nullptr;
    };
    for (int level = 1; level <= 13; ++level) {
        const DragonData* d = dragon(level);
        // Must be an ASSERT: the following lines dereference the row, as does the next level's
        // comparison with it.
        ASSERT_NE(d, nullptr) << "dragon " << level;
        EXPECT_TRUE(d->model && d->ragDoll) << "dragon " << level;
        EXPECT_GT(d->scale, 0.0f);
        EXPECT_GT(d->colliderRadius, 0.0f);
        // Merges (2..12) at least double both; the rare 13 is well above 12.
        const int factor = level == 13 ? 3 : 4;
        if (level > 1) {
            const DragonData* lower = dragon(level - 1);
            // Both sides are doubled to express a factor of one and a half in integers. Factor 4
            // demands at least twice the lower level; factor 3 demands 1.5 times, so a level 12
            // attack of 100 would need 150 at level 13.
            EXPECT_GE(2 * d->attackPower, factor * lower->attackPower) << "dragon " << level;
            EXPECT_GE(2 * d->health, factor * lower->health) << "dragon " << level;
        }
    }
    for (int level = 1; level <= 11; ++level) {
        const ArcherData* a = archer(level);
        ASSERT_NE(a, nullptr) << "archer " << level;
        EXPECT_TRUE(a->model && a->ragDoll);
        if (level > 1) {
            EXPECT_GE(a->attackPower, 2 * archer(level - 1)->attackPower) << "archer " << level;
            EXPECT_GE(a->health, 2 * archer(level - 1)->health) << "archer " << level;
        }
    }
}

TEST(ContentTest, LevelOnePricesLetTheTutorialBuyDragonArcherDragonFromEightCoins) {
    const GameData_SO& data = content::GameData();
    ASSERT_FALSE(data.levelDataArr.empty());
    const LevelData& first = data.levelDataArr.front();
    ASSERT_EQ(first.levelNumber, 1);
    // The second dragon costs 1.5 times the first, cut down to whole coins. With prices of 2 and 2
    // the purchases would cost 2 + 2 + 3 = 7, which fits into 8.
    const int secondDragon = static_cast<int>(static_cast<float>(first.initialDragonSpawnAmount) * 1.5f);
    EXPECT_LE(first.initialDragonSpawnAmount + first.initialArcherSpawnAmount + secondDragon, 8);
    // Every level a player can reach before the replay range has its own prices.
    for (int level = 1; level <= 100; ++level) {
        bool found = false;
        for (const auto& r : data.levelDataArr) found = found || r.levelNumber == level;
        EXPECT_TRUE(found) << "level " << level;
    }
}

TEST(ContentTest, LayoutsAreReadableAndGrowStronger) {
    engine::Log::Clear();
    const auto& lines = content::LevelLayoutLines();
    // Every level up to 100 has a layout of its own (the replays above 100 draw from 35..94).
    ASSERT_EQ(lines.size(), 100u);
    // Strength as the balance model counts it (sqrt(attack x health) summed
    // over the markers), since a dragon and an archer of one level are not
    // equally strong.
    const tools::BalanceModel model;
    double previous = 0.0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto markers = content::ParseLayout(lines[i], static_cast<int>(i) + 1);
        ASSERT_FALSE(markers.empty()) << "layout " << i + 1;
        // The limits lie one below the highest unit rows checked above, 13 for dragons and 11 for
        // archers, so enemies always have an authored row.
        for (const auto& m : markers) EXPECT_LE(m.level, m.type == enemyType::dino ? 12 : 10);
        const double strength = model.Strength(model.Enemy(static_cast<int>(i) + 1));
        // Strictly greater: two neighbouring layouts of equal strength fail, and so does a first
        // layout of strength 0.
        EXPECT_GT(strength, previous) << "layout " << i + 1;
        previous = strength;
    }
    // The parser logs tokens it cannot read and goes on, so an empty log is the proof that no
    // marker was lost.
    EXPECT_TRUE(engine::Log::Lines().empty());
}

TEST(ContentTest, BadLayoutTokensAreReportedAndSkipped) {
    engine::Log::Clear();
    // Two of the six tokens are valid, D3 and A4. The others have an unknown letter, no number,
    // level 0, or characters after the number.
    const auto markers = content::ParseLayout("D3 X2 A A0 A4 D2x", 7);
    ASSERT_EQ(markers.size(), 2u);
    EXPECT_EQ(markers[0].type, enemyType::dino);
    EXPECT_EQ(markers[0].level, 3);
    EXPECT_EQ(markers[1].type, enemyType::archer);
    EXPECT_EQ(markers[1].level, 4);
    EXPECT_TRUE(engine::Log::Contains("Level layout 7: cannot read marker 'X2'"));
    EXPECT_TRUE(engine::Log::Contains("'D2x'"));
}

TEST(ContentTest, BoardHoldsFifteenSlotsAndThereAreAtLeastThreeEnvironments) {
    const auto& board = content::Board();
    EXPECT_EQ(board.dragonSlots.size() + board.archerSlots.size(), 15u);
    // The cast turns a negative index into a huge number, so this one comparison checks both ends
    // of the range.
    EXPECT_LT(static_cast<std::size_t>(board.defaultDragonSlot), board.dragonSlots.size());
    EXPECT_LT(static_cast<std::size_t>(board.defaultArcherSlot), board.archerSlots.size());
    for (const auto& s : board.dragonSlots) {
        // Slots may lie exactly on the border. Height is not compared, as the board's area is
        // given by x and z.
        EXPECT_TRUE(s.x >= board.leftDown.x && s.x <= board.rightUp.x && s.z >= board.leftDown.z && s.z <= board.rightUp.z);
    }
    for (const auto& s : board.archerSlots) {
        EXPECT_TRUE(s.x >= board.leftDown.x && s.x <= board.rightUp.x && s.z >= board.leftDown.z && s.z <= board.rightUp.z);
    }
    EXPECT_GE(content::EnvironmentLooks().size(), 3u);
}
