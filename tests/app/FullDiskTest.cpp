// The game on a small disk that fills: the player's progress comes first.
// Each case mounts a tmpfs of its own (see SmallDisk; skipped where the
// test may not mount one) and plays levels with the real binary and stores.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <regex>

#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include "engine/core/Log.h"
#include "engine/storage/PreferencesStore.h"
#include "platform/analytics/EventLogReader.h"
#include "platform/analytics/EventStore.h"
#include "tests/app/RunProcess.h"
#include "tests/app/SmallDisk.h"

namespace fs = std::filesystem;

namespace {

// The level the stored progress opens next (0 when there is none).
int SavedLevel(const fs::path& data) {
    engine::Log::SetEcho(false);
    engine::PreferencesStore store(data / "prefs.sqlite");
    engine::Log::SetEcho(true);
    const auto record = nlohmann::json::parse(store.GetString("GameData", "{}"), nullptr, false);
    return record.is_object() && record.contains("Level") ? record["Level"].get<int>() : 0;
}

// The highest level of an autoplay summary line.
int HighestLevel(const std::string& output) {
    std::smatch m;
    return std::regex_search(output, m, std::regex("highest level ([0-9]+)")) ? std::stoi(m[1].str()) : -1;
}

// Runs the command; `onLine` sees each line of its output as it comes.
template <class OnLine>
apptest::ProcessResult RunWatching(const std::string& command, OnLine onLine) {
    apptest::ProcessResult r{0, ""};
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    std::array<char, 4096> buf{};
    while (pipe && std::fgets(buf.data(), buf.size(), pipe)) {
        r.output += buf.data();
        onLine(std::string(buf.data()));
    }
    const int raw = pipe ? ::pclose(pipe) : -1;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

std::string Autoplay(int levels, const fs::path& data) {
    return std::string(DRAGONBOW_BINARY) + " --headless --seed 1 --autoplay " + std::to_string(levels) +
           " --data-dir " + data.string();
}

TEST(FullDiskTest, EveryLevelPlayedOnATinyDiskIsSaved) {
    apptest::SmallDisk disk("tiny", 300);
    if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a small disk here: " << disk.WhyNot();
    const fs::path data = disk.Path() / "data";
    const auto run = apptest::RunProcess(Autoplay(12, data) + " 2>&1");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("progress was not saved"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Preferences: saving"), std::string::npos) << "a flush failed:\n" << run.output;
    const int highest = HighestLevel(run.output);
    ASSERT_GT(highest, 1) << run.output;
    EXPECT_EQ(SavedLevel(data), highest) << "the analytics store took the space the saves needed";
}

TEST(FullDiskTest, ADiskFullAtStartUpSavesAgainOnceThereIsRoom) {
    apptest::SmallDisk disk("full", 300);
    if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a small disk here: " << disk.WhyNot();
    const fs::path data = disk.Path() / "data";
    const auto first = apptest::RunProcess(Autoplay(1, data) + " 2>&1");
    ASSERT_EQ(first.status, 0) << first.output;
    const int before = SavedLevel(data);
    ASSERT_EQ(before, HighestLevel(first.output));

    disk.Fill("filler");
    ASSERT_LT(disk.Free(), 4096u);
    bool freed = false;
    // Room returns once the first level of the run has ended.
    const auto run = RunWatching(Autoplay(3, data), [&](const std::string& line) {
        if (!freed && line.rfind("autoplay 1/3:", 0) == 0) {
            fs::remove(disk.Path() / "filler");
            freed = true;
        }
    });
    ASSERT_TRUE(freed) << run.output;
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("autoplay 1/3: level " + std::to_string(before)), std::string::npos)
        << "the run did not start from the stored progress:\n" << run.output;
    EXPECT_EQ(run.output.find("progress was not saved"), std::string::npos) << run.output;
    EXPECT_EQ(SavedLevel(data), HighestLevel(run.output));

    // The analytics store kept what came after the room returned.
    std::string error;
    platform::EventFilter lateInTheRun;
    lateInTheRun.session = 2;
    lateInTheRun.name = "levelStarted";
    const auto kept = platform::EventLogReader::Read(data / platform::EventStore::kFileName, lateInTheRun, error);
    EXPECT_TRUE(error.empty()) << error;
    EXPECT_GE(kept.size(), 2u) << "the levels started after the room returned:\n" << run.output;
}

}  // namespace
