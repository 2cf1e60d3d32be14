// The autoplay session in-process on the real game: a level that does not
// come to its result in time is reported stuck, with the snapshot written.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/AutoPlaySession.h"
#include "app/ScenarioRunner.h"
#include "content/GameRegistration.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

TEST(AutoPlaySession, AStuckLevelEndsTheRunWithItsSnapshot) {
    const fs::path dir = fs::temp_directory_path() / ("dragonbow-autoplay-session-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // The snapshot is written straight into this folder, so it has to exist before the session
    // runs; the engine gets the subfolder `data`.
    fs::create_directories(dir);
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
        // The session prints to a FILE, so a temporary one catches its lines and disappears on
        // fclose.
        std::FILE* out = std::tmpfile();
        ASSERT_NE(out, nullptr);
        app::AutoPlaySession session(eng, runner, out, dir / "stuck.json");
        // Level 1's tutorial and battle take far longer than 3 s of game time.
        app::AutoPlayLimits limits = app::AutoPlayer::kDefaultLimits;
        // Only the limit for a level is cut; the others keep their defaults.
        limits.level = 3.0;
        const app::RunOutcome outcome = session.Play(5, 1, limits);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_NE(outcome.message.find("level 1 is stuck"), std::string::npos) << outcome.message;
        EXPECT_TRUE(session.Report().stuck);
        // A stuck level does not count as played, which is why the summary below speaks of 0
        // levels.
        EXPECT_EQ(session.Report().played, 0);
        // C requires a repositioning between writing to a stream and reading from it, so this does
        // more than go back to the start.
        std::rewind(out);
        std::string printed(4096, '\0');
        // Cut to the bytes really read, at most 4096, so the searches see no padding.
        printed.resize(std::fread(printed.data(), 1, printed.size(), out));
        std::fclose(out);
        EXPECT_NE(printed.find("autoplay 1/5: level 1 stuck: no result after"), std::string::npos) << printed;
        EXPECT_NE(printed.find((dir / "stuck.json").string()), std::string::npos) << printed;
        std::ifstream dump(dir / "stuck.json");
        const auto snapshot = nlohmann::json::parse(dump);
        EXPECT_EQ(snapshot["scene"]["name"], "GamePlay");
        EXPECT_EQ(snapshot["objects"]["LevelManager"]["loadLevel"], 1);
        EXPECT_NE(session.Summary(1.0).find("0 levels ended in a result panel (then one stuck)"), std::string::npos);
        eng.Shutdown();
    }
    // Outside the block, so the engine and the session are destroyed before their folder is
    // removed.
    fs::remove_all(dir);
}
