/*
 * Checks how player progress is loaded, defaulted and saved, from the stored text through
 * LevelManager and back. A test passes a JSON record to Boot, or nothing for a fresh install, then
 * plays a battle or calls Save, and parses what Stored returns. The record lives in the
 * preferences under "GameData", while the defaults and unreadable records are written to files in
 * the data folder. Tests that boot several times in a loop reset the engine after each round, and
 * what lies in the data folder outlives that reset.
 */
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/storage/JsonRecord.h"
#include "game/level/Environments.h"
#include "game/level/GameManager.h"
#include "game/units/ArcherHandler.h"
#include "game/units/DragonHandler.h"
#include "tests/game/GameSceneFixture.h"

using namespace game;
using gametest::GameSceneFixture;

namespace {
// Compared with the file character by character, so key order and the absence of spaces matter.
// The three literals join with nothing between them.
constexpr const char* kDefaultRecord =
    R"({"Level":1,"userDiamonds":3,"dinoLevel":1,"archerLevel":1,"environmentNumber":0,"rareUnlockLevel":3,)"
    R"("failedTimes":0,"rareDragonFreeOnce":true,"rareArcherFreeOnce":true,"rateUsPanelTutorial":true,)"
    R"("randomBool":true,"userCoins":8,"playerDragonLevels":[],"playerArcherLevels":[]})";

// A missing file reads as an empty string, which then shows up as a mismatch with the expected
// text.
std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The extra fields are placed right before the closing brace, so they must be empty or begin with
// a comma. Without them the record has no unit lists.
std::string Record(const std::string& fields) {
    return "{\"Level\":5,\"userDiamonds\":10,\"dinoLevel\":4,\"archerLevel\":3,\"environmentNumber\":1,"
           "\"rareUnlockLevel\":0,\"failedTimes\":0,\"rareDragonFreeOnce\":true,\"rareArcherFreeOnce\":true,"
           "\"rateUsPanelTutorial\":true,\"randomBool\":false,\"userCoins\":500" + fields + "}";
}

// This JSON type sorts its keys, so it serves for checking values; the order of the keys needs
// ordered_json. Text that does not parse throws and fails the test.
nlohmann::json StoredJson(const std::string& text) { return nlohmann::json::parse(text); }

struct SavedProgressTest : GameSceneFixture {
    // Kills every unit of one side through the ordinary hit path.
    void KillAll(bool enemy) {
        LevelManager& l = Level();
        // The lists are copied, so a death that changes the level's own lists cannot upset the
        // loops. References to units already gone are skipped.
        auto dragons = enemy ? l.aiDragonHandlers : l.tempPlayerDragonHandlers;
        auto archers = enemy ? l.aiArhcerHandlers : l.tempPlayerArhcerHandlers;
        for (auto& d : dragons) if (d) d->CalculateHealth(1'000'000, 1, nullptr);
        for (auto& a : archers) if (a) a->CalculateHealth(1'000'000, 1);
    }
};
}  // namespace

TEST_F(SavedProgressTest, FreshInstallPlaysLevelOneWritesTheDefaultFileAndLeavesTheKeyAbsent) {
    Boot();
    EXPECT_EQ(Level().loadLevel, 1);
    EXPECT_TRUE(Level().notLoad);
    EXPECT_EQ(Level().savedData.userCoins, 8);
    EXPECT_EQ(Level().savedData.userDiamonds, 3);
    EXPECT_EQ(ReadFile(dataDir / "save.txt"), kDefaultRecord);
    // The defaults go to the file alone; the preferences get no record before the first save.
    EXPECT_FALSE(eng->Prefs().HasKey("GameData"));
    EXPECT_FALSE(engine::Log::Contains("error"));
}

TEST_F(SavedProgressTest, UnreadableOrNullTextLogsAndFallsBackToDefaults) {
    struct Case {
        const char* stored;
        const char* message;
    };
    // The first text is cut off and the second has a string where a number belongs, and both are
    // reported as a failed load. The third is valid JSON that holds no record, hence its own
    // message.
    for (const Case& c : {Case{"{\"Level\":", "Load failed: "}, Case{"{\"Level\":\"five\"}", "Load failed: "},
                          Case{"null", "Loaded data is null. Initializing defaults."}}) {
        // The log outlives an engine, so a message from the previous row would otherwise satisfy
        // the check.
        engine::Log::Clear();
        Boot(c.stored);
        EXPECT_TRUE(engine::Log::Contains(c.message)) << c.stored;
        if (std::string(c.message) == "Load failed: ") {
            // The failure message carries a varying reason in the middle, so its start and its end
            // are checked apart.
            EXPECT_TRUE(engine::Log::Contains(". Initializing defaults.")) << c.stored;
        }
        EXPECT_EQ(Level().loadLevel, 1) << c.stored;
        EXPECT_TRUE(Level().notLoad);
        // The bad text stays until the next save.
        EXPECT_EQ(Stored(), c.stored);
        eng.reset();
    }
}

