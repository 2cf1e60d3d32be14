// The snapshot never fails on what the store, the data folder or the log
// hold: damaged UTF-8 comes out repaired, keys included.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/Snapshot.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/PreferencesStore.h"

namespace {
const std::string kReplacement = "\xEF\xBF\xBD";
}

TEST(Snapshot, DamagedTextInKeysValuesFilesAndLogLinesIsRepaired) {
    const auto dir = std::filesystem::temp_directory_path() / ("dragonbow-snapshot-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "save.txt", std::ios::binary) << "{\"Level\":\xC0\xAF}";
    std::ofstream(dir / "blob.bin", std::ios::binary) << std::string("bin\0ary", 7);
    engine::EngineOptions o;
    o.persistentPreferences = false;
    o.dataDir = dir;
    engine::Engine eng(o);
    eng.Prefs().SetInt("key\xED\xA0\x80", 3);
    eng.Prefs().SetString("value", "text \xF4\x90\x80\x80 end");
    engine::Log::SetEcho(false);
    engine::Log::Info("a log line \xFF with a bad byte");
    engine::Log::SetEcho(true);

    const nlohmann::ordered_json s = app::BuildSnapshot(eng, nullptr);
    EXPECT_NO_THROW((void)s.dump()) << "strict serialisation holds: every string is valid now";
    EXPECT_EQ(s["prefs"]["key" + kReplacement + kReplacement + kReplacement], 3);
    EXPECT_EQ(s["prefs"]["value"], "text " + kReplacement + kReplacement + kReplacement + kReplacement + " end");
    EXPECT_EQ(s["files"]["save.txt"], "{\"Level\":" + kReplacement + kReplacement + "}");
    EXPECT_FALSE(s["files"].contains("blob.bin")) << "binary files stay out";
    EXPECT_EQ(s["log"].back(), "info: a log line " + kReplacement + " with a bad byte");
    std::filesystem::remove_all(dir);
}
