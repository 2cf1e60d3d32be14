/*
 * Checks that the static PlayerPrefs calls reach the store of the engine currently running, that
 * they fall back to defaults and log when there is none, and that values outlive the engine.
 */
#include "engine/storage/PreferencesStore.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "tests/engine/storage/StorageTestDir.h"

namespace engine {
namespace {

TEST(PlayerPrefsTest, ForwardsToTheRunningEnginesStore) {
    EngineOptions options;
    options.persistentPreferences = false;
    Engine engine(options);
    PlayerPrefs::SetInt("i", 3);
    PlayerPrefs::SetFloat("f", 0.5f);
    PlayerPrefs::SetString("s", "v");
    EXPECT_EQ(engine.Prefs().GetInt("i"), 3);
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("s"), "v");
    // The key holds a string, so asking for an int gives the caller's default and no conversion is
    // tried.
    EXPECT_EQ(PlayerPrefs::GetInt("s", 7), 7);
    PlayerPrefs::DeleteKey("i");
    EXPECT_FALSE(PlayerPrefs::HasKey("i"));
    PlayerPrefs::DeleteAll();
    EXPECT_TRUE(engine.Prefs().Entries().empty());
}

TEST(PlayerPrefsTest, WithoutAnEngineLogsAndGivesDefaults) {
    // An engine still alive from elsewhere would take these calls and defeat the test.
    ASSERT_FALSE(Engine::HasCurrent());
    Log::SetEcho(false);
    Log::Clear();
    PlayerPrefs::SetInt("i", 3);
    EXPECT_EQ(PlayerPrefs::GetInt("i", 9), 9);
    EXPECT_FALSE(PlayerPrefs::HasKey("i"));
    PlayerPrefs::Save();
    Log::SetEcho(true);
    EXPECT_TRUE(Log::Contains("PlayerPrefs: no engine is running"));
}

TEST(PlayerPrefsTest, EngineShutdownFlushesToTheDataFolder) {
    storage_test::TempDir dir;
    EngineOptions options;
    options.dataDir = dir / "data";
    {
        // The inner scope destroys this engine before the next one opens the same folder. Save is
        // not called, so the shutdown itself must write the value.
        Engine engine(options);
        ASSERT_TRUE(engine.Prefs().IsPersistent());
        PlayerPrefs::SetString("GameData", R"({"Level":2})");
    }
    Engine engine(options);
    EXPECT_EQ(PlayerPrefs::GetString("GameData"), R"({"Level":2})");
}

}  // namespace
}  // namespace engine
