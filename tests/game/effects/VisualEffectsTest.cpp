// The visual effects through the snapshot's "effects" list: each kind comes
// at the moment its cause happens, stands where its cause is on the device
// screen, and goes when its time is up; the pool keeps its newest effects.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>

#include "app/Snapshot.h"
#include "engine/core/Node.h"
#include "game/effects/EffectPool.h"
#include "game/effects/VisualEffects.h"
#include "game/ui/UiManager.h"
#include "game/units/ArcherHandler.h"
#include "game/units/DragonHandler.h"
#include "tests/game/GameSceneFixture.h"

namespace {
using Json = nlohmann::ordered_json;

// Two level-1 dragons on the board of level 2.
const std::string kTwoDragons =
    R"({"Level":2,"userDiamonds":3,"dinoLevel":1,"archerLevel":1,"environmentNumber":0,"rareUnlockLevel":3,"failedTimes":0,"rareDragonFreeOnce":true,"rareArcherFreeOnce":true,"rateUsPanelTutorial":true,"randomBool":true,"userCoins":100,"playerDragonLevels":[1,1],"playerArcherLevels":[]})";
// A strong squad against level 3's two dragons and an archer.
const std::string kStrongSquad =
    R"({"Level":3,"userDiamonds":3,"dinoLevel":4,"archerLevel":1,"environmentNumber":0,"rareUnlockLevel":3,"failedTimes":1,"rareDragonFreeOnce":true,"rareArcherFreeOnce":true,"rateUsPanelTutorial":true,"randomBool":true,"userCoins":100,"playerDragonLevels":[4,4,3],"playerArcherLevels":[1]})";

// Straight-line distance between two [x, y] points of the snapshot, so offsets of 3 and 4 give 5.
// Both must be number arrays; a null "screen" throws instead of giving a distance, which is why a
// test checks for null where one may occur.
float Distance(const Json& a, const Json& b) {
    const float dx = a[0].get<float>() - b[0].get<float>(), dy = a[1].get<float>() - b[1].get<float>();
    return std::sqrt(dx * dx + dy * dy);
}

// The tests look at effects and units as the snapshot lists them. Each helper call builds a new
// snapshot and returns a copy, so a list kept from before a step does not change, while Effects
// and Units called with no step between them describe the same frame.
class VisualEffectsTest : public gametest::GameSceneFixture {
protected:
    Json Effects() { return app::BuildSnapshot(*eng, nullptr)["effects"]; }
    Json Units(const char* side) { return app::BuildSnapshot(*eng, nullptr)["units"][side]; }
    // Keeps the order of the list and returns an array even when nothing matches, so callers can
    // ask for its size without a null check.
    static Json Of(const Json& effects, const std::string& kind) {
        Json found = Json::array();
        for (const Json& e : effects)
            if (e["kind"] == kind) found.push_back(e);
        return found;
    }
    // Steps until an effect of the kind is listed; its first frame's list, or null.
    Json StepUntil(const std::string& kind, double seconds) {
        // The limit is in game time, not real time. The first look comes after one step, so an
        // effect that ends within that step is missed.
        const double until = eng->TimeNow().time + seconds;
        while (eng->TimeNow().time < until) {
            eng->Step();
            Json e = Effects();
            // Returns the whole list, not only the wanted kind, so that a caller can compare
            // effects of the same frame, such as a coin pop and its hit flash.
            if (!Of(e, kind).empty()) return e;
        }
        return nullptr;
    }
};

TEST_F(VisualEffectsTest, APurchaseDropsInOnItsUnitAndASavedSquadDoesNot) {
    Boot(kTwoDragons);
    EXPECT_TRUE(Effects().empty()) << "the saved squad is placed, not bought";
    ASSERT_TRUE(Squad().AddNewArcher(0));
    const Json drops = Of(Effects(), "dropIn");
    ASSERT_EQ(drops.size(), 1u);
    const Json archers = Units("player");
    const Json* archer = nullptr;
    // The saved squad holds no archers, so the only TeamArcher is the one just bought.
    for (const Json& u : archers)
        if (u["tag"] == "TeamArcher") archer = &u;
    ASSERT_NE(archer, nullptr);
    EXPECT_LT(Distance(drops[0]["screen"], (*archer)["screen"]), 1.0f);
    // The two waits bracket the fall: still listed after 0.3 s, gone after 0.6 s.
    eng->StepSeconds(0.3);
    EXPECT_EQ(Of(Effects(), "dropIn").size(), 1u) << "still falling";
    eng->StepSeconds(0.3);
    EXPECT_TRUE(Of(Effects(), "dropIn").empty()) << "landed";
}

TEST_F(VisualEffectsTest, AMergeBurstsOnTheNewUnitWithItsLevelThenGoes) {
    Boot(kTwoDragons);
    game::DragonHandler* survivor = Squad().Player->GetChild(1)->GetComponent<game::DragonHandler>();
    ASSERT_NE(survivor, nullptr);
    Squad().MergeDragon(survivor->_currentBattlePositionerHandler.Get(), 2, survivor->GetNode().Position(), survivor);
    EXPECT_TRUE(Of(Effects(), "mergeBurst").empty()) << "the new unit comes a frame later, and its burst with it";
    eng->Step();
    const Json bursts = Of(Effects(), "mergeBurst");
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0]["level"], 2);
    Json merged;
    // Both saved dragons are level 1, so level 2 singles out the merged unit.
    for (const Json& u : Units("player"))
        if (u["level"] == 2) merged = u;
    ASSERT_FALSE(merged.is_null());
    EXPECT_LT(Distance(bursts[0]["screen"], merged["screen"]), 1.0f);
    EXPECT_TRUE(Of(Effects(), "dropIn").empty()) << "a merge is no purchase";
    // A burst lives 0.8 s, so 0.85 s is just past its end. The whole list is checked, which also
    // rules out any other effect left behind by the merge.
    eng->StepSeconds(0.85);
    EXPECT_TRUE(Effects().empty());
}