TEST_F(SavedProgressTest, MissingKeysLoadAsZeroFalseOrEmpty) {
    Boot(R"({"Level":7,"userCoins":40})");
    const SaveObj& s = Level().savedData;
    EXPECT_EQ(s.Level, 7);
    EXPECT_EQ(s.userCoins, 40);
    // A missing key does not take the fresh-install value: diamonds load as 0 and not 3, and the
    // free archer flag as false and not true.
    EXPECT_EQ(s.userDiamonds, 0);
    EXPECT_EQ(s.dinoLevel, 0);
    EXPECT_FALSE(s.rareArcherFreeOnce);
    EXPECT_TRUE(s.playerDragonLevels.empty());
    EXPECT_FALSE(Level().notLoad);
}

TEST_F(SavedProgressTest, UnwritableSaveFilePlaysOnWithDefaultsInMemory) {
    // The data folder path is taken by a plain file, so nothing can be written in it.
    std::filesystem::create_directories(dataDir.parent_path());
    { std::ofstream(dataDir) << "not a folder"; }
    Boot();
    EXPECT_TRUE(engine::Log::Contains("playing on with the default progress in memory"));
    EXPECT_EQ(Level().loadLevel, 1);
    EXPECT_EQ(Level().savedData.userCoins, 8);
    // Level one still gets its two enemy units, so the game is playable and not merely free of a
    // crash.
    EXPECT_EQ(Level().aiDragonHandlers.size() + Level().aiArhcerHandlers.size(), 2u);
    // Frees the path again, since a plain file left there would block the data folder.
    std::filesystem::remove(dataDir);
}

TEST_F(SavedProgressTest, WinSavesNextLevelBonusDiamondsAndTheSquadWithoutRareUnits) {
    Boot(Record(R"(,"playerDragonLevels":[12,12],"playerArcherLevels":[10])"));
    // Dragon level 13 and archer level 11 are the rare units here; the saved lists below must hold
    // just the 12, 12 and 10 that were loaded.
    ASSERT_TRUE(Squad().AddNewDragon(13));
    ASSERT_TRUE(Squad().AddNewArcher(11));
    eng->StepSeconds(0.5);
    Level().Battle();
    KillAll(true);
    // The outcome is settled and saved some time after the last death, and 3.2 s is long enough
    // for it.
    eng->StepSeconds(3.2);
    ASSERT_TRUE(Level().win);
    const auto saved = StoredJson(Stored());
    EXPECT_EQ(saved["Level"], 6);
    EXPECT_EQ(saved["failedTimes"], 0);
    // A win adds 3 diamonds to the 10 loaded, just as it moves level 5 on to 6.
    EXPECT_EQ(saved["userDiamonds"], 13);
    EXPECT_EQ(saved["playerDragonLevels"], nlohmann::json::array({12, 12}));
    EXPECT_EQ(saved["playerArcherLevels"], nlohmann::json::array({10}));
    EXPECT_EQ(saved["dinoLevel"], 4);
    EXPECT_EQ(saved["archerLevel"], 3);
    EXPECT_EQ(saved["environmentNumber"], 1);
    EXPECT_EQ(saved["rareUnlockLevel"], 0);
    EXPECT_EQ(saved["randomBool"], false);
    // Without menus the wallet is the loaded coins plus the battle's takings.
    EXPECT_EQ(saved["userCoins"], 500 + Squad().levelCash);
    // Without any takings the sum above would hold even if they were never added.
    EXPECT_GT(Squad().levelCash, 0);
    // Keys in the save format's order.
    std::string keys;
    const auto ordered = nlohmann::ordered_json::parse(Stored());
    for (auto it = ordered.begin(); it != ordered.end(); ++it) keys += it.key() + ",";
    EXPECT_EQ(keys,
              "Level,userDiamonds,dinoLevel,archerLevel,environmentNumber,rareUnlockLevel,failedTimes,"
              "rareDragonFreeOnce,rareArcherFreeOnce,rateUsPanelTutorial,randomBool,userCoins,"
              "playerDragonLevels,playerArcherLevels,");
}

