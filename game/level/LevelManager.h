#pragma once
// The level controller: runs one level of the game scene from loading the
// saved record to saving the outcome.
//
// Phases: loading (Start -> Load, OnDataLoaded 0.25 s later) -> preparing
// (checkResult set) -> fighting (Battle, startBattle set) -> celebrating
// (WinLooseScenerio decided, callOnce set) -> result (Win / Failed 2 s later).
//
// Rosters: playerDragonHandlers / playerArhcerHandlers hold every player unit
// that entered the battle and never shrink (they are what Save writes); the
// temp lists and the two ai lists hold the living units and shrink through
// RemoveObj, which counts each unit once. When one side has no living unit
// the outcome test runs 1 s later; the loss test comes first, so both sides
// empty is a loss. A battle that starts with an empty side is decided
// through the same test, so a level never hangs in the fighting phase.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "game/level/LevelData.h"
#include "game/level/SaveObj.h"

namespace engine {
class Image;
}

namespace game {

class ArcherHandler;
class DragonHandler;
class ParticleEffect;

class LevelManager : public engine::Component {
public:
    static engine::Ref<LevelManager> instance;
    // Battles started since the process started; survives scene reloads.
    static std::int32_t battleCount;

    static constexpr float kDataLoadedDelay = 0.25f;
    static constexpr float kOutcomeDelay = 1.0f;
    static constexpr float kEndDelay = 2.0f;
    static constexpr float kNoTargetDistance = 1000.0f;

    // Scene references.
    engine::Ref<engine::Node> player;
    engine::Ref<engine::Node> levelSet;
    // Fills in the markers of layout `index` (a child of levelSet) when the
    // level plays it; a layout node that already has children plays as it
    // stands. The scene keeps the other layouts as data.
    std::function<void(int index, engine::Node& layout)> buildLayout;
    engine::Template dragon;
    engine::Template archer;
    engine::Ref<engine::Node> battlePositions;
    engine::Ref<engine::Node> grid;
    std::vector<engine::Ref<ParticleEffect>> confetti;
    engine::Ref<engine::Image> playerTeamHealthFill;
    engine::Ref<engine::Image> aiTeamHealthFill;

    // State.
    std::int32_t loadLevel = 1;
    std::int32_t randomLevel = 0;
    LevelData level;
    engine::Ref<engine::Node> levelSetUp;
    SaveObj savedData;
    std::string SaveDataKey;
    std::string fileName = "save.txt";
    bool notLoad = false;
    bool setPLayerDragons = false;
    bool SetPlayerArhcers = false;
    bool isRateUsPanel = false;
    bool checkResult = false;
    bool callOnce = false;
    bool win = false;
    bool startBattle = false;
    std::vector<engine::Ref<DragonHandler>> playerDragonHandlers;
    std::vector<engine::Ref<ArcherHandler>> playerArhcerHandlers;
    std::vector<engine::Ref<DragonHandler>> tempPlayerDragonHandlers;
    std::vector<engine::Ref<ArcherHandler>> tempPlayerArhcerHandlers;
    std::vector<engine::Ref<DragonHandler>> aiDragonHandlers;
    std::vector<engine::Ref<ArcherHandler>> aiArhcerHandlers;
    std::int32_t playerDragonIndex = 0;
    std::int32_t playerArcherIndex = 0;
    std::int32_t aiDIndex = 0;
    std::int32_t aiAIndex = 0;
    std::int32_t aiDragonIndex = 0;
    std::int32_t aiArcherIndex = 0;
    float playerTeamCount = 0.0f;
    float aiTeamCount = 0.0f;
    std::int32_t aiTotalHealth = 0;
    std::int32_t aiHealthRemaining = 0;

    // The level actually played: the drawn one above 100, else loadLevel.
    std::int32_t PlayedLevel() const { return loadLevel > 100 ? randomLevel : loadLevel; }

    // Saved progress.
    void Load();
    void Save();
    // A reward paid for a watched ad, on disk at once: the stored record (the
    // loaded one while none is stored) gains the coins and diamonds, and
    // nothing else changes, so a player who quits before the level ends keeps
    // the reward and no more. The level's own Save writes the wallet, which
    // already holds it, so it is never paid twice.
    void SaveReward(std::int64_t coins, std::int32_t diamonds);
    void NullFileFound();

    void OnDataLoaded();
    void SetAi();
    void Battle();
    // The nearest living opponent of `unit`, dragons before archers; the
    // unit itself when there is none within 1000 units; nullptr for nullptr.
    engine::Node* SetTransform(engine::Node* unit);
    void RemoveObj(engine::Node* unit);
    void WinLooseScenerio();
    void PlayerVictory();
    void AiVictory();
    void Win();
    void Failed();
    void ReloadScene();

    const char* ClassName() const override { return "LevelManager"; }
    const engine::OperationTable* Operations() const override;
    bool Describe(nlohmann::ordered_json& out) const override;
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // The snapshot's form of savedData and the record it was made from.
    // The record is a public field that the menus and the wallet write
    // directly, so no single write path could say it changed: comparing it
    // with the copy finds every change, and costs a fraction of writing the
    // text and parsing it again (the snapshot is taken every frame by the
    // autoplayer's and the runner's looks).
    mutable std::optional<SaveObj> describedRecord;
    mutable nlohmann::ordered_json describedRecordJson;

    void ScheduleOutcomeIfASideIsEmpty();
    void StartDragonBattle(DragonHandler& dragon);
};

}  // namespace game
