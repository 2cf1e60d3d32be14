#include "engine/core/Node.h"
#include "game/units/ArcherHandler.h"
#include "game/units/BattlePositionerHandler.h"
#include "tests/game/GameSceneFixture.h"

using namespace game;
using gametest::GameSceneFixture;

// ---- the slot's upward ray

namespace {
struct SlotRayTest : GameSceneFixture {
    BattlePositionerHandler* slot = nullptr;
    ArcherHandler* unit = nullptr;
    void SetUp() override {
        GameSceneFixture::SetUp();
        Boot();
        slot = Squad().archerPositionHandlerArr[0].Get();
        engine::Node* n = Squad().archer.Instantiate(Squad().Player.Get(), false);
        unit = n->GetComponent<ArcherHandler>();
        unit->SetArcher(1, "TeamArcher");
    }
};
}  // namespace

TEST_F(SlotRayTest, NothingAboveFreesTheSlotEvenIfAUnitNamesIt) {
    unit->GetNode().SetPosition({50, 0, 50});
    unit->_currentBattlePositionerHandler = engine::Ref<BattlePositionerHandler>(slot);
    slot->SetEnableBaseHighLighter(true);
    eng->Step();
    EXPECT_FALSE(slot->EnableBaseHighLighter());
}

TEST_F(SlotRayTest, AFreeSlotUnderASettledUnitStaysFree) {
    unit->GetNode().SetPosition(slot->pos);
    unit->_sattle = true;
    eng->Step();
    EXPECT_FALSE(slot->EnableBaseHighLighter());
    EXPECT_FALSE(unit->_currentBattlePositionerHandler);
}

TEST_F(SlotRayTest, AnOccupiedSlotUnderAMovingUnitKeepsItsFlagWithoutRelinking) {
    unit->GetNode().SetPosition(slot->pos);
    unit->_sattle = false;
    slot->SetEnableBaseHighLighter(true);
    eng->Step();
    EXPECT_TRUE(slot->EnableBaseHighLighter());
    EXPECT_FALSE(unit->_currentBattlePositionerHandler);
}

TEST_F(SlotRayTest, AnOccupiedSlotRelinksTheSettledUnitAboveIt) {
    unit->GetNode().SetPosition(slot->pos);
    unit->_sattle = true;
    unit->_currentBattlePositionerHandler = Squad().archerPositionHandlerArr[5];
    slot->SetEnableBaseHighLighter(true);
    eng->Step();
    EXPECT_TRUE(slot->EnableBaseHighLighter());
    EXPECT_EQ(unit->_currentBattlePositionerHandler.Get(), slot);
}
