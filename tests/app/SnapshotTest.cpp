// The snapshot never fails on what the store, the data folder or the log
// hold: damaged UTF-8 comes out repaired, keys included.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/Snapshot.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/PreferencesStore.h"
#include "tests/engine/ui/UiTestSupport.h"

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

// The autoplayer finds nodes by name: each name once, the first node of that
// name in the walk, in walk order, however many share it.
TEST(Snapshot, TheUiSectionKeepsTheFirstNodeOfEachNameInWalkOrder) {
    engine::Engine eng(uitest::Options());
    uitest::UiScene ui(eng);
    engine::Canvas* canvas = ui.MakeCanvas("Canvas", 0);
    constexpr int kNames = 1000, kCopies = 3;
    // Names in a shuffled order (7 and 1000 have no common factor), each
    // coming back twice later; the text tells which node an entry came from.
    for (int i = 0; i < kNames * kCopies; ++i) {
        engine::Node* node = ui.MakeRect("n" + std::to_string(i * 7 % kNames), &canvas->GetNode(), 500, 1000, 10, 10);
        node->AddComponent<engine::Text>()->text = std::to_string(i);
        if (i % 100 == 0) ui.MakeRect("", &canvas->GetNode(), 500, 1000, 10, 10);  // no name: never listed
    }
    eng.Step();
    const nlohmann::ordered_json section = app::BuildUiSection(eng);
    ASSERT_EQ(section.size(), static_cast<std::size_t>(kNames) + 1);  // and the canvas
    auto it = section.begin();
    EXPECT_EQ(it.key(), "Canvas");
    for (int i = 0; i < kNames; ++i) {
        ++it;
        ASSERT_EQ(it.key(), "n" + std::to_string(i * 7 % kNames));
        EXPECT_EQ((*it)["text"], std::to_string(i)) << "not the first node of the name";
    }
    EXPECT_EQ(section["n7"]["text"], "1") << "the object's own lookup finds the same entries";
}