TEST_F(VisualEffectsTest, HitsFlashAndPayPopsThatFlyToTheCoinCounterAndKillsFade) {
    Boot(kStrongSquad);
    game::UiManager::instance->OnClickBattleBtn();
    const Json first = StepUntil("coinPop", 20.0);
    ASSERT_FALSE(first.is_null()) << "no paid hit in 20 s of battle";
    // The pop starts over the enemy it paid for, with that enemy's flash.
    const Json pop = Of(first, "coinPop")[0];
    // StepUntil looks after every step, so the pop is found in the frame that made it and its age
    // is exactly zero.
    EXPECT_EQ(pop["age"], 0.0);
    EXPECT_EQ(pop["text"].get<std::string>().substr(0, 1), "+");
    const Json flashes = Of(first, "hitFlash");
    ASSERT_FALSE(flashes.empty());
    // Starts far above any screen distance, so an empty list of enemies fails the check below
    // instead of passing it. The limit of 40 leaves room for the pop to stand over the enemy and
    // not on it.
    float nearestEnemy = 1e9f;
    for (const Json& u : Units("enemy")) nearestEnemy = std::min(nearestEnemy, Distance(pop["screen"], u["screen"]));
    EXPECT_LT(nearestEnemy, 40.0f);
    float nearestFlash = 1e9f;
    for (const Json& f : flashes) nearestFlash = std::min(nearestFlash, Distance(pop["screen"], f["screen"]));
    EXPECT_LT(nearestFlash, 40.0f);

    // It rises, then ends at the counter.
    const std::optional<engine::Vector2> counter = game::VisualEffects::CoinCounter(*eng->MainCamera());
    ASSERT_TRUE(counter.has_value()) << "the battle shows its coin counter";
    // No step has run since the pop was found at age zero, so game time minus start is the age of
    // this pop. The checks below use that to pick it out from later ones.
    const double start = eng->TimeNow().time;
    eng->StepSeconds(0.2);
    bool risen = false;
    // Later hits may have added pops of their own; the narrow window round 0.2 s picks the one
    // being followed. Screen y grows downward, so having risen means a y smaller by more than 20.
    for (const Json& e : Of(Effects(), "coinPop"))
        if (e["age"].get<double>() > 0.19 && e["age"].get<double>() < 0.21)
            risen = e["screen"][1].get<float>() < pop["screen"][1].get<float>() - 20.0f;
    EXPECT_TRUE(risen) << "the pop rises over its hit first";
    while (eng->TimeNow().time - start < 0.85) eng->Step();
    // A pop lives 0.9 s, so it is looked at from 0.85 s on, close to its target but still listed.
    // The match by age within 1e-6 again selects the first pop.
    bool arrived = false;
    for (const Json& e : Of(Effects(), "coinPop"))
        if (std::fabs(e["age"].get<double>() - (eng->TimeNow().time - start)) < 1e-6)
            arrived = Distance(e["screen"], Json::array({counter->x, counter->y})) < 30.0f;
    EXPECT_TRUE(arrived) << "the pop ends at the coin counter";

    // A kill: the dying enemy fades where it fell.
    const Json kill = StepUntil("deathFade", 40.0);
    ASSERT_FALSE(kill.is_null()) << "nobody died";
    const Json fade = Of(kill, "deathFade")[0];
    ASSERT_FALSE(fade["screen"].is_null());
    // Either side may lose the first unit, so the dead of both are searched.
    float nearestDead = 1e9f;
    for (const char* side : {"player", "enemy"})
        for (const Json& u : Units(side))
            if (u["died"] == true) nearestDead = std::min(nearestDead, Distance(fade["screen"], u["screen"]));
    EXPECT_LT(nearestDead, 1.0f) << "the fade stands on the unit that died";
    EXPECT_NE(game::VisualEffects::Shake(game::VisualEffects::Now()).x, 0.0f) << "a death shakes the view";
    // The shake is listed on its death, strongest at once, then dying away.
    ASSERT_TRUE(fade.contains("shake"));
    const float strength = fade["shake"].get<float>();
    EXPECT_NEAR(strength, 0.06f, 1e-6f);
    // Half of the 0.3 s shake has passed, so it must be weaker but not yet zero. The fade is found
    // again by its id, as other deaths may have joined the list.
    eng->StepSeconds(0.15);
    for (const Json& e : Of(Effects(), "deathFade"))
        if (e["id"] == fade["id"]) {
            ASSERT_TRUE(e.contains("shake"));
            EXPECT_LT(e["shake"].get<float>(), strength);
            EXPECT_GT(e["shake"].get<float>(), 0.0f);
        }
    // Now 0.4 s after the death: the shake is over, while the fade itself must still be listed.
    eng->StepSeconds(0.25);
    const auto still = game::VisualEffects::Shake(game::VisualEffects::Now());
    EXPECT_EQ(still.x, 0.0f);
    EXPECT_EQ(still.y, 0.0f);
    // Without this flag a fade that had already gone would pass, since the check inside the loop
    // would never run.
    bool listed = false;
    for (const Json& e : Of(Effects(), "deathFade"))
        if (e["id"] == fade["id"]) {
            listed = true;
            EXPECT_FALSE(e.contains("shake")) << "over after 0.3 s while the fall goes on";
        }
    EXPECT_TRUE(listed);
}

