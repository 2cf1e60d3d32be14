#include <algorithm>
#include <functional>

#include "engine/core/Node.h"
#include "game/level/ShowcaseHooks.h"
#include "game/ui/UiManager.h"
#include "game/units/ArcherHandler.h"
#include "game/units/BattlePositionerHandler.h"
#include "game/units/CameraHandler.h"
#include "game/units/DragonHandler.h"
#include "game/units/ParticleEffect.h"
#include "tests/game/GameSceneFixture.h"

using namespace game;
using gametest::GameSceneFixture;

namespace {
struct FakeCamera : engine::Component, ShowcaseHooks {
    bool animating = false;
    int dragonShows = 0;
    int archerShows = 0;
    void Awake() override { ShowcaseHooks::Register(this, this); }
    bool IsAnimating() const override { return animating; }
    void AniamteForDragon(DragonHandler*, float, float, float, std::int32_t) override { ++dragonShows; }
    void AniamteForArcher(ArcherHandler*, float, float, float, std::int32_t) override { ++archerShows; }
};

std::string SavedSquad(int dragons, int dragonLevel, int archers, int archerLevel) {
    std::string d, a;
    for (int i = 0; i < dragons; ++i) d += (i ? "," : "") + std::to_string(dragonLevel);
    for (int i = 0; i < archers; ++i) a += (i ? "," : "") + std::to_string(archerLevel);
    return "{\"Level\":2,\"dinoLevel\":20,\"archerLevel\":12,\"playerDragonLevels\":[" + d + "],\"playerArcherLevels\":[" + a + "]}";
}

using SquadSetUpTest = GameSceneFixture;

int Occupied(const std::vector<engine::Ref<BattlePositionerHandler>>& slots) {
    int n = 0;
    for (const auto& s : slots) n += s->EnableBaseHighLighter() ? 1 : 0;
    return n;
}
}  // namespace

TEST_F(SquadSetUpTest, SavedDragonsSpillOntoArcherSlotsAndCrowdOutArchers) {
    Boot(SavedSquad(10, 14, 7, 12));
    GameManager& g = Squad();
    const auto& units = g.Player->Children();
    int dragons = 0, archers = 0, dragonsOnArcherSide = 0;
    for (const auto& n : units) {
        if (!n->IsAlive()) continue;
        if (auto* d = n->GetComponent<DragonHandler>()) {
            ++dragons;
            EXPECT_EQ(d->level, 13);
            EXPECT_TRUE(d->_sattle);
            for (const auto& s : g.archerPositionHandlerArr) dragonsOnArcherSide += s == d->_currentBattlePositionerHandler ? 1 : 0;
        } else if (auto* a = n->GetComponent<ArcherHandler>()) {
            ++archers;
            EXPECT_EQ(a->level, 11);
        }
    }
    EXPECT_EQ(dragons, 10);
    EXPECT_EQ(dragonsOnArcherSide, 2);
    EXPECT_EQ(archers, 5);  // the two archers without a slot are dropped
    EXPECT_EQ(Occupied(g.dragonPositionHandlerArr) + Occupied(g.archerPositionHandlerArr), 15);
    EXPECT_EQ(g.unlockedDragonLevel, 13);
    EXPECT_EQ(g.unlockedArcherLevel, 11);
    EXPECT_FALSE(g.AddNewDragon(0));
    EXPECT_FALSE(g.AddNewArcher(0));
    eng->Step();
    EXPECT_EQ(g.Player->ChildCount(), 15);
}

TEST_F(SquadSetUpTest, NewUnitsPreferTheDefaultSlotThenTheirSideThenTheOther) {
    Boot();
    GameManager& g = Squad();
    ASSERT_TRUE(g.AddNewDragon(0));
    auto* first = g.Player->GetChild(0)->GetComponent<DragonHandler>();
    EXPECT_EQ(first->_currentBattlePositionerHandler, g.defaultDragonPositionHandler);
    EXPECT_EQ(first->level, g.dragonLevel);
    EXPECT_NE(g.defaultDragonPositionHandler, g.dragonPositionHandlerArr[0]);
    ASSERT_TRUE(g.AddNewDragon(0));
    EXPECT_EQ(g.Player->GetChild(1)->GetComponent<DragonHandler>()->_currentBattlePositionerHandler,
              g.dragonPositionHandlerArr[0]);
    ASSERT_TRUE(g.AddNewArcher(0));
    EXPECT_EQ(g.Player->GetChild(2)->GetComponent<ArcherHandler>()->_currentBattlePositionerHandler,
              g.defaultArcherPositionHandler);
    // Release steps: the slot is marked at once and the unit settles 0.25 s later.
    EXPECT_TRUE(g.defaultArcherPositionHandler->EnableBaseHighLighter());
    EXPECT_FALSE(g.Player->GetChild(2)->GetComponent<ArcherHandler>()->_sattle);
    eng->StepSeconds(0.3);
    EXPECT_TRUE(g.Player->GetChild(2)->GetComponent<ArcherHandler>()->_sattle);
    for (int i = 3; i < 15; ++i) ASSERT_TRUE(g.AddNewDragon(0)) << i;
    EXPECT_FALSE(g.AddNewArcher(0));
    eng->Step();
    EXPECT_EQ(g.Player->ChildCount(), 15);
}

