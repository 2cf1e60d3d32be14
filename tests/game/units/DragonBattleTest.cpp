// Dragons in battle: running at the target, stopping, biting on an interval,
// obstacles and teammates, retargeting, victory and death.
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/game/units/DragonFixture.h"

using namespace game;
using gametest::DragonFixture;

namespace {
using DragonBattleTest = DragonFixture;

// Puts dragons on the battlefield, steps the engine and checks which flags, health, coins and
// animation states follow from a contact or a lost target. Battles are built in a fixed order:
// create the units, put them on the rosters with Enlist, then call Start, which sets the contact
// volumes and has chosen a target by the time it returns. Cases about a single contact or hit set
// Battle by hand or call the handler directly instead. Waits are measured in game time, which
// advances with the engine's steps.
double Now() { return engine::Time::GameTime(); }

// Steps frame by frame until `done` holds; false after `seconds`.
template <class F>
bool StepUntil(engine::Engine& eng, F done, double seconds) {
    // The limit is fixed once, in game time. The condition is tested after each step and not
    // before the first, so a condition that already holds still costs one frame, and one that
    // turns true in the last frame still counts.
    const double end = Now() + seconds;
    while (Now() < end) {
        eng.Step();
        if (done()) return true;
    }
    return false;
}

// The box is a trigger, so it can be in contact with the dragon without being solid. The returned
// pointer is meant for contact queries; the scene keeps the node.
engine::Collider* Obstacle(engine::Engine& eng, const engine::Vector3& at, const engine::Vector3& size) {
    engine::Node* n = eng.CreateNode("Rock");
    n->SetTag("Ranger");
    n->SetPosition(at);
    auto* box = n->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = size;
    return box;
}

// Dereferences without a check, so the dragon must carry a SphereCollider. BattleVolumes enables
// that collider and gives it its battle radius, so call it, or Start, before asking for contacts.
engine::Collider& Sphere(DragonHandler* d) { return *d->GetComponent<engine::SphereCollider>(); }
}  // namespace

TEST_F(DragonBattleTest, BitesLandEveryTimerSecondsOfContactAndNotOnFirstTouch) {
    DragonHandler* a = Dragon(1, "TeamDragon", {20, 0, 20});
    DragonHandler* e = Dragon(1, "AiDragon", {20, 0, 21.2f});
    e->Timer = 1000.0f;  // only one side bites
    Enlist(a);
    Enlist(e);
    Start(a);
    Start(e);
    ASSERT_EQ(a->opponent.Get(), &e->GetNode());
    ASSERT_TRUE(StepUntil(*eng, [&] { return a->collisionStay; }, 1.0));
    // Taken at the end of the frame in which the contact was first seen. The first bite is
    // expected one Timer after this moment, which is why the health is still full 0.1 seconds
    // later.
    const double touched = Now();
    const std::int32_t full = e->DragonData.health;
    eng->StepSeconds(0.1);
    EXPECT_EQ(e->dragonHealth, full);
    EXPECT_EQ(a->animator->CurrentState(), "Attack");
    EXPECT_FALSE(a->run);

    // Read after the touch and before the bite, so the difference below is the pay for exactly one
    // hit. Between two level-1 dragons with attack 3 that is (3 + 3) x 35 = 210.
    const std::int32_t cashBefore = Squad().levelCash;
    ASSERT_TRUE(StepUntil(*eng, [&] { return e->dragonHealth < full; }, 3.0));
    EXPECT_NEAR(Now() - touched, a->Timer, 0.05);
    EXPECT_EQ(e->dragonHealth, full - a->dragonAttack);
    EXPECT_EQ(Squad().levelCash - cashBefore, (a->dragonAttack + e->dragonAttack) * 35);
    const double first = Now();
    // One bite leaves exactly full - attack, so the strict comparison waits for a second one. Its
    // distance from the first shows that the interval starts anew after a bite. The tolerance of
    // 0.05 seconds is three frames at 60 frames a second.
    ASSERT_TRUE(StepUntil(*eng, [&] { return e->dragonHealth < full - a->dragonAttack; }, 3.0));
    EXPECT_NEAR(Now() - first, a->Timer, 0.05);
    // Standing still while biting.
    const engine::Vector3 held = a->GetNode().Position();
    eng->StepSeconds(0.5);
    EXPECT_NEAR(engine::Vector3::Distance(a->GetNode().Position(), held), 0.0f, 1e-4f);
}

