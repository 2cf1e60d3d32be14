/*
 * Runs one level from the loaded save record to its outcome. Start loads the record, and after a
 * delay OnDataLoaded picks the level row, places the enemy team on the layout's markers and has
 * the squad and menus set up. Battle then fills the player rosters and starts the units, which
 * find targets through SetTransform and leave their lists through RemoveObj. An emptied side
 * schedules WinLooseScenerio, which settles the result once and schedules Win or Failed, and both
 * of these save. The full rosters serve the saved squad and the loss test, while the shrinking
 * temp and enemy lists serve targeting, health bars and victory animations.
 */
#include "game/effects/VisualEffects.h"
#include "game/level/LevelManager.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/core/Node.h"
#include "engine/core/OperationTable.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/ui/Image.h"
#include "game/level/AdsHooks.h"
#include "game/level/AnalyticsHooks.h"
#include "game/level/DataManager.h"
#include "game/level/EnemyPoint.h"
#include "game/level/Environments.h"
#include "game/level/GameManager.h"
#include "game/level/MenuHooks.h"
#include "game/level/SoundHooks.h"
#include "game/units/ArcherHandler.h"
#include "game/units/DragonHandler.h"
#include "game/units/ParticleEffect.h"

namespace game {

// A static member, so the latest LevelManager to run Awake is the one that others reach.
engine::Ref<LevelManager> LevelManager::instance;
// Static, so the count carries on when the scene is loaded again and a new LevelManager takes
// over.
std::int32_t LevelManager::battleCount = 0;

namespace {
// Bounds, both meant to be included, from which OnDataLoaded draws a replay level once the saved
// level is above 100.
constexpr int kReplayFirst = 35;
constexpr int kReplayLast = 94;

// Returns the list's length: a unit counts until RemoveObj takes it out, and its `died` flag is
// not looked at.
template <class Unit>
std::size_t LivingCount(const std::vector<engine::Ref<Unit>>& list) {
    return list.size();
}

// `best` and `answer` are read as well as written: the caller's starting `best` is the reach
// limit, and `answer` stays as it was when nothing lies closer. At equal distance the earlier
// candidate wins, since the comparison is strict.
template <class Unit>
void Nearest(const std::vector<engine::Ref<Unit>>& candidates, const engine::Vector3& from, float& best,
             engine::Node*& answer) {
    for (const auto& candidate : candidates) {
        if (!candidate || candidate->died) continue;
        const float distance = engine::Vector3::Distance(from, candidate->GetNode().Position());
        if (distance < best) {
            best = distance;
            answer = &candidate->GetNode();
        }
    }
}

// The counter rises only when the unit was found, so a unit reported twice counts once.
// WinLooseScenerio relies on this when it compares the counters with the roster sizes.
template <class Unit>
bool TakeOut(std::vector<engine::Ref<Unit>>& list, const Unit* unit, std::int32_t& counter) {
    // A destroyed unit's reference reads as null, so without this test a null `unit` would match
    // such an entry and erase it.
    if (!unit) return false;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->Get() == unit) {
            // Erasing invalidates `it`, so the loop must be left straight after.
            list.erase(it);
            ++counter;
            return true;
        }
    }
    return false;
}

// An unreadable record may still be the player's only copy of their
// progress, and the first Save overwrites it. So its text is kept in the data
// folder first, as "GameData.unreadable-N.txt" (the first N not taken by
// another text; the same text found again is already kept). Returns the file
// name, or empty when it could not be written.
std::string KeepUnreadableRecord(const std::string& key, const std::string& text) {
    const std::filesystem::path folder = engine::Engine::Current().DataFolder();
    if (!engine::DataFolder::Ensure(folder)) return {};
    constexpr int kMaxKept = 100;
    for (int n = 1; n <= kMaxKept; ++n) {
        const std::string name = key + ".unreadable-" + std::to_string(n) + ".txt";
        const std::filesystem::path file = folder / name;
        std::error_code ec;
        // An error while testing counts as "exists", so a file in an unknown state is compared or
        // passed over but not written to.
        if (std::filesystem::exists(file, ec) || ec) {
            const std::optional<std::string> kept = engine::DataFolder::ReadTextFile(file);
            if (kept && *kept == text) return name;
            continue;
        }
        return engine::DataFolder::WriteTextFile(file, text) ? name : std::string();
    }
    // Reached when 100 names are taken by other texts; the caller then logs that the record could
    // not be kept.
    return {};
}