TEST_F(SquadSetUpTest, SummonsShowcaseOnlyWhenTheCameraIsIdle) {
    Boot();
    GameManager& g = Squad();
    // Without a showcase camera a summoned unit is placed at once.
    eng->Destroy(CameraHandler::instance.Get());
    ASSERT_TRUE(g.AddNewDragon(5));
    EXPECT_FALSE(g.summonAnimation);

    auto* camera = eng->CreateNode("camera")->AddComponent<FakeCamera>();
    ASSERT_TRUE(g.AddNewDragon(13));
    EXPECT_TRUE(g.summonAnimation);
    EXPECT_EQ(camera->dragonShows, 1);
    EXPECT_EQ(g.mergeParticles->PlayCount(), 1);
    EXPECT_FALSE(g.Player->GetChild(0)->ActiveSelf());  // the squad is hidden
    EXPECT_TRUE(g.Player->GetChild(1)->ActiveSelf());   // the new unit joins after

    camera->animating = true;
    ASSERT_TRUE(g.AddNewArcher(11));
    EXPECT_EQ(camera->archerShows, 0);
    EXPECT_EQ(g.mergeParticles->PlayCount(), 1);

    g.OnAnimationComplete(nullptr, nullptr, 13);
    EXPECT_FALSE(g.summonAnimation);
    eng->StepSeconds(3.0);
    EXPECT_TRUE(g.Player->GetChild(0)->ActiveSelf());
}

namespace {
// Every living squad unit names a slot of its own, and every such slot reads taken.
void ExpectOneUnitPerSlot(GameManager& g) {
    std::vector<const BattlePositionerHandler*> seen;
    for (const auto& child : g.Player->Children()) {
        if (!child->IsAlive()) continue;
        const BattlePositionerHandler* slot = nullptr;
        if (auto* d = child->GetComponent<DragonHandler>()) slot = d->_currentBattlePositionerHandler.Get();
        else if (auto* a = child->GetComponent<ArcherHandler>()) slot = a->_currentBattlePositionerHandler.Get();
        ASSERT_NE(slot, nullptr) << child->Name();
        EXPECT_EQ(std::count(seen.begin(), seen.end(), slot), 0) << "two units on one slot";
        EXPECT_TRUE(slot->EnableBaseHighLighter());
        seen.push_back(slot);
    }
}
}  // namespace

// While the squad hides for a showcase the slots' rays see none of it; a unit
// added meanwhile (rare unit, free unit, the second unit of an offer) or the
// fresh unit of a showcased merge must still find a slot of its own.
TEST_F(SquadSetUpTest, UnitsAddedDuringAShowcaseNeverShareASlot) {
    struct Case {
        const char* name;
        std::function<void(GameManager&)> startShowcase;
    };
    const Case cases[] = {
        {"a summon showcase", [](GameManager& g) { ASSERT_TRUE(g.AddNewArcher(5)); }},
        {"a merge showcase",
         [](GameManager& g) {
             DragonHandler* survivor = nullptr;
             DragonHandler* carried = nullptr;
             for (const auto& child : g.Player->Children()) {
                 auto* d = child->GetComponent<DragonHandler>();
                 if (!d || d->level != 2) continue;
                 (survivor ? carried : survivor) = d;
             }
             ASSERT_TRUE(survivor && carried);
             engine::Engine::Current().Destroy(&carried->GetNode());
             g.MergeDragon(survivor->_currentBattlePositionerHandler.Get(), 3, survivor->GetNode().Position(), survivor);
             ASSERT_TRUE(g.dragonAimating);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two level-2 dragons on the default slot and the first free one, an archer beside them.
        Boot("{\"Level\":4,\"dinoLevel\":2,\"archerLevel\":1,\"playerDragonLevels\":[2,2],\"playerArcherLevels\":[1]}");
        GameManager& g = Squad();
        c.startShowcase(g);
        eng->StepFrames(3);  // the rays have looked at the hidden squad
        // The camera is busy, so these are placed at once.
        ASSERT_TRUE(g.AddNewDragon(13));
        ASSERT_TRUE(g.AddNewArcher(11));
        ASSERT_TRUE(g.AddNewDragon(0));
        // A merge showcase waits for the player to dismiss the new-warrior card.
        if (game::UiManager* menus = game::UiManager::instance.Get()) menus->ONClickNewWarriorPanelContinue();
        eng->StepSeconds(6.0);
        ExpectOneUnitPerSlot(g);
        // Back in sight, the board still knows which slots are free.
        int units = 0;
        for (const auto& child : g.Player->Children()) units += child->IsAlive() ? 1 : 0;
        EXPECT_EQ(Occupied(g.dragonPositionHandlerArr) + Occupied(g.archerPositionHandlerArr), units);
        eng.reset();
    }
}