TEST_F(DragonBattleTest, ObstaclesAndTheOwnSidesArchersNeverCarryABite) {
    // The dragon stays in the contact (lerpSpeed 0 holds it in place) for two
    // bite intervals while its earlier target, far away, must stay unharmed.
    struct Case {
        const char* name;
        std::function<engine::Collider*(DragonHandler*)> place;
    };
    const Case cases[] = {
        {"a Ranger obstacle",
         [this](DragonHandler* a) { return Obstacle(*eng, a->GetNode().Position(), {3, 1, 3}); }},
        {"an archer of the own team",
         [this](DragonHandler* a) {
             // Half a unit to the side puts the archer well inside the dragon's reach from the
             // start, since the dragon will not move to meet it.
             return Archer(1, "TeamArcher", a->GetNode().Position() + engine::Vector3{0.5f, 0, 0})->collider.Get();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The test framework has already called SetUp before the body and calls TearDown after it,
        // so tearing down first keeps the pairs balanced and gives each case a fresh scene.
        TearDown();
        SetUp();
        DragonHandler* a = Dragon(1, "TeamDragon", {20, 0, 20});
        DragonHandler* far = Dragon(1, "AiDragon", {20, 0, 30});
        // With its colliders off, the enemy cannot be touched itself. Health lost here could
        // therefore come only from the obstacle's contact being taken for contact with the target.
        Untouchable(far->GetNode());
        Enlist(a);
        Enlist(far);
        a->lerpSpeed = 0;
        engine::Collider* obstacle = c.place(a);
        Start(a);
        // The flag is up straight after Start, before a frame has run. The obstacle thus meets a
        // dragon whose flag alone would not hold back a bite.
        ASSERT_TRUE(a->DragonCollsion);
        eng->StepFrames(3);
        ASSERT_TRUE(eng->Physics().InContact(Sphere(a), *obstacle));
        eng->StepSeconds(2.0 * a->Timer + 0.2);
        // Asked again after the wait, because a contact that had ended in between would make the
        // missing bites prove nothing.
        ASSERT_TRUE(eng->Physics().InContact(Sphere(a), *obstacle));
        EXPECT_EQ(far->dragonHealth, far->DragonData.health);
        EXPECT_EQ(sound->Count("DinoAttack"), 0);
        EXPECT_FALSE(a->collisionStay);
        // Not held there: the target is farther than 0.3, so it runs on.
        EXPECT_TRUE(a->run);
        EXPECT_FALSE(a->stop);
    }
}

TEST_F(DragonBattleTest, ATeammatePausesTheDragonUntilStopTimerOrTheContactEnds) {
    DragonHandler* a = Dragon(1, "TeamDragon", {20, 0, 20});
    DragonHandler* mate = Dragon(1, "TeamDragon", {20.75f, 0, 20});
    // No target: only the contact moves the flags.
    BattleVolumes(a);
    BattleVolumes(mate);
    a->Battle = true;
    // Two level-1 dragons of the same side are a pair that can merge. Clearing the flag on both
    // keeps them two separate units, so that the contact can only pause them.
    a->Merge = false;
    mate->Merge = false;
    eng->StepFrames(2);
    ASSERT_TRUE(eng->Physics().InContact(Sphere(a), Sphere(mate)));
    EXPECT_TRUE(a->stop);
    EXPECT_FALSE(a->run);
    EXPECT_EQ(a->animator->CurrentState(), "Attack");
    // The two frames above took about 0.033 seconds, so this wait ends near StopTimer - 0.067 and
    // the next near StopTimer + 0.083. The two checks enclose the moment of release.
    eng->StepSeconds(a->StopTimer - 0.1);
    EXPECT_TRUE(a->stop);
    eng->StepSeconds(0.15);
    EXPECT_TRUE(a->run);
    EXPECT_FALSE(a->stop);

    // Paused again, the contact's end sets it running at once.
    a->stop = true;
    // The pause has run out although the two still touch, so the flags are put back by hand.
    // Otherwise the dragon would already be running and the end of the contact would change
    // nothing that can be seen.
    a->run = false;
    mate->GetNode().SetPosition({30, 0, 20});
    eng->StepFrames(2);
    ASSERT_FALSE(eng->Physics().InContact(Sphere(a), Sphere(mate)));
    EXPECT_TRUE(a->run);
    EXPECT_FALSE(a->stop);
}

TEST_F(DragonBattleTest, ATeammateOnTheWayHoldsARunningDragonForTheFrameOfTheTouch) {
    DragonHandler* a = Dragon(1, "TeamDragon", {20, 0, 20});
    DragonHandler* mate = Dragon(1, "TeamDragon", {20, 0, 21.2f});
    DragonHandler* e = Dragon(1, "AiDragon", {20, 0, 28});
    Untouchable(e->GetNode());
    Enlist(a);
    Enlist(e);
    // The teammate gets contact volumes but is neither enlisted nor started, so it stands still in
    // the way as a pure obstacle.
    BattleVolumes(mate);
    mate->Merge = false;
    Start(a);
    engine::Vector3 before = a->GetNode().Position();
    bool touched = false;
    // The position is saved before each step, so when the loop ends it holds the place from which
    // the touching frame began. The limit of 120 frames is two seconds.
    for (int i = 0; i < 120 && !touched; ++i) {
        before = a->GetNode().Position();
        eng->Step();
        touched = eng->Physics().InContact(Sphere(a), Sphere(mate));
    }
    ASSERT_TRUE(touched);
    // The touch snaps it back to where it stood; the target is farther than
    // 0.3, so the same frame lets it run on and the next one moves it.
    EXPECT_NEAR(engine::Vector3::Distance(a->GetNode().Position(), before), 0.0f, 1e-5f);
    EXPECT_TRUE(a->run);
    EXPECT_FALSE(a->stop);
    eng->Step();
    EXPECT_GT(a->GetNode().Position().z, before.z);
}

TEST_F(DragonBattleTest, ADragonStopsWithinAQuarterOfItsTargetAndRunsOnBeyondPointThree) {
    struct Case {
        float moveBy;
        bool runsOn;
    };
    // The two distances lie on either side of the 0.3 at which a stopped dragon runs again. 0.28
    // is already beyond the stopping distance of a quarter, yet must not restart it; this gap
    // keeps a dragon from switching to and fro at one border.
    for (const Case c : {Case{0.28f, false}, Case{0.35f, true}}) {
        SCOPED_TRACE(c.moveBy);
        TearDown();
        SetUp();
        DragonHandler* a = Dragon(1, "TeamDragon", {20, 0, 20});
        DragonHandler* e = Dragon(1, "AiDragon", {20, 0, 22});
        Untouchable(e->GetNode());
        Enlist(a);
        Enlist(e);
        Start(a);
        eng->Step();
        EXPECT_EQ(a->animator->CurrentState(), "Run");
        // Running closes frame time x lerpSpeed of the remaining way each frame.
        ASSERT_TRUE(StepUntil(*eng, [&] { return a->stop; }, 10.0));
        EXPECT_LT(a->disTest, DragonHandler::kStopDistance);
        EXPECT_FALSE(a->run);
        const engine::Vector3 held = a->GetNode().Position();

        // Placed relative to where the dragon really stopped, not to the target's old place, so
        // the new gap is exactly moveBy.
        e->GetNode().SetPosition(held + engine::Vector3{0, 0, c.moveBy});
        eng->StepFrames(3);
        EXPECT_EQ(a->run, c.runsOn);
        EXPECT_EQ(a->stop, !c.runsOn);
        if (c.runsOn) {
            EXPECT_GT(a->GetNode().Position().z, held.z);
        } else {
            EXPECT_NEAR(engine::Vector3::Distance(a->GetNode().Position(), held), 0.0f, 1e-5f);
        }
    }
}

TEST_F(DragonBattleTest, ADeadTargetIsReplacedAfterPointThreeSeconds) {
    DragonHandler* a = Dragon(1, "TeamDragon", {20, 0, 20});
    DragonHandler* near = Dragon(1, "AiDragon", {20, 0, 21.2f});
    DragonHandler* next = Dragon(1, "AiDragon", {24, 0, 24});
    Untouchable(next->GetNode());
    for (DragonHandler* d : {a, near, next}) Enlist(d);
    next->lerpSpeed = 0;
    Start(near);
    Start(next);
    // Its own Start may have set these flags already. Cleared here, they can be true afterwards
    // only because the other dragon chose it as a target.
    near->run = false;
    near->runAnim = false;
    Start(a);
    ASSERT_EQ(a->opponent.Get(), &near->GetNode());
    // The chosen dragon is set running towards this one.
    EXPECT_TRUE(near->run);
    EXPECT_TRUE(near->runAnim);

    eng->StepSeconds(0.2);
    // The damage takes effect within the call, so died can be checked at once, while the "Die"
    // state needs the step that follows.
    near->CalculateHealth(1000, 1, nullptr);
    ASSERT_TRUE(near->died);
    eng->Step();
    EXPECT_EQ(near->animator->CurrentState(), "Die");
    const double died = Now();
    // Waits for the target to change, whatever it changes to; the check further down then says
    // which dragon was chosen.
    ASSERT_TRUE(StepUntil(*eng, [&] { return a->opponent.Get() != &near->GetNode(); }, 1.0));
    EXPECT_NEAR(Now() - died, DragonHandler::kRetargetDelay, 0.03);
    EXPECT_EQ(a->opponent.Get(), &next->GetNode());
    EXPECT_TRUE(a->run);
}

TEST_F(DragonBattleTest, AVictoriousDragonChoosesNoMoreTargets) {
    DragonHandler* a = Dragon(1, "TeamDragon", {20, 0, 20});
    DragonHandler* near = Dragon(1, "AiDragon", {20, 0, 21.2f});
    DragonHandler* next = Dragon(1, "AiDragon", {24, 0, 24});
    Untouchable(next->GetNode());
    for (DragonHandler* d : {a, near, next}) Enlist(d);
    next->lerpSpeed = 0;
    Start(near);
    Start(next);
    Start(a);
    eng->StepSeconds(0.2);
    a->PlayVictoryAnimation();
    EXPECT_FALSE(a->GetComponent<engine::SphereCollider>()->Enabled());
    EXPECT_TRUE(a->runAnim && a->dieAnim && a->victoryAnim && a->attckAnim);
    near->CalculateHealth(1000, 1, nullptr);
    // One second is more than three times the retarget delay of 0.3, so a new choice would have
    // happened by now. Keeping the dead dragon as opponent is the expected result.
    eng->StepSeconds(1.0);
    EXPECT_EQ(a->opponent.Get(), &near->GetNode());
    EXPECT_EQ(a->animator->CurrentState(), "Victory");
}

TEST_F(DragonBattleTest, WithNoEnemyLeftADragonTargetsItselfAndStandsStill) {
    DragonHandler* a = Dragon(1, "TeamDragon", {20, 0, 20});
    Enlist(a);
    Start(a);
    // As its own target it is at distance 0, which is under the stopping distance, so the ordinary
    // stopping rule holds it in place.
    EXPECT_EQ(a->opponent.Get(), &a->GetNode());
    eng->StepSeconds(0.5);
    EXPECT_FALSE(a->run);
    EXPECT_TRUE(a->stop);
    EXPECT_NEAR(engine::Vector3::Distance(a->GetNode().Position(), {20, 0, 20}), 0.0f, 1e-5f);
}

// The flat 50 coins a hit belong to the rare units only: the rare dragon is
// level 13, the rare archer level 11. A dragon merged up to level 11 is paid
// by the formula, (attack + the victim's attack) x the victim kind's factor.
TEST_F(DragonBattleTest, OnlyTheRareUnitsEarnTheFlatRewardPerHit) {
    struct Case {
        const char* name;
        std::int32_t biterLevel;
        bool victimIsDragon;
        std::int64_t coins;  // with level-1 victims (attack 3 dragon, 2 archer)
    };
    const Case cases[] = {
        {"level-11 dragon on a dragon", 11, true, (5004 + 3) * 35},
        {"level-11 dragon on an archer", 11, false, (5004 + 2) * 25},
        {"rare dragon on a dragon", 13, true, 50},
        {"rare dragon on an archer", 13, false, 50},
        {"level-12 dragon on a dragon", 12, true, (10508 + 3) * 35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DragonHandler* biter = Dragon(c.biterLevel, "TeamDragon", {40, 0, 40});
        // The fixture is not rebuilt between these cases and the coins add up, so each case
        // compares with its own starting amount.
        const std::int64_t before = menus->fightingCoins;
        if (c.victimIsDragon) {
            DragonHandler* victim = Dragon(1, "AiDragon", {40, 0, 45});
            // 1 << 30 is 1073741824, far above the strongest blow here, 10508. The victim
            // survives, and the difference is the reward for a hit without a death mixed in.
            victim->dragonHealth = 1 << 30;
            victim->CalculateHealth(biter->dragonAttack, biter->level, &biter->GetNode());
        } else {
            engine::Node* n = Squad().archer.Instantiate();
            n->SetPosition({40, 0, 45});
            auto* victim = n->GetComponent<ArcherHandler>();
            victim->SetArcher(1, "AiArcher");
            victim->archerHealth = 1 << 30;
            victim->CalculateHealth(biter->dragonAttack, biter->level, &biter->GetNode());
        }
        EXPECT_EQ(menus->fightingCoins - before, c.coins);
    }
}

// The engine hands a contact's tag as text and as its interned id; a contact
// made by hand may carry only the text. Either way a stay reads the other
// unit's side alike.
TEST_F(DragonBattleTest, AStayReadsTheOtherSideAlikeFromTheTagIdOrTheText) {
    const std::vector<std::string> others = {"TeamDragon", "TeamArcher", "AiDragon", "AiArcher", "Untagged", "Ranger"};
    for (const std::string own : {"TeamDragon", "AiDragon"}) {
        for (const std::string& other : others) {
            SCOPED_TRACE(own + " meets " + other);
            bool stayed[2] = {};
            float held[2] = {};
            for (int byId = 0; byId < 2; ++byId) {
                DragonHandler* d = Dragon(1, own, {20.0f + 3.0f * static_cast<float>(byId), 0, 20});
                Untouchable(d->GetNode());
                d->Battle = true;
                // With the three pointers null, the side can be read from the tag alone. The id -1
                // stands for a contact that carries text only.
                const engine::Contact contact{nullptr, nullptr, nullptr, other,
                                              byId ? engine::Node::InternTag(other) : -1};
                d->OnTriggerStay(contact);
                stayed[byId] = d->collisionStay;
                held[byId] = d->stopTime;
                eng->Destroy(&d->GetNode());
                eng->Step();
            }
            // "TeamDragon" against "Ranger" differs in the first letter and would pass for an
            // enemy, hence the two exclusions. Teammates are matched by two letters: "Te" covers
            // dragon and archer, while "Un" and "Ra" match neither side.
            const bool enemy = (own[0] == 'T') != (other[0] == 'T') && other != "Untagged" && other != "Ranger";
            const bool mate = own.substr(0, 2) == other.substr(0, 2);
            EXPECT_EQ(stayed[0], enemy);
            EXPECT_EQ(stayed[1], stayed[0]);
            EXPECT_EQ(held[0] > 0.0f, mate);
            EXPECT_EQ(held[1], held[0]);
        }
    }
}