TEST_F(SavedProgressTest, LossesCountUpAndDeadUnitsStayInTheSquad) {
    // Here failedTimes stands in the text twice, 0 from Record and then 1. The later one counts,
    // so the loss must save 2.
    Boot(Record(R"(,"failedTimes":1,"playerDragonLevels":[2],"playerArcherLevels":[1,1])"));
    Level().Battle();
    KillAll(false);
    eng->StepSeconds(3.2);
    ASSERT_TRUE(Level().callOnce);
    EXPECT_FALSE(Level().win);
    const auto saved = StoredJson(Stored());
    EXPECT_EQ(saved["Level"], 5);
    EXPECT_EQ(saved["failedTimes"], 2);
    EXPECT_EQ(saved["userDiamonds"], 10);
    // The whole squad died, yet it is saved as it was loaded: a lost battle costs no units.
    EXPECT_EQ(saved["playerDragonLevels"], nlohmann::json::array({2}));
    EXPECT_EQ(saved["playerArcherLevels"], nlohmann::json::array({1, 1}));
    EXPECT_GT(Level().aiHealthRemaining, 0);
    // No time passes between Battle and the kills, so the enemy has taken no damage and its
    // remaining health equals its total.
    EXPECT_EQ(Level().aiHealthRemaining, Level().aiTotalHealth);
}

TEST_F(SavedProgressTest, FreeRareFlagsSurviveOnlyUpToTheirOfferLevels) {
    struct Case {
        int level;
        bool archerFree, dragonFree;
    };
    // The archer's flag lasts through level 11 and the dragon's through level 12. At 12 just the
    // archer's is dropped, at 13 both are.
    for (const Case& c : {Case{11, true, true}, Case{12, false, true}, Case{13, false, false}}) {
        Boot("{\"Level\":" + std::to_string(c.level) + ",\"rareDragonFreeOnce\":true,\"rareArcherFreeOnce\":true}");
        Level().Save();
        const auto saved = StoredJson(Stored());
        EXPECT_EQ(saved["rareArcherFreeOnce"], c.archerFree) << c.level;
        EXPECT_EQ(saved["rareDragonFreeOnce"], c.dragonFree) << c.level;
        eng.reset();
    }
}

TEST_F(SavedProgressTest, SavingTwiceWritesTheSameOutcome) {
    Boot(Record(R"(,"playerDragonLevels":[3])"));
    Level().Battle();
    KillAll(true);
    eng->StepSeconds(3.2);
    const std::string first = Stored();
    // The battle is still marked as won at this second save. Building on the values already saved
    // would give level 7 and the bonus twice; the text must stay the same, with level 6.
    Level().Save();
    EXPECT_EQ(Stored(), first);
    EXPECT_EQ(StoredJson(first)["Level"], 6);
}

TEST_F(SavedProgressTest, ExtremeStoredValuesStopAtTheirLimitsInsteadOfWrapping) {
    constexpr std::int32_t kMax32 = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();
    const std::string extremes = "{\"Level\":" + std::to_string(kMax32) + ",\"userDiamonds\":" +
                                 std::to_string(kMax32) + ",\"failedTimes\":" + std::to_string(kMax32) +
                                 ",\"userCoins\":" + std::to_string(kMax64) + "}";
    struct Case {
        bool win;
        std::int32_t level, diamonds, failedTimes;
    };
    // A win would add to the level and the diamonds, a loss to the failed count, and each already
    // stands at its maximum. The failed count still goes to 0 on a win.
    for (const Case& c : {Case{true, kMax32, kMax32, 0}, Case{false, kMax32, kMax32, kMax32}}) {
        SCOPED_TRACE(c.win ? "won" : "lost");
        Boot(extremes);
        Level().win = c.win;
        // Any positive takings would push the coins past the 64-bit limit, so the saved wallet
        // must stay at that limit.
        GameManager::instance->levelCash = 500;
        Level().Save();
        const auto saved = StoredJson(Stored());
        EXPECT_EQ(saved["Level"], c.level);
        EXPECT_EQ(saved["userDiamonds"], c.diamonds);
        EXPECT_EQ(saved["failedTimes"], c.failedTimes);
        EXPECT_EQ(saved["userCoins"], kMax64);
        eng.reset();
    }
}

TEST_F(SavedProgressTest, TheLowestStoredLevelPlaysTheFirstLayout) {
    // A level far below 1 must still pick a layout that exists, the one at index 0.
    Boot("{\"Level\":" + std::to_string(std::numeric_limits<std::int32_t>::min()) + "}");
    ASSERT_TRUE(Level().levelSetUp);
    EXPECT_EQ(Level().levelSetUp->SiblingIndex(), 0);
}