// Fill of a team bar: 3 units left of 4 give 0.75. A team that started empty gives 0 instead of a
// division by zero.
float Share(std::size_t living, float atStart) {
    if (atStart <= 0.0f) return 0.0f;
    return engine::Clamp01(static_cast<float>(living) / atStart);
}
}  // namespace

namespace {
// Registered by class name so that scripts can be checked before an instance exists.
const engine::OperationTable& LevelManagerOperations() {
    // Built on first use and shared afterwards. Four of these names, OnDataLoaded,
    // WinLooseScenerio, Win and Failed, are also passed as strings to Invoke below, so a renamed
    // entry must be changed in both places.
    static const engine::OperationTable table = engine::OperationTable::For<LevelManager>()
                                                    .Add("OnDataLoaded", &LevelManager::OnDataLoaded)
                                                    .Add("Battle", &LevelManager::Battle)
                                                    .Add("Save", &LevelManager::Save)
                                                    .Add("WinLooseScenerio", &LevelManager::WinLooseScenerio)
                                                    .Add("Win", &LevelManager::Win)
                                                    .Add("Failed", &LevelManager::Failed)
                                                    .Add("ReloadScene", &LevelManager::ReloadScene);
    return table;
}
const engine::OperationTable::Registration kLevelManagerOperations("LevelManager", &LevelManagerOperations);
}  // namespace

const engine::OperationTable* LevelManager::Operations() const { return &LevelManagerOperations(); }

void LevelManager::Awake() {
    // The key must be set before Start, because Load reads the preferences under it.
    SaveDataKey = "GameData";
    instance = engine::Ref<LevelManager>(this);
    savedData = SaveObj{};
}

void LevelManager::Start() { Load(); }

// ---------------------------------------------------------------- saving

void LevelManager::Load() {
    const std::string text = engine::PlayerPrefs::GetString(SaveDataKey, "");
    if (text.empty()) {
        NullFileFound();
    } else {
        // Reading into a copy leaves savedData untouched when the text turns out to be broken; it
        // is replaced only after a successful read.
        SaveObj parsed = savedData;
        const engine::JsonReadResult result = engine::JsonRecord::Read(text, parsed);
        if (result.status == engine::JsonReadStatus::Error) {
            engine::Log::Error("Load failed: " + result.message + ". Initializing defaults.");
            // Must come before play goes on with defaults, as the text still exists only in the
            // preferences at this point.
            const std::string kept = KeepUnreadableRecord(SaveDataKey, text);
            if (kept.empty()) {
                engine::Log::Error("Could not keep the unreadable saved record aside; the next save replaces it.");
            } else {
                engine::Log::Warning("The unreadable saved record is kept as " + kept + " in the data folder.");
            }
            NullFileFound();
        } else if (result.status == engine::JsonReadStatus::Null) {
            engine::Log::Error("Loaded data is null. Initializing defaults.");
            NullFileFound();
        } else {
            savedData = std::move(parsed);
        }
    }
    // Reached from each branch above, so the level is set up whether the record was read or
    // replaced by defaults.
    Invoke("OnDataLoaded", kDataLoadedDelay);
}

// Puts the defaults into savedData and writes them to `fileName` in the data folder. The
// preferences are not touched here, so the stored text stays there until Save or SaveReward writes
// over it.
void LevelManager::NullFileFound() {
    savedData.ApplyDefaults();
    const std::string text = engine::JsonRecord::Write(savedData);
    const std::filesystem::path folder = engine::Engine::Current().DataFolder();
    // The defaults are already in memory, so a file that cannot be written
    // costs nothing but the file: the level plays on.
    if (!engine::DataFolder::Ensure(folder) || !engine::DataFolder::WriteTextFile(folder / fileName, text)) {
        engine::Log::Error("Could not write " + fileName + "; playing on with the default progress in memory.");
    }
    // Tells OnDataLoaded to leave the two squad flags as they are, since no saved squad was read.
    notLoad = true;
}