// A panel the game hides is closed at once in the game's model, while the
// window plays its closing for 0.2 s of real time where it stood.
TEST_F(VisualEffectsTest, AClosingPanelIsListedWhereItStoodUntilItsTweenEnds) {
    Boot(kTwoDragons);
    const Json musicBefore = app::BuildSnapshot(*eng, nullptr)["audio"]["music"];
    game::UiManager::instance->ONClickSettingsButton();
    eng->StepSeconds(0.5);
    EXPECT_TRUE(Of(Effects(), "panelClose").empty()) << "an open panel is not closing";
    const Json open = app::BuildSnapshot(*eng, nullptr)["ui"]["settingsPanel"];
    ASSERT_EQ(open["active"], true);
    game::UiManager::instance->OnClickBackBtn();
    // One snapshot serves both checks, which shows that the panel is already inactive in the same
    // moment its closing effect is listed.
    const Json shut = app::BuildSnapshot(*eng, nullptr);
    EXPECT_EQ(shut["ui"]["settingsPanel"]["active"], false) << "closed in the game's model at once";
    const Json closing = Of(shut["effects"], "panelClose");
    ASSERT_EQ(closing.size(), 1u);
    EXPECT_EQ(closing[0]["panel"], "settingsPanel");
    EXPECT_EQ(closing[0]["age"], 0.0);
    // The rect is [x, y, width, height], so [100, 50, 200, 80] has its centre at (200, 90). It was
    // read while the panel was open, because the effect has to stand where the panel was.
    const Json& r = open["rect"];
    const Json centre = Json::array({r[0].get<float>() + 0.5f * r[2].get<float>(), r[1].get<float>() + 0.5f * r[3].get<float>()});
    EXPECT_LT(Distance(closing[0]["screen"], centre), 0.5f);
    eng->StepSeconds(0.1);
    ASSERT_EQ(Of(Effects(), "panelClose").size(), 1u);
    EXPECT_NEAR(Of(Effects(), "panelClose")[0]["age"].get<double>(), 0.1, 0.02);
    // Together with the wait before, 0.22 s have passed, just beyond the closing time.
    eng->StepSeconds(0.12);
    EXPECT_TRUE(Of(Effects(), "panelClose").empty()) << "over after 0.2 s";
    EXPECT_EQ(app::BuildSnapshot(*eng, nullptr)["audio"]["music"], musicBefore) << "the music is not the panels' business";
}

