// Scripts are checked against the registry of operation tables before any
// instance exists, so every class whose instances have operations must be
// registered under the name its instances report, with the same table.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/OperationTable.h"
#include "game/level/LevelManager.h"
#include "tests/game/GameSceneFixture.h"

namespace {
using OperationRegistryTest = gametest::GameSceneFixture;
}

TEST_F(OperationRegistryTest, EveryClassWithOperationsInTheGameSceneIsRegisteredUnderItsName) {
    Boot(R"({"Level":3,"playerDragonLevels":[2,1],"playerArcherLevels":[1]})");
    game::LevelManager::instance->Battle();
    eng->StepSeconds(3.0);  // arrows in flight, animators running
    std::set<std::string> seen;
    eng->ForEachNode([&](engine::Node& node) {
        for (const auto& c : node.Components()) {
            const engine::OperationTable* table = c->Operations();
            if (!table || !seen.insert(c->ClassName()).second) continue;
            EXPECT_EQ(engine::OperationTable::ForClass(c->ClassName()), table)
                << c->ClassName() << " has operations but is not registered under that name";
        }
    });
    EXPECT_TRUE(seen.count("LevelManager") && seen.count("GameManager"));
}

TEST(OperationRegistry, TablesKnowTheirParametersKindsAndRanges) {
    const engine::OperationTable* table = engine::OperationTable::ForClass("GameManager");
    ASSERT_NE(table, nullptr);
    const auto* parameters = table->Parameters("AddNewDragon");
    ASSERT_NE(parameters, nullptr);
    ASSERT_EQ(parameters->size(), 1u);
    EXPECT_EQ((*parameters)[0].kind, engine::OperationParameter::Kind::Integer);
    EXPECT_EQ((*parameters)[0].min, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ((*parameters)[0].max, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(table->Parameters("NoSuchOperation"), nullptr);
    EXPECT_EQ(engine::OperationTable::ForClass("NoSuchClass"), nullptr);
}