// Builds a fresh record and leaves savedData as loaded, so a repeated call does not advance twice:
// level 7 won is written as 8 each time. The squad comes from the rosters that Battle fills, so
// the call belongs after Battle.
void LevelManager::Save() {
    SaveObj record;
    // The full roster is used, not the temp list, so a unit taken out by RemoveObj can still be
    // saved. Dragons above level 12 and archers above level 10 are left out, which includes the
    // top levels 13 and 11 of GameManager.
    for (const auto& d : playerDragonHandlers) {
        if (d && d->level <= 12) record.playerDragonLevels.push_back(d->level);
    }
    for (const auto& a : playerArhcerHandlers) {
        if (a && a->level <= 10) record.playerArcherLevels.push_back(a->level);
    }

    MenuHooks* menus = MenuHooks::Instance();
    // Without menus the wallet is the loaded one plus this battle's takings.
    const std::int32_t diamonds = menus ? menus->UserDiamonds() : savedData.userDiamonds;
    const std::int32_t levelCash = GameManager::instance ? GameManager::instance->levelCash : 0;
    // A damaged or edited record may hold extreme values: the sums stop at
    // the type's limits rather than wrap into negative coins or levels.
    const std::int64_t coins =
        menus ? menus->UserCoins() : engine::SaturatingAdd<std::int64_t>(savedData.userCoins, levelCash);
    // A win at loadLevel 7 with 10 diamonds stores level 8, 13 diamonds and no failures. A loss
    // stores level 7 again and one failure more. loadLevel is used rather than the replayed level,
    // so progress goes on past 100: 120 becomes 121.
    if (win) {
        record.Level = engine::SaturatingAdd<std::int32_t>(loadLevel, 1);
        record.failedTimes = 0;
        record.userDiamonds = engine::SaturatingAdd<std::int32_t>(diamonds, 3);
    } else {
        record.Level = loadLevel;
        record.failedTimes = engine::SaturatingAdd<std::int32_t>(savedData.failedTimes, 1);
        record.userDiamonds = diamonds;
    }
    record.randomBool = savedData.randomBool;
    record.rateUsPanelTutorial = isRateUsPanel;
    // The unlocked levels may have risen through merges since loading, so GameManager's values
    // take precedence over the loaded ones.
    if (GameManager::instance) {
        record.dinoLevel = GameManager::instance->unlockedDragonLevel;
        record.archerLevel = GameManager::instance->unlockedArcherLevel;
    } else {
        record.dinoLevel = savedData.dinoLevel;
        record.archerLevel = savedData.archerLevel;
    }
    record.userCoins = coins;
    record.environmentNumber = Environments::Instance ? Environments::Instance->environmentIndex : savedData.environmentNumber;
    const bool archerTaken = menus && menus->FreeRareArcherConsumed();
    const bool dragonTaken = menus && menus->FreeRareDragonConsumed();
    // An offer that was false when loaded stays false. The limit tests the level just played, so
    // the record written after level 11 can still hold the archer offer, and the one written after
    // level 12 cannot.
    record.rareArcherFreeOnce = !archerTaken && savedData.rareArcherFreeOnce && loadLevel <= 11;
    record.rareDragonFreeOnce = !dragonTaken && savedData.rareDragonFreeOnce && loadLevel <= 12;
    record.rareUnlockLevel = 0;

    engine::PlayerPrefs::SetString(SaveDataKey, engine::JsonRecord::Write(record));
    engine::PlayerPrefs::Save();
}

// Adds to the stored record rather than to savedData, because Save may have written a newer one.
// With 500 coins loaded and 650 since saved, a reward of 100 gives 750, not 600. savedData is the
// base only when nothing readable is stored, and it is not updated itself.
void LevelManager::SaveReward(std::int64_t coins, std::int32_t diamonds) {
    SaveObj record = savedData;
    const std::string stored = engine::PlayerPrefs::GetString(SaveDataKey, "");
    if (!stored.empty()) {
        SaveObj parsed;
        if (engine::JsonRecord::Read(stored, parsed).Ok()) record = std::move(parsed);
    }
    record.userCoins = engine::SaturatingAdd<std::int64_t>(record.userCoins, coins);
    record.userDiamonds = engine::SaturatingAdd<std::int32_t>(record.userDiamonds, diamonds);
    engine::PlayerPrefs::SetString(SaveDataKey, engine::JsonRecord::Write(record));
    engine::PlayerPrefs::Save();
}

// ---------------------------------------------------------------- set-up

