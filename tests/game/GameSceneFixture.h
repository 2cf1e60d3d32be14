#pragma once
// Boots the real game scene on a fresh engine (memory-only preferences, a
// private data folder) so level-play tests see the authored content.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/storage/PreferencesStore.h"
#include "content/GameRegistration.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManager.h"

namespace gametest {

class GameSceneFixture : public ::testing::Test {
protected:
    std::filesystem::path dataDir;
    std::unique_ptr<engine::Engine> eng;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dataDir = std::filesystem::temp_directory_path() /
                  ("dragonbow-level-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" +
                   info->name());
        std::filesystem::remove_all(dataDir);
        engine::Log::Clear();
        engine::Log::SetEcho(false);
    }
    void TearDown() override {
        eng.reset();
        std::filesystem::remove_all(dataDir);
    }

    // Creates the engine; `saved` (when not empty) is the stored record.
    void MakeEngine(const std::string& saved = "", std::uint64_t seed = 1) {
        engine::EngineOptions o;
        o.persistentPreferences = false;
        o.dataDir = dataDir;
        o.seed = seed;
        eng = std::make_unique<engine::Engine>(o);
        content::RegisterGame(*eng);
        if (!saved.empty()) eng->Prefs().SetString("GameData", saved);
    }
    // Boots straight into "GamePlay" (no splash) and runs until the saved squad has settled.
    void Boot(const std::string& saved = "", std::uint64_t seed = 1) {
        MakeEngine(saved, seed);
        content::BootIntoGamePlay(*eng);
        eng->StepSeconds(1.0);
    }

    // After a level has loaded scene 0: through its loading screen until the
    // game scene is back, then until the saved squad has settled.
    void RunToNextLevel(double limitSeconds = 10.0) {
        const double until = eng->TimeNow().unscaledTime + limitSeconds;
        do {
            eng->Step();
        } while (ActiveSceneName() != "GamePlay" && eng->TimeNow().unscaledTime < until);
        ASSERT_EQ(ActiveSceneName(), "GamePlay") << "scene 0 did not hand over to the game scene";
        eng->StepSeconds(1.0);
    }
    std::string ActiveSceneName() const { return eng->ActiveScene() ? eng->ActiveScene()->Name() : ""; }

    game::LevelManager& Level() { return *game::LevelManager::instance; }
    game::GameManager& Squad() { return *game::GameManager::instance; }
    std::string Stored() const { return eng->Prefs().GetString("GameData", ""); }
};

}  // namespace gametest