TEST_F(VisualEffectsTest, EveryCoinTheBattlePaysPopsOnceAndEveryEffectEndsWithItsTime) {
    Boot(kStrongSquad);
    game::UiManager::instance->OnClickBattleBtn();
    // A pop gathers the coins of the hits while it rises; together the pops are the battle's
    // takings, so a hit on the squad (which pays nothing) shows no pop.
    std::map<std::uint32_t, std::int64_t> pops;
    // Counted only to show that the battle had hits at all; without any, the sums below could
    // agree at zero.
    int flashes = 0;
    const double until = eng->TimeNow().time + 40.0;
    while (!Level().callOnce && eng->TimeNow().time < until) {
        eng->Step();
        for (const Json& e : Effects()) {
            // Keyed by id and overwritten in each frame, so the last text seen counts. A pop that
            // reads "+5" and later "+12" adds 12, not 17. The list must be read after every step,
            // or a pop's last increase could be missed.
            if (e["kind"] == "coinPop") pops[e["id"].get<std::uint32_t>()] = std::stoll(e["text"].get<std::string>().substr(1));
            // A flash stays listed for several frames; age zero holds only in its first, so each
            // is counted once.
            if (e["kind"] == "hitFlash" && e["age"] == 0.0) ++flashes;
        }
    }
    ASSERT_TRUE(Level().callOnce) << "the battle did not end";
    EXPECT_GT(flashes, 0);
    std::int64_t popped = 0;
    for (const auto& [id, coins] : pops) popped += coins;
    EXPECT_EQ(popped, Squad().levelCash);
    EXPECT_LT(pops.size(), 200u) << "hits in a burst share their pop";
    eng->StepSeconds(2.1);  // the outcome's banner is the last to go
    EXPECT_TRUE(Effects().empty());
}