void LevelManager::OnDataLoaded() {
    loadLevel = savedData.Level;
    // Levels up to 100 leave randomLevel unchanged. The draw is made once per set-up, so the row
    // below and the layout in SetAi use the same level.
    if (loadLevel > 100) randomLevel = engine::Random::Range(kReplayFirst, kReplayLast + 1);
    const std::int32_t played = PlayedLevel();
    level = DataManager::instance ? DataManager::instance->GetLevelData(played) : DataManager::DefaultLevelRow(played);
    if (!notLoad) {
        setPLayerDragons = !savedData.playerDragonLevels.empty();
        SetPlayerArhcers = !savedData.playerArcherLevels.empty();
    }
    isRateUsPanel = savedData.rateUsPanelTutorial;
    SetAi();
    if (Environments::Instance) Environments::Instance->SetEnvironment(savedData.environmentNumber);
    // Until this is set, ScheduleOutcomeIfASideIsEmpty does nothing, so an empty team cannot end a
    // level that is still being prepared.
    checkResult = true;
    MenuHooks* menus = MenuHooks::Instance();
    if (menus) menus->SetUserCoins();
    // Save counts failures in a row, and a win sets them back to 0, so the panel appears from the
    // second loss on the same level.
    if (menus && savedData.failedTimes >= 2) menus->ShowRarePanel();
    if (GameManager::instance) GameManager::instance->SetUpData();
    if (menus) menus->OnDataLoaded();
    engine::Log::Info("Level " + std::to_string(loadLevel) + " ready: " + std::to_string(aiDIndex) +
                      " enemy dragons, " + std::to_string(aiAIndex) + " enemy archers");
}

// Chooses the layout for the played level and puts one enemy on each marker that has an
// EnemyPoint. Units without the expected handler do not enter the enemy lists.
void LevelManager::SetAi() {
    if (!levelSet || levelSet->ChildCount() == 0) {
        engine::Log::Warning("SetAi: no level layouts; the enemy team is empty.");
        return;
    }
    const int n = levelSet->ChildCount();
    // A record without a level (0) plays the first layout rather than none.
    int index = engine::SaturatingAdd<std::int32_t>(PlayedLevel(), -1);
    if (index >= n) index = n - 1;
    if (index < 0) index = 0;
    levelSetUp = engine::Ref<engine::Node>(levelSet->GetChild(index));
    // A layout node may start empty and be filled on demand. This has to happen before the markers
    // are collected, and a layout that already has children is not built again.
    if (buildLayout && levelSetUp->ChildCount() == 0) buildLayout(index, *levelSetUp);
    // Children are collected first: the new units become children of the markers.
    std::vector<engine::Node*> markers;
    for (int i = 0; i < levelSetUp->ChildCount(); ++i) markers.push_back(levelSetUp->GetChild(i));
    for (engine::Node* marker : markers) {
        auto* point = marker ? marker->GetComponent<EnemyPoint>() : nullptr;
        if (!point) continue;
        const bool isDragon = point->type == enemyType::dino;
        engine::Node* unit = (isDragon ? dragon : archer).Instantiate(marker, false);
        if (!unit) continue;
        // The unit is a child of its marker, so a zero local position and identity rotation make
        // it stand and face as the marker does.
        unit->SetLocalPosition(engine::Vector3::Zero());
        unit->SetLocalRotation(engine::Quaternion::Identity());
        if (isDragon) {
            auto* d = unit->GetComponent<DragonHandler>();
            if (!d) continue;
            d->SetDragon(point->level, "AiDragon");
            aiDragonHandlers.emplace_back(d);
            // aiDIndex and aiAIndex count enemies placed; aiDragonIndex and aiArcherIndex, raised
            // in RemoveObj, count those taken out.
            ++aiDIndex;
        } else {
            auto* a = unit->GetComponent<ArcherHandler>();
            if (!a) continue;
            a->SetArcher(point->level, "AiArcher");
            aiArhcerHandlers.emplace_back(a);
            ++aiAIndex;
        }
    }
}

// ---------------------------------------------------------------- battle

