// The autoplayer's look on the real game: at each stage of a level (the
// splash, a fresh board, units bought, a battle watched and played, the
// result panel) it sees what ReadAutoPlayView reads from the snapshot.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "app/AutoPlayerLook.h"
#include "app/ScenarioRunner.h"
#include "app/ScenarioScript.h"
#include "app/Snapshot.h"
#include "content/GameRegistration.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;
using app::AutoPlayView;

namespace {
// Compares field by field, so a mismatch names its field. The times are compared exactly: both
// views have to come from the same clock values, not from nearly equal ones.
void ExpectSameView(const AutoPlayView& look, const AutoPlayView& read) {
    EXPECT_EQ(look.frame, read.frame);
    EXPECT_EQ(look.gameTime, read.gameTime);
    EXPECT_EQ(look.realTime, read.realTime);
    EXPECT_EQ(look.timeScale, read.timeScale);
    EXPECT_EQ(look.scene, read.scene);
    EXPECT_EQ(look.levelLoaded, read.levelLoaded);
    EXPECT_EQ(look.level, read.level);
    EXPECT_EQ(look.tutorial, read.tutorial);
    EXPECT_EQ(look.visible, read.visible);
    EXPECT_EQ(look.tappable, read.tappable);
    EXPECT_EQ(look.coins, read.coins);
    EXPECT_EQ(look.diamonds, read.diamonds);
    EXPECT_EQ(look.dragonPrice, read.dragonPrice);
    EXPECT_EQ(look.archerPrice, read.archerPrice);
    EXPECT_EQ(look.dragonAdMode, read.dragonAdMode);
    EXPECT_EQ(look.archerAdMode, read.archerAdMode);
    EXPECT_EQ(look.freeDragonSlots, read.freeDragonSlots);
    EXPECT_EQ(look.freeArcherSlots, read.freeArcherSlots);
    // The text shows kind and level of the units and reads well in a failure; the loop below adds
    // the fields it leaves out.
    EXPECT_EQ(app::SquadText(look.squad), app::SquadText(read.squad));
    // Stops here when the sizes differ, since the loop indexes both squads with one counter.
    ASSERT_EQ(look.squad.size(), read.squad.size());
    for (std::size_t i = 0; i < look.squad.size(); ++i) {
        EXPECT_EQ(look.squad[i].slot, read.squad[i].slot);
        EXPECT_EQ(look.squad[i].settled, read.squad[i].settled);
        EXPECT_EQ(look.squad[i].dragging, read.squad[i].dragging);
    }
    EXPECT_EQ(look.showcase, read.showcase);
    EXPECT_EQ(look.battleStarted, read.battleStarted);
    EXPECT_EQ(look.decided, read.decided);
    EXPECT_EQ(look.fullScreenAd, read.fullScreenAd);
    EXPECT_EQ(look.rewardedAdReady, read.rewardedAdReady);
    EXPECT_EQ(look.rewardsDelivered, read.rewardsDelivered);
}
}  // namespace

TEST(AutoPlayerLook, SeesWhatTheSnapshotShowsAtEveryStageOfALevel) {
    const fs::path dir = fs::temp_directory_path() / ("dragonbow-autoplay-look-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    engine::Log::Clear();
    engine::Log::SetEcho(false);
    engine::EngineOptions o;
    o.persistentPreferences = false;
    o.dataDir = dir / "data";
    o.seed = 1;
    {
        engine::Engine eng(o);
        content::RegisterGame(eng);
        app::ScenarioRunner runner(eng);
        app::AutoPlayerLook look(eng);
        auto run = [&](const std::string& lines) {
            // An ASSERT inside a lambda returns from the lambda only, so a failed script is
            // reported and the later stages still run.
            ASSERT_EQ(runner.Run(app::ParseScript(lines + "\n", "look")).status, 0) << lines;
        };
        // The sections the session used to look at, through the snapshot reader.
        auto compare = [&](const char* stage) {
            SCOPED_TRACE(stage);
            // The trip through text gives a plain json value, from which the sections for the
            // reduced view can be copied below.
            const auto whole = nlohmann::json::parse(runner.Snapshot().dump());
            ExpectSameView(look.Look(true), app::ReadAutoPlayView(whole));
            // The reduced look gets time, scene and LevelManager and nothing of the ui, units or
            // ads. The reader leaves those fields at their defaults, and Look(false) has to leave
            // them the same.
            nlohmann::json watched = {{"time", whole["time"]}, {"scene", whole["scene"]}, {"objects", nlohmann::json::object()}};
            // Copied only when present: `whole` is const, and operator[] on a const json must not
            // be given a missing key.
            if (whole["objects"].contains("LevelManager")) watched["objects"]["LevelManager"] = whole["objects"]["LevelManager"];
            ExpectSameView(look.Look(false), app::ReadAutoPlayView(watched));
        };
        // Written before the first frame runs, so the game starts from a stored profile with 5000
        // coins, dragons of levels 6, 5 and 4 and archers of levels 5 and 4 instead of a new
        // player's.
        run(R"(prefs.string GameData "{\"Level\":10,\"userDiamonds\":4,\"dinoLevel\":6,\"archerLevel\":5,\"environmentNumber\":0,\"rareUnlockLevel\":0,\"failedTimes\":0,\"rareDragonFreeOnce\":true,\"rareArcherFreeOnce\":true,\"rateUsPanelTutorial\":true,\"randomBool\":true,\"userCoins\":5000,\"playerDragonLevels\":[6,5,4],\"playerArcherLevels\":[5,4]}")");
        run("frames 1");
        compare("the splash");
        // One more second runs after the scene change, so the comparison is made on the board and
        // not at the moment of the switch.
        run("until /scene/name == \"GamePlay\" 10\nrun 1");
        compare("a fresh board");
        // Two empty views would be equal as well; this shows that the look really found something
        // on the screen.
        EXPECT_TRUE(look.Look(true).Visible("level"));
        run("call GameManager AddNewDragon 0\ncall GameManager AddNewArcher 0\nframes 2");
        compare("units bought");
        run("call LevelManager Battle\nrun 2");
        compare("a battle");
        // Waits for the flag and not for a fixed time, since the length of the battle is not known
        // here; the last number is the limit.
        run("until /objects/LevelManager/callOnce == true 60");
        compare("the outcome decided");
        run("run 3");
        compare("the result panel");
        run("until /scene/name == \"GamePlay\" 10\nframes 3");
        compare("the next level loading");
        eng.Shutdown();
    }
    fs::remove_all(dir);
}