// A whole number written as a float is that number: the record loads whole
// and the next save keeps the progress.
TEST_F(SavedProgressTest, AWholeNumberWrittenAsAFloatLoadsAsThatNumber) {
    // The fraction is zero in each of these, in the list as well as in the plain fields. A real
    // fraction such as 12345.5 makes the record unreadable, as the next test shows.
    Boot(R"({"Level":12.0,"userCoins":12345.0,"dinoLevel":5,"playerDragonLevels":[5.0,3],"playerArcherLevels":[]})");
    EXPECT_FALSE(engine::Log::Contains("Load failed"));
    EXPECT_FALSE(Level().notLoad);
    EXPECT_EQ(Level().loadLevel, 12);
    EXPECT_EQ(Level().savedData.userCoins, 12345);
    EXPECT_EQ(Level().savedData.playerDragonLevels, (std::vector<std::int32_t>{5, 3}));
    Level().Save();
    EXPECT_EQ(StoredJson(Stored())["Level"], 12);
}

// A record that still cannot be read is kept aside, under a name the log
// gives, before the default step or a save could overwrite it; starting
// again with the same bad text keeps no second copy, another text gets one.
TEST_F(SavedProgressTest, AnUnreadableRecordIsKeptAsideBeforeAnythingOverwritesIt) {
    const std::string bad = R"({"Level":40,"userCoins":12345.5,"playerDragonLevels":[9,9]})";
    Boot(bad);
    EXPECT_TRUE(engine::Log::Contains("Load failed: "));
    EXPECT_TRUE(engine::Log::Contains("kept as GameData.unreadable-1.txt in the data folder"));
    EXPECT_EQ(ReadFile(dataDir / "GameData.unreadable-1.txt"), bad);
    // One bad field rejects the whole record: level 40 was readable, but play starts at 1.
    EXPECT_EQ(Level().loadLevel, 1);
    Level().Save();
    EXPECT_EQ(ReadFile(dataDir / "GameData.unreadable-1.txt"), bad);
    eng.reset();

    // The first text repeats the one already kept and adds no file. The second differs and becomes
    // number 2, so number 3 must not exist.
    for (const std::string& text : {bad, std::string(R"({"Level":"forty"})")}) {
        engine::Log::Clear();
        Boot(text);
        eng.reset();
    }
    EXPECT_EQ(ReadFile(dataDir / "GameData.unreadable-1.txt"), bad);
    EXPECT_EQ(ReadFile(dataDir / "GameData.unreadable-2.txt"), R"({"Level":"forty"})");
    EXPECT_FALSE(std::filesystem::exists(dataDir / "GameData.unreadable-3.txt"));
}

// The snapshot's copy of the record is made again only when the record
// changed; each way the game writes it must show in the next description.
TEST_F(SavedProgressTest, TheSnapshotShowsTheRecordAsItIsAfterEveryKindOfChange) {
    Boot(Record(R"(,"playerDragonLevels":[2])"));
    // Takes a new description on each call and returns its part by value, as the document it comes
    // from ends with the lambda.
    auto described = [&] {
        nlohmann::ordered_json out;
        EXPECT_TRUE(Level().Describe(out));
        return out["savedData"];
    };
    EXPECT_EQ(described()["userCoins"], 500);
    EXPECT_EQ(described()["userCoins"], 500) << "a description changed the record it describes";
    struct Change {
        const char* how;
        std::function<void(LevelManager&)> change;
        const char* key;
        nlohmann::json expected;
    };
    // The rows run in order on one level and build on each other: the list loads as [2], grows to
    // [2, 3], and then becomes [9, 3]. Moving a row changes what later ones should expect. Most
    // rows write straight into the record, so the copy has to notice changes that no method
    // announces.
    const std::vector<Change> changes = {
        // What the menus do to the wallet and the squad.
        {"a field", [](LevelManager& l) { l.savedData.userCoins = 77; }, "userCoins", 77},
        {"a list grows", [](LevelManager& l) { l.savedData.playerDragonLevels.push_back(3); }, "playerDragonLevels",
         nlohmann::json::array({2, 3})},
        {"a list element", [](LevelManager& l) { l.savedData.playerDragonLevels[0] = 9; }, "playerDragonLevels",
         nlohmann::json::array({9, 3})},
        {"a flag", [](LevelManager& l) { l.savedData.randomBool = true; }, "randomBool", true},
        {"the defaults", [](LevelManager& l) { l.NullFileFound(); }, "userCoins", 8},
        {"a whole record", [](LevelManager& l) { l.savedData = SaveObj{}; }, "Level", 0},
        {"loading the stored one",
         [](LevelManager& l) {
             // Replaces the stored text first, so that Load brings in a record differing from the
             // one in memory.
             engine::PlayerPrefs::SetString(l.SaveDataKey, Record(R"(,"playerArcherLevels":[4])"));
             l.Load();
         },
         "playerArcherLevels", nlohmann::json::array({4})},
    };
    for (const Change& c : changes) {
        c.change(Level());
        EXPECT_EQ(described()[c.key], c.expected) << c.how;
    }
}