void LevelManager::StartDragonBattle(DragonHandler& d) {
    if (auto* box = d.GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
    if (auto* sphere = d.GetComponent<engine::SphereCollider>()) {
        sphere->SetEnabled(true);
        sphere->radius = d.DragonData.colliderRadius;
        sphere->center = {0.0f, 0.0f, d.DragonData.colliderOffset};
    }
}

void LevelManager::Battle() {
    if (!player) {
        engine::Log::Error("Player reference is null!");
        return;
    }
    // A second start (a script, two taps within one frame) would put every
    // unit into the rosters again, and the save would hold the squad twice.
    if (startBattle) {
        engine::Log::Warning("Battle: the battle has already started; ignored.");
        return;
    }
    try {
        // Counted before the rosters are built, so an attempt that ends in the handler below is
        // included.
        ++battleCount;
        // Working from a copied list means that a change to the squad node's children during
        // StartBattle cannot shift the loop's indexes.
        std::vector<engine::Node*> children;
        for (int i = 0; i < player->ChildCount(); ++i) children.push_back(player->GetChild(i));
        for (std::size_t i = 0; i < children.size(); ++i) {
            engine::Node* child = children[i];
            if (!child) {
                engine::Log::Error("Child at index " + std::to_string(i) + " is null!");
                continue;
            }
            // A unit destroyed this frame (a full board, a merge) is on its way out.
            if (!child->IsAlive()) continue;
            // Dragons are known by tag and archers by their component, so a child with neither is
            // passed over silently.
            if (child->CompareTag("TeamDragon")) {
                auto* d = child->GetComponent<DragonHandler>();
                if (!d) {
                    engine::Log::Error("DragonHandler missing on " + child->Name());
                    continue;
                }
                // The first list keeps the squad as it entered battle, for Save and the loss test.
                // The temp list loses units through RemoveObj and is what enemies aim at.
                playerDragonHandlers.emplace_back(d);
                tempPlayerDragonHandlers.emplace_back(d);
                StartDragonBattle(*d);
                d->StartBattle();
            } else if (auto* a = child->GetComponent<ArcherHandler>()) {
                playerArhcerHandlers.emplace_back(a);
                tempPlayerArhcerHandlers.emplace_back(a);
                a->StartBattle();
            }
        }
        for (const auto& d : aiDragonHandlers) {
            if (!d) continue;
            StartDragonBattle(*d);
            // Read before StartBattle, so it is the health with which the enemy enters. AiVictory
            // later sums what is left into aiHealthRemaining.
            aiTotalHealth += d->dragonHealth;
            d->StartBattle();
        }
        for (std::size_t i = 0; i < aiArhcerHandlers.size(); ++i) {
            const auto& a = aiArhcerHandlers[i];
            if (!a) {
                engine::Log::Error("aiArhcerHandlers[" + std::to_string(i) + "] is null!");
                continue;
            }
            aiTotalHealth += a->archerHealth;
            a->StartBattle();
        }
        if (grid) grid->SetActive(false);
        if (battlePositions) battlePositions->SetActive(false);
        // The counts are the divisors for the health bars, so they are taken once the lists are
        // full and then stay fixed while the lists shrink.
        playerTeamCount = static_cast<float>(tempPlayerDragonHandlers.size() + tempPlayerArhcerHandlers.size());
        aiTeamCount = static_cast<float>(aiDragonHandlers.size() + aiArhcerHandlers.size());
        // Set only after the rosters and counts are complete, because it lets Update start reading
        // them.
        startBattle = true;
        engine::Log::Info("Battle " + std::to_string(battleCount) + " started: " +
                          std::to_string(static_cast<int>(playerTeamCount)) + " units against " +
                          std::to_string(static_cast<int>(aiTeamCount)));
        if (AnalyticsHooks* analytics = AnalyticsHooks::Instance()) {
            analytics->TrackLevelProgressionStatus(LevelProgressionStatus::Started, loadLevel);
        }
        // A side that starts empty has no unit to lose, and the other side then has no opponent,
        // so waiting for RemoveObj could leave the battle without an end.
        ScheduleOutcomeIfASideIsEmpty();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Battle failed: ") + e.what());
        // The rosters may be half filled at this point, so the scene is loaded afresh instead of
        // playing on.
        ReloadScene();
    }
}

void LevelManager::Update() {
    if (!startBattle) return;
    if (playerTeamHealthFill) {
        playerTeamHealthFill->SetFillAmount(
            Share(LivingCount(tempPlayerDragonHandlers) + LivingCount(tempPlayerArhcerHandlers), playerTeamCount));
    }
    if (aiTeamHealthFill) {
        aiTeamHealthFill->SetFillAmount(Share(LivingCount(aiDragonHandlers) + LivingCount(aiArhcerHandlers), aiTeamCount));
    }
}

// Returns the nearest living opponent within kNoTargetDistance. When there is none, or the tag is
// unknown, the unit's own node comes back, so callers must compare the answer with themselves;
// null comes back only for a null unit.
engine::Node* LevelManager::SetTransform(engine::Node* unit) {
    if (!unit) return nullptr;
    const std::string& tag = unit->Tag();
    float best = kNoTargetDistance;
    engine::Node* answer = unit;
    const engine::Vector3 from = unit->Position();
    if (tag == "TeamDragon" || tag == "TeamArcher") {
        // Dragons draw attacks first: archers are considered only once the opposing dragon list is
        // empty, even if an archer stands closer.
        if (!aiDragonHandlers.empty()) Nearest(aiDragonHandlers, from, best, answer);
        else Nearest(aiArhcerHandlers, from, best, answer);
    } else if (tag == "AiDragon" || tag == "AiArcher") {
        if (!tempPlayerDragonHandlers.empty()) Nearest(tempPlayerDragonHandlers, from, best, answer);
        else Nearest(tempPlayerArhcerHandlers, from, best, answer);
    }
    return answer;
}

// The tag selects both the list and the counter, so it must match the unit's handler. Player units
// leave only the temp lists. The outcome check runs even when nothing was removed.
void LevelManager::RemoveObj(engine::Node* unit) {
    if (unit) {
        const std::string& tag = unit->Tag();
        if (tag == "TeamDragon") TakeOut(tempPlayerDragonHandlers, unit->GetComponent<DragonHandler>(), playerDragonIndex);
        else if (tag == "TeamArcher") TakeOut(tempPlayerArhcerHandlers, unit->GetComponent<ArcherHandler>(), playerArcherIndex);
        else if (tag == "AiDragon") TakeOut(aiDragonHandlers, unit->GetComponent<DragonHandler>(), aiDragonIndex);
        else if (tag == "AiArcher") TakeOut(aiArhcerHandlers, unit->GetComponent<ArcherHandler>(), aiArcherIndex);
    }
    ScheduleOutcomeIfASideIsEmpty();
}

void LevelManager::ScheduleOutcomeIfASideIsEmpty() {
    const bool playerEmpty = tempPlayerDragonHandlers.empty() && tempPlayerArhcerHandlers.empty();
    const bool aiEmpty = aiDragonHandlers.empty() && aiArhcerHandlers.empty();
    // Further removals during the delay can schedule the call again, since checkResult stays true
    // until the outcome is settled; callOnce in WinLooseScenerio makes the later calls harmless.
    if (checkResult && (playerEmpty || aiEmpty)) Invoke("WinLooseScenerio", kOutcomeDelay);
}

void LevelManager::WinLooseScenerio() {
    // A squad of 3 dragons and 2 archers is lost when the counters reach 3 and 2. An empty squad
    // meets 0 >= 0 twice and loses at once. If both sides are gone, this test comes first and the
    // level is lost.
    const bool allPlayersRemoved = playerDragonIndex >= static_cast<std::int32_t>(playerDragonHandlers.size()) &&
                                   playerArcherIndex >= static_cast<std::int32_t>(playerArhcerHandlers.size());
    if (allPlayersRemoved && !callOnce) {
        checkResult = false;
        callOnce = true;
        if (SoundHooks* sound = SoundHooks::Instance()) sound->PlayFailedSfx();
        AiVictory();
        VisualEffects::Outcome(false);
        engine::Log::Info("Level " + std::to_string(loadLevel) + " lost");
        Invoke("Failed", kEndDelay);
    } else if (!callOnce && !allPlayersRemoved) {
        checkResult = false;
        callOnce = true;
        if (SoundHooks* sound = SoundHooks::Instance()) sound->PlayWinSfx();
        PlayerVictory();
        VisualEffects::Outcome(true);
        // Must be set before Win runs, because Save reads it to choose between advancing the level
        // and counting a failure.
        win = true;
        engine::Log::Info("Level " + std::to_string(loadLevel) + " won");
        Invoke("Win", kEndDelay);
    }
}

void LevelManager::PlayerVictory() {
    for (const auto& effect : confetti) {
        if (effect) effect->Play();
    }
    // The temp lists are used so that units already taken out of the battle do not celebrate.
    for (const auto& d : tempPlayerDragonHandlers) {
        if (d) d->PlayVictoryAnimation();
    }
    for (const auto& a : tempPlayerArhcerHandlers) {
        if (a) a->PlayVictoryAnimation();
    }
}

void LevelManager::AiVictory() {
    for (const auto& d : aiDragonHandlers) {
        if (!d) continue;
        // Taken when the outcome is settled, from the enemies still listed; Describe reports it
        // beside aiTotalHealth.
        aiHealthRemaining += d->dragonHealth;
        d->PlayVictoryAnimation();
    }
    for (const auto& a : aiArhcerHandlers) {
        if (!a) continue;
        aiHealthRemaining += a->archerHealth;
        a->PlayVictoryAnimation();
    }
}

void LevelManager::Win() {
    // Every tenth level changes the environment, for example 30. This comes before Save so that
    // the new index goes into the record.
    if (loadLevel % 10 == 0 && Environments::Instance) Environments::Instance->UpdateEnvironment();
    Save();
    if (MenuHooks* menus = MenuHooks::Instance()) menus->Win();
    if (AnalyticsHooks* analytics = AnalyticsHooks::Instance()) {
        analytics->TrackLevelProgressionStatus(LevelProgressionStatus::Completed, loadLevel);
    }
    if (AdsHooks* ads = AdsHooks::Instance()) ads->PlayInterstitialAd("GameComplete" + std::to_string(loadLevel));
}

void LevelManager::Failed() {
    // `win` is still false after a loss, so Save keeps the level and adds one failure.
    Save();
    if (MenuHooks* menus = MenuHooks::Instance()) menus->Failed();
    if (AnalyticsHooks* analytics = AnalyticsHooks::Instance()) {
        analytics->TrackLevelProgressionStatus(LevelProgressionStatus::Failed, loadLevel);
    }
    if (AdsHooks* ads = AdsHooks::Instance()) ads->PlayInterstitialAd("GameFailed" + std::to_string(loadLevel));
}

void LevelManager::ReloadScene() { engine::Engine::Current().Scenes().LoadScene(0); }

// ---------------------------------------------------------------- snapshot

bool LevelManager::Describe(nlohmann::ordered_json& out) const {
    out["loadLevel"] = loadLevel;
    out["randomLevel"] = randomLevel;
    out["levelSetUpIndex"] = levelSetUp ? nlohmann::ordered_json(levelSetUp->SiblingIndex()) : nlohmann::ordered_json(nullptr);
    out["level"] = {{"levelNumber", level.levelNumber},
                    {"initialDragonSpawnAmount", level.initialDragonSpawnAmount},
                    {"initialArcherSpawnAmount", level.initialArcherSpawnAmount},
                    {"incrementFactor", level.incrementFactor}};
    out["notLoad"] = notLoad;
    out["setPLayerDragons"] = setPLayerDragons;
    out["SetPlayerArhcers"] = SetPlayerArhcers;
    out["isRateUsPanel"] = isRateUsPanel;
    out["checkResult"] = checkResult;
    out["callOnce"] = callOnce;
    out["win"] = win;
    out["startBattle"] = startBattle;
    out["battleCount"] = battleCount;
    out["playerTeamCount"] = playerTeamCount;
    out["aiTeamCount"] = aiTeamCount;
    out["aiTotalHealth"] = aiTotalHealth;
    out["aiHealthRemaining"] = aiHealthRemaining;
    out["playerDragonIndex"] = playerDragonIndex;
    out["playerArcherIndex"] = playerArcherIndex;
    out["aiDIndex"] = aiDIndex;
    out["aiAIndex"] = aiAIndex;
    out["aiDragonIndex"] = aiDragonIndex;
    out["aiArcherIndex"] = aiArcherIndex;
    out["playerDragonHandlers"] = playerDragonHandlers.size();
    out["playerArhcerHandlers"] = playerArhcerHandlers.size();
    out["tempPlayerDragonHandlers"] = tempPlayerDragonHandlers.size();
    out["tempPlayerArhcerHandlers"] = tempPlayerArhcerHandlers.size();
    out["aiDragonHandlers"] = aiDragonHandlers.size();
    out["aiArhcerHandlers"] = aiArhcerHandlers.size();
    // Turning the record into JSON is repeated only when savedData differs from the copy described
    // last. The copy is updated after the parse, so a parse that throws leaves the old copy and
    // the next call tries again.
    if (!describedRecord || !(*describedRecord == savedData)) {
        describedRecordJson = nlohmann::ordered_json::parse(engine::JsonRecord::Write(savedData));
        describedRecord = savedData;
    }
    out["savedData"] = describedRecordJson;
    return true;
}

}  // namespace game
