#include "tools/BattleSimulator.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <unistd.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/PreferencesStore.h"
#include "content/GameRegistration.h"
#include "content/LevelLayouts.h"
#include "platform/ads/SandboxAds.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/level/SaveObj.h"
#include "game/ui/UiManager.h"

namespace tools {
namespace {

// The squad is rebuilt 0.35 s after boot (data loaded 0.25 s, then the
// squad 0.1 s) and settles on its slots within 0.45 s more; one second of
// game time covers both, as the player's own first second on the board does.
constexpr double kSetUpSeconds = 1.0;
// Boot plus set-up never needs more than this; a scene that is not up by
// then never comes.
constexpr double kBootLimitSeconds = 10.0;

std::filesystem::path FreshDataDir() {
    static std::atomic<int> counter{0};
    const std::string name = "dragonbow-battle-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    std::filesystem::path dir = std::filesystem::temp_directory_path() / name;
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    return dir;
}

std::string SavedRecord(const BattleSetup& setup) {
    game::SaveObj record;
    record.ApplyDefaults();
    record.Level = setup.level;
    record.playerDragonLevels = setup.squad.dragonLevels;
    record.playerArcherLevels = setup.squad.archerLevels;
    const auto highest = [](const std::vector<std::int32_t>& levels) {
        return levels.empty() ? 1 : std::max(1, *std::max_element(levels.begin(), levels.end()));
    };
    record.dinoLevel = highest(setup.squad.dragonLevels);
    record.archerLevel = highest(setup.squad.archerLevels);
    return engine::JsonRecord::Write(record);
}

bool SetUpDone() {
    const game::LevelManager* level = game::LevelManager::instance.Get();
    return level && level->checkResult && game::GameManager::instance;
}

}  // namespace

BattleSimulator::BattleSimulator(BattleSetup s) : setup(std::move(s)), dataDir(FreshDataDir()) {
    engine::EngineOptions options;
    options.fps = setup.fps;
    options.seed = setup.seed;
    options.dataDir = dataDir;
    options.persistentPreferences = false;
    options.headless = true;
    eng = std::make_unique<engine::Engine>(options);
    content::RegisterGame(*eng);
    // A battle needs no ads: unless asked for, the ad SDKs never finish
    // starting, so their traffic (and the ad library's debug error lines)
    // stays out of the run.
    for (auto network : {platform::ads::SdkNetwork::Admob, platform::ads::SdkNetwork::Max}) {
        if (!setup.adsLive) platform::ads::SandboxAds::Instance().SetInitLatency(network, std::nullopt);
    }
    eng->Prefs().SetString("GameData", SavedRecord(setup));
    listener = engine::Log::AddListener([this](const engine::LogLine& line) {
        if (line.level != engine::LogLevel::Error) return;
        if (errors++ == 0) firstError = line.text;
    });
}

BattleSimulator::~BattleSimulator() {
    engine::Log::RemoveListener(listener);
    eng.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
}

// The layout node the level plays gets the setup's markers instead of its
// own, before the level controller reads it (its data arrive 0.25 s after
// the scene is up).
void BattleSimulator::PlaceLayout() {
    game::LevelManager* level = game::LevelManager::instance.Get();
    if (!level || !level->levelSet || level->levelSet->ChildCount() == 0) return;
    const int last = level->levelSet->ChildCount() - 1;
    engine::Node* layout = level->levelSet->GetChild(std::clamp(setup.level - 1, 0, last));
    for (int i = 0; i < layout->ChildCount(); ++i) eng->Destroy(layout->GetChild(i));
    content::PlaceLayoutMarkers(*eng, *layout, setup.layout, setup.level);
}

bool BattleSimulator::Prepare() {
    // Straight into the level unless asked: the splash only adds seconds of waiting.
    if (setup.throughSplash) {
        eng->Boot();
    } else {
        content::BootIntoGamePlay(*eng);
    }
    const double start = eng->TimeNow().time;
    if (!setup.layout.empty()) {
        while (!game::LevelManager::instance && eng->TimeNow().time - start < kBootLimitSeconds) eng->Step();
        PlaceLayout();
    }
    while (!SetUpDone() && eng->TimeNow().time - start < kBootLimitSeconds) eng->Step();
    if (!SetUpDone()) return false;
    const double setUpFrom = eng->TimeNow().time;
    while (eng->TimeNow().time - setUpFrom < kSetUpSeconds) eng->Step();
    return true;
}

void BattleSimulator::Start() {
    game::LevelManager* level = game::LevelManager::instance.Get();
    if (!level) return;
    if (setup.throughFightButton && game::UiManager::instance) {
        game::UiManager::instance->OnClickBattleBtn();
    } else {
        level->Battle();
    }
    battleStart = eng->TimeNow().time;
    placed = static_cast<int>(level->tempPlayerDragonHandlers.size() + level->tempPlayerArhcerHandlers.size());
    enemies = static_cast<int>(level->aiDragonHandlers.size() + level->aiArhcerHandlers.size());
}

void BattleSimulator::Step() { eng->Step(); }

bool BattleSimulator::Decided() const {
    const game::LevelManager* level = game::LevelManager::instance.Get();
    return level && level->callOnce;
}

bool BattleSimulator::TimedOut() const {
    return battleStart < 0.0 || eng->TimeNow().time - battleStart >= setup.timeLimit;
}

void BattleSimulator::RunToEnd() {
    while (!Decided() && !TimedOut()) Step();
}

BattleResult BattleSimulator::Result() const {
    BattleResult r;
    r.placed = placed;
    r.enemies = enemies;
    r.errors = errors;
    r.firstError = firstError;
    if (battleStart >= 0.0) r.battleSeconds = eng->TimeNow().time - battleStart;
    if (const game::LevelManager* level = game::LevelManager::instance.Get()) {
        r.playedLevel = level->PlayedLevel();
        r.decided = level->callOnce;
        r.won = level->callOnce && level->win;
        r.survivors = static_cast<int>(level->tempPlayerDragonHandlers.size() + level->tempPlayerArhcerHandlers.size());
        r.enemySurvivors = static_cast<int>(level->aiDragonHandlers.size() + level->aiArhcerHandlers.size());
    }
    if (const game::GameManager* squad = game::GameManager::instance.Get()) r.levelCash = squad->levelCash;
    return r;
}

int BattleSimulator::ArrowsInFlight() const {
    int count = 0;
    for (engine::Component* arrow : eng->FindComponentsByClass("ThrowableHandler")) {
        // Idle arrows wait inactive in the pool.
        if (arrow && arrow->GetNode().ActiveInHierarchy()) ++count;
    }
    return count;
}

BattleResult BattleSimulator::Run(const BattleSetup& setup) {
    BattleSimulator sim(setup);
    if (!sim.Prepare()) {
        BattleResult failed = sim.Result();
        if (failed.firstError.empty()) failed.firstError = "the game scene did not come up";
        ++failed.errors;
        return failed;
    }
    sim.Start();
    sim.RunToEnd();
    return sim.Result();
}

}  // namespace tools
