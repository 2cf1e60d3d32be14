/*
 * Checks how a path is looked up in a snapshot and how the value found is compared. ResolvePath
 * follows a JSON pointer and also steps into strings that hold JSON text; Compare resolves a path,
 * applies an operator and returns whether it holds, the actual value as text, and an error when
 * the operator does not fit the types.
 */
#include <gtest/gtest.h>

#include "app/SnapshotQuery.h"

using nlohmann::json;

namespace {
// savedData and GameData are strings holding JSON, so paths must parse them on the way. Broken
// holds text that does not parse, and the last key needs both pointer escapes.
const json kSnapshot = json::parse(R"({
  "objects": {"LevelManager": {"loadLevel": 3, "savedData": "{\"Level\":3,\"playerDragonLevels\":[2,2]}"}},
  "prefs": {"GameData": "{\"Level\":4}", "Broken": "{nope"},
  "units": {"player": [{"level": 2}, {"level": 1}], "enemy": []},
  "log": ["info: started", "error: Load failed: bad. Initializing defaults."],
  "a/b": {"~x": 1}
})");
}

TEST(SnapshotQuery, ResolvesPointersIntoJsonTextAndCounts) {
    struct Case {
        const char* path;
        json expected;  // null json with absent=true means absent
        bool absent;
    };
    // A final # counts members: /units/# is 2, for player and enemy. In /a~1b/~0x, ~1 stands for a
    // slash and ~0 for a tilde, which gives the keys a/b and ~x.
    const Case cases[] = {
        {"/objects/LevelManager/loadLevel", 3, false},
        {"/prefs/GameData/Level", 4, false},
        {"/objects/LevelManager/savedData/playerDragonLevels/1", 2, false},
        {"/objects/LevelManager/savedData/playerDragonLevels/#", 2, false},
        {"/units/player/#", 2, false},
        {"/units/enemy/#", 0, false},
        {"/units/#", 2, false},
        {"/units/player/0/level", 2, false},
        {"/units/player/7", nullptr, true},
        {"/units/player/x", nullptr, true},
        {"/prefs/Broken/Level", nullptr, true},
        {"/objects/Nobody", nullptr, true},
        {"/a~1b/~0x", 1, false},
        {"/units/player/99999999999999999999999", nullptr, true},
        {"/units/player/01x", nullptr, true},
        {"units/player", nullptr, true},
    };
    for (const auto& c : cases) {
        const auto v = app::ResolvePath(kSnapshot, c.path);
        if (c.absent) {
            EXPECT_FALSE(v.has_value()) << c.path;
        } else {
            // Stops the test here if the value is missing, since the next line dereferences it.
            ASSERT_TRUE(v.has_value()) << c.path;
            EXPECT_EQ(*v, c.expected) << c.path;
        }
    }
}

TEST(SnapshotQuery, ComparesWithEveryOperator) {
    struct Case {
        const char* path;
        const char* op;
        json expected;
        bool holds;
    };
    // "contains" finds text inside a string or inside an element of a list, and an object equal to
    // a whole element.
    const Case cases[] = {
        {"/objects/LevelManager/loadLevel", "==", 3, true},
        {"/objects/LevelManager/loadLevel", "==", 3.0, true},
        {"/objects/LevelManager/loadLevel", "!=", 3, false},
        {"/objects/LevelManager/loadLevel", "<", 4, true},
        {"/objects/LevelManager/loadLevel", "<=", 3, true},
        {"/objects/LevelManager/loadLevel", ">", 3, false},
        {"/objects/LevelManager/loadLevel", ">=", 3, true},
        {"/log", "contains", "Load failed", true},
        {"/log", "contains", "Saved", false},
        {"/units/player", "contains", json::parse(R"({"level":1})"), true},
        {"/prefs/GameData", "contains", "Level", true},
        {"/objects/Nobody", "absent", nullptr, true},
        {"/objects/LevelManager", "present", nullptr, true},
        {"/objects/Nobody", "==", 1, false},
    };
    for (const auto& c : cases) {
        const auto r = app::Compare(kSnapshot, c.path, c.op, c.expected);
        // A missing path compared with == is no error; it just does not hold.
        EXPECT_TRUE(r.error.empty()) << c.path << " " << c.op << ": " << r.error;
        EXPECT_EQ(r.holds, c.holds) << c.path << " " << c.op << " " << c.expected.dump() << " actual " << r.actual;
    }
}

TEST(SnapshotQuery, OrderingMismatchedTypesIsAnError) {
    EXPECT_FALSE(app::Compare(kSnapshot, "/units/player", "<", 3).error.empty());
    EXPECT_FALSE(app::Compare(kSnapshot, "/objects/LevelManager/loadLevel", "contains", "3").error.empty());
    EXPECT_EQ(app::Compare(kSnapshot, "/objects/Nobody", "==", 1).actual, "absent");
}