// The outcome in the scene, before its panel: the banner word and the winners' hops.
TEST_F(VisualEffectsTest, TheOutcomeShowsItsWordAndTheWinnersJumpUntilTheResultPanel) {
    // A single level-1 dragon on level 20, chosen to lose so that the enemy side has the winners.
    const std::string lone =
        R"({"Level":20,"userDiamonds":3,"dinoLevel":1,"archerLevel":1,"environmentNumber":1,"rareUnlockLevel":3,"failedTimes":0,"rareDragonFreeOnce":true,"rareArcherFreeOnce":true,"rateUsPanelTutorial":true,"randomBool":true,"userCoins":100,"playerDragonLevels":[1],"playerArcherLevels":[]})";
    // The last field names the side of the snapshot's units whose survivors should jump.
    struct Case {
        const char* name;
        std::string saved;
        const char* word;
        const char* winners;
    };
    const Case cases[] = {{"won", kStrongSquad, "VICTORY!", "player"}, {"lost", lone, "DEFEAT", "enemy"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Boot(c.saved);
        game::UiManager::instance->OnClickBattleBtn();
        const double until = eng->TimeNow().time + 60.0;
        while (!Level().callOnce && eng->TimeNow().time < until) eng->Step();
        ASSERT_TRUE(Level().callOnce);
        // Taken in the very frame the battle ended, before another step, so the jumps can be
        // compared with the units alive at that moment.
        const Json now = Effects();
        const Json banners = Of(now, "banner");
        ASSERT_EQ(banners.size(), 1u);
        EXPECT_EQ(banners[0]["text"], c.word);
        std::size_t alive = 0;
        for (const Json& u : Units(c.winners)) alive += u["died"] == false ? 1 : 0;
        EXPECT_EQ(Of(now, "victoryJump").size(), alive);
        // Needed beside the comparison above, which would also hold with no jumps and no
        // survivors.
        EXPECT_GT(alive, 0u);
        // The two waits, 1.9 s and then 0.2 s, place the end of the banner and the jumps between
        // 1.9 and 2.1 s after the outcome.
        eng->StepSeconds(1.9);
        EXPECT_EQ(Of(Effects(), "banner").size(), 1u) << "still up just before the panel";
        eng->StepSeconds(0.2);
        EXPECT_TRUE(Of(Effects(), "banner").empty());
        EXPECT_TRUE(Of(Effects(), "victoryJump").empty());
        // Boot creates the new engine before its assignment would destroy the old one. Releasing
        // it here keeps two engines, and the managers' shared instance pointers, from overlapping.
        eng.reset();
    }
}

// The pool itself: a full pool drops its oldest, a clock that went back (a
// new run) starts it empty, and each effect lives exactly its duration.
TEST(EffectPool, KeepsTheNewestAndLivesOnGameTime) {
    game::EffectPool pool;
    // The values count up from 0 and all share one time, so only the capacity can remove any. Five
    // too many push out 0 to 4, and the first one visited must be 5, which also shows that the
    // visit runs from oldest to newest.
    for (std::size_t i = 0; i < game::EffectPool::kCapacity + 5; ++i)
        pool.Add(game::EffectKind::CoinPop, nullptr, static_cast<std::int64_t>(i), 1.0);
    std::int64_t first = -1;
    std::size_t live = 0;
    pool.ForEachLive(1.0, [&](const game::Effect& e, float) {
        if (first < 0) first = e.value;
        ++live;
    });
    EXPECT_EQ(live, game::EffectPool::kCapacity);
    EXPECT_EQ(first, 5) << "the oldest five made room";

    struct Case {
        game::EffectKind kind;
        double age;
        bool live;
    };
    // The end is exclusive: a pop is live at 0.89 s and gone at exactly 0.9 s. A negative age, a
    // read from before the effect began, is not live either.
    const Case cases[] = {
        {game::EffectKind::CoinPop, 0.0, true},       {game::EffectKind::CoinPop, 0.89, true},
        {game::EffectKind::CoinPop, 0.9, false},      {game::EffectKind::MergeBurst, 0.79, true},
        {game::EffectKind::MergeBurst, 0.8, false},   {game::EffectKind::MergeBurst, -0.1, false},
    };
    for (const Case& c : cases) {
        game::EffectPool one;
        one.Add(c.kind, nullptr, 0, 10.0);
        bool seen = false;
        one.ForEachLive(10.0 + c.age, [&](const game::Effect&, float) { seen = true; });
        EXPECT_EQ(seen, c.live) << game::EffectKindName(c.kind) << " at age " << c.age;
    }

    // A flash, drop or fade without its unit is not shown at all.
    game::EffectPool bound;
    // The null unit matters only for kinds bound to one; the coin pops and bursts above have none
    // either and are still visited.
    bound.Add(game::EffectKind::HitFlash, nullptr, 0, 0.0);
    bool seen = false;
    bound.ForEachLive(0.0, [&](const game::Effect&, float) { seen = true; });
    EXPECT_FALSE(seen);

    game::EffectPool rerun;
    // The second effect is added at 0.5 after one at 50.0. Time cannot run backwards within a run,
    // so the pool has to forget the first and keep only value 2.
    rerun.Add(game::EffectKind::CoinPop, nullptr, 1, 50.0);
    rerun.Add(game::EffectKind::CoinPop, nullptr, 2, 0.5);
    live = 0;
    rerun.ForEachLive(0.5, [&](const game::Effect& e, float) {
        ++live;
        EXPECT_EQ(e.value, 2);
    });
    EXPECT_EQ(live, 1u) << "a clock that went back is a new run";
}

}  // namespace
