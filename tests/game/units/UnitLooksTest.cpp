// How units read at a glance: sides from tags, colours as the snapshot
// writes them, screen points through the camera, and the drag state (the
// partners a carried unit could merge with, the slot under it).
#include <gtest/gtest.h>

#include "game/units/UnitLooks.h"
#include "tests/game/units/DragonFixture.h"

using namespace game;
using gametest::DragonFixture;

namespace {

TEST(UnitLooks, TagsGiveTheSideAndEachSideItsOwnColour) {
    struct Case {
        const char* tag;
        std::optional<Team> team;
    };
    const Case cases[] = {{"TeamDragon", Team::Player}, {"TeamArcher", Team::Player}, {"AiDragon", Team::Enemy},
                          {"AiArcher", Team::Enemy},     {"BattlePositioner", std::nullopt}, {"Untagged", std::nullopt},
                          {"", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(TeamOfTag(c.tag), c.team) << c.tag;
    EXPECT_STREQ(TeamName(Team::Player), "player");
    EXPECT_STREQ(TeamName(Team::Enemy), "enemy");
    EXPECT_NE(HexColor(TeamColor(Team::Player)), HexColor(TeamColor(Team::Enemy)));
}

TEST(UnitLooks, HexColoursRoundEachChannelAndClampIt) {
    struct Case {
        engine::Color color;
        const char* hex;
    };
    const Case cases[] = {{{0, 0, 0, 1}, "#000000"},         {{1, 1, 1, 1}, "#FFFFFF"},
                          {{0.5f, 0.25f, 0.75f, 1}, "#8040BF"}, {{-1.0f, 2.0f, 0.0f, 0.0f}, "#00FF00"}};
    for (const Case& c : cases) EXPECT_EQ(HexColor(c.color), c.hex);
    EXPECT_EQ(LevelBadge(7), "7");
    EXPECT_EQ(LevelBadge(13), "13");
}

using UnitLooksBoardTest = DragonFixture;

TEST_F(UnitLooksBoardTest, ScreenPointsAreTopLeftAndNothingBehindTheCamera) {
    const engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    const engine::Vector3 ahead = camera->GetNode().Position() + camera->GetNode().Forward() * 10.0f;
    const auto centre = DeviceScreenPoint(*camera, ahead);
    ASSERT_TRUE(centre.has_value());
    EXPECT_NEAR(centre->x, camera->PixelWidth() * 0.5f, 1.0f);
    EXPECT_NEAR(centre->y, camera->PixelHeight() * 0.5f, 1.0f);
    // A point higher in the world is higher on the screen: a smaller y from the top.
    const auto above = DeviceScreenPoint(*camera, ahead + camera->GetNode().Up());
    ASSERT_TRUE(above.has_value());
    EXPECT_LT(above->y, centre->y);
    EXPECT_FALSE(DeviceScreenPoint(*camera, camera->GetNode().Position() - camera->GetNode().Forward() * 5.0f).has_value());
}

TEST_F(UnitLooksBoardTest, ACarriedDragonMarksItsEqualsAsPartnersAndTheSlotUnderIt) {
    GameManager& g = Squad();
    BattlePositionerHandler* home = g.dragonPositionHandlerArr[0].Get();
    DragonHandler* carried = OnSlot(3, home);
    DragonHandler* equal = OnSlot(3, g.dragonPositionHandlerArr[1].Get());
    OnSlot(4, g.dragonPositionHandlerArr[2].Get());                       // another level
    DragonHandler* top = OnSlot(12, g.dragonPositionHandlerArr[6].Get());  // above the merge cap
    OnSlot(12, g.dragonPositionHandlerArr[7].Get());
    eng->StepSeconds(0.5);
    EXPECT_EQ(CurrentDragLook().dragged, nullptr);
    EXPECT_TRUE(CurrentDragLook().partners.empty());

    Press(carried->GetNode().Position());
    DragLook look = CurrentDragLook();
    EXPECT_EQ(look.dragged, &carried->GetNode());
    EXPECT_EQ(look.partners, std::vector<const engine::Node*>{&equal->GetNode()});
    EXPECT_EQ(look.slotUnder, home);
    Release();
    eng->StepSeconds(0.5);

    // Level 12 dragons never merge: none is a partner of the other.
    Press(top->GetNode().Position());
    look = CurrentDragLook();
    EXPECT_EQ(look.dragged, &top->GetNode());
    EXPECT_TRUE(look.partners.empty());
    Release();
}

}  // namespace
