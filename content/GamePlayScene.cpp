/*
 * Puts the battle scene together as a tree of nodes and passes the finished pieces on to the
 * components that run it. Small builders make the environments, board, level nodes and team bars,
 * and return what later steps need. BuildGamePlayScene calls them in order, then hands the results
 * to the squad and level controllers as references. Layout nodes start empty; the level controller
 * gets BuildLayout as a callback to fill one with enemy markers.
 */
#include "content/GamePlayScene.h"

#include <string>

#include "content/ArrowTemplate.h"
#include "content/Board.h"
#include "content/EnvironmentLooks.h"
#include "content/GamePlayMenus.h"
#include "content/StartupScene.h"
#include "content/FeedbackObjects.h"
#include "content/LevelLayouts.h"
#include "content/UnitRows.h"
#include "content/UnitTemplates.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/input/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/level/DataManager.h"
#include "game/level/EnemyPoint.h"
#include "game/level/Environments.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/units/BattlePositionerHandler.h"
#include "game/units/CameraHandler.h"
#include "game/units/ParticleEffect.h"
#include "game/units/ThrowablePooling.h"
#include "game/units/UnitTree.h"
#include "game/units/Visual.h"

namespace content {
// The scene is put together from the game's own components.
using namespace game;

namespace {

// `at` is relative to `parent`, so a prop moves with its set. The node is returned so that a
// caller can turn it or keep a reference to it.
engine::Node* Visible(engine::Engine& eng, const std::string& name, engine::Node* parent, VisualShape shape,
                      engine::Color color, engine::Vector3 size, engine::Vector3 at = {}) {
    engine::Node* n = eng.CreateNode(name, parent);
    n->SetLocalPosition(at);
    n->AddComponent<Visual>(shape, color, size);
    return n;
}

// `environments` and `grids` are parallel lists: entry i of both comes from look i, so they must
// be filled in the same pass. Each set is left inactive here, and one has to be switched on before
// any surroundings show.
Environments* BuildEnvironments(engine::Engine& eng) {
    engine::Node* root = eng.CreateNode("Environments");
    auto* environments = root->AddComponent<Environments>();
    for (const content::EnvironmentLook& look : content::EnvironmentLooks()) {
        engine::Node* set = eng.CreateNode(look.name, root);
        // The ground lies 0.01 below the grid, which is at height 0; at equal heights the two
        // planes would flicker through each other.
        Visible(eng, "Ground", set, VisualShape::Plane, look.ground, {30.0f, 0.0f, 30.0f}, {0.0f, -0.01f, 0.0f});
        for (std::size_t i = 0; i < look.parts.size(); ++i) {
            const content::PropPart& p = look.parts[i];
            Visible(eng, "Prop" + std::to_string(i), set, p.shape, p.color, p.size, p.at)->SetLocalEulerAngles(p.euler);
        }
        engine::Node* grid = Visible(eng, "Grid", set, VisualShape::Plane, look.grid, {9.0f, 0.0f, 4.6f}, {0.0f, 0.0f, -3.4f});
        set->SetActive(false);
        environments->environments.emplace_back(set);
        environments->grids.emplace_back(grid);
    }
    return environments;
}

// Creates the slots and enters them in the squad's lists in board order, so a slot's index in a
// list is also the number in its node name.
engine::Node* BuildBoard(engine::Engine& eng, GameManager& squad) {
    const content::BoardLayout& board = content::Board();
    engine::Node* root = eng.CreateNode("BattlePositions");
    auto addSlot = [&](const std::string& name, const engine::Vector3& at) {
        engine::Node* n = eng.CreateNode(name, root);
        n->SetTag("BattlePositioner");
        n->layer = kSlotLayer;
        n->SetLocalPosition(at);
        auto* box = n->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = {1.0f, 0.2f, 1.0f};
        auto* slot = n->AddComponent<BattlePositionerHandler>();
        // The mask holds one bit per layer while kUnitLayer is a layer number, hence the shift:
        // layer 3 would give 1 << 3 = 8.
        slot->layerMask = 1 << kUnitLayer;
        return slot;
    };
    for (std::size_t i = 0; i < board.dragonSlots.size(); ++i) {
        squad.dragonPositionHandlerArr.emplace_back(addSlot("DragonSlot" + std::to_string(i), board.dragonSlots[i]));
    }
    for (std::size_t i = 0; i < board.archerSlots.size(); ++i) {
        squad.archerPositionHandlerArr.emplace_back(addSlot("ArcherSlot" + std::to_string(i), board.archerSlots[i]));
    }
    // Must follow the loops, since the defaults are picked from the lists they fill. Both default
    // indices in the board data have to lie within their lists; they are not checked here.
    squad.defaultDragonPositionHandler = squad.dragonPositionHandlerArr[static_cast<std::size_t>(board.defaultDragonSlot)];
    squad.defaultArcherPositionHandler = squad.archerPositionHandlerArr[static_cast<std::size_t>(board.defaultArcherSlot)];
    return root;
}

// One empty node per layout; the level controller has the one it plays
// filled in (buildLayout), so the others cost nothing per frame.
engine::Node* BuildLevelSet(engine::Engine& eng) {
    engine::Node* root = eng.CreateNode("LevelSet");
    const auto& lines = content::LevelLayoutLines();
    // Names count from 1 and lines from 0, so "Level1" stands for lines[0].
    for (std::size_t i = 0; i < lines.size(); ++i) eng.CreateNode("Level" + std::to_string(i + 1), root);
    return root;
}

// `index` counts from 0, and one outside the lines leaves the node empty. Index 2 reads "D4 D3
// A2", adds Enemy0 to Enemy2 and logs unreadable markers as level 3. Markers are added without
// removing earlier ones, so a second call on the same node would double the enemies.
void BuildLayout(int index, engine::Node& layout) {
    const auto& lines = content::LevelLayoutLines();
    if (index < 0 || index >= static_cast<int>(lines.size())) return;
    content::PlaceLayoutMarkers(engine::Engine::Current(), layout, lines[static_cast<std::size_t>(index)], index + 1);
}

// Anchor and pivot both sit at the top centre, so `x` is the distance of the bar's middle from the
// screen's middle. With 400 wide bars at -220 and 220, they span -420 to -20 and 20 to 420,
// leaving a gap of 40.
engine::Image* TeamBar(engine::Engine& eng, engine::Node* hud, const char* name, float x, engine::Color color) {
    engine::Node* n = eng.CreateNode(name, hud);
    auto* rect = n->AddComponent<engine::UiRect>();
    rect->anchorMin = rect->anchorMax = {0.5f, 1.0f};
    rect->pivot = {0.5f, 1.0f};
    rect->anchoredPosition = {x, -40.0f};
    rect->sizeDelta = {400.0f, 36.0f};
    auto* image = n->AddComponent<engine::Image>();
    image->color = color;
    image->type = engine::ImageType::Filled;
    // The bar only displays health, so it must not catch touches meant for what lies behind it.
    image->raycastTarget = false;
    return image;
}

}  // namespace

void BuildGamePlayScene(engine::Engine& eng) {
    engine::Node* cameraNode = eng.CreateNode("Main Camera");
    cameraNode->SetTag("MainCamera");
    // Far enough back that the widest row of the board (the seven archer
    // slots, x from -3.6 to 3.6) stands inside a 9:16 screen with room to
    // spare, the player's rows in the lower half above the buy buttons;
    // taller phones keep that width (fitAspect) and see more ground.
    cameraNode->SetPosition({0.0f, 13.0f, -15.45f});
    // Has to come after SetPosition, because the direction is worked out from where the camera
    // stands: 13 up and 14.95 back from the target, looking down at about 41 degrees.
    cameraNode->LookAt(engine::Vector3{0.0f, 0.0f, -0.5f});
    auto* camera = cameraNode->AddComponent<engine::Camera>();
    camera->fieldOfView = 50.0f;
    camera->fitAspect = 9.0f / 16.0f;
    // Showcase: 0.5 s in (1 / (4 x 0.5)), 1 s back (0.1 / 0.1), zooming to 35 degrees.
    auto* showcase = cameraNode->AddComponent<CameraHandler>();
    showcase->_camera = engine::Ref<engine::Camera>(camera);
    showcase->animatedFOV = 35.0f;
    showcase->lerpSpeedStart = 0.5f;
    showcase->lerpSpeed = 0.1f;

    engine::Node* data = eng.CreateNode("DataManager");
    // Only the address is stored, so the game data must outlive the scene.
    data->AddComponent<DataManager>()->gameData_SO = &content::GameData();

    BuildEnvironments(eng);
    BuildFeedbackObjects(eng);

    engine::Node* arrows = eng.CreateNode("ThrowablePooling");
    arrows->AddComponent<ThrowablePooling>()->prefab = content::Arrow();

    engine::Node* squadNode = eng.CreateNode("GameManager");
    auto* squad = squadNode->AddComponent<GameManager>();
    engine::Node* board = BuildBoard(eng, *squad);
    engine::Node* player = eng.CreateNode("Player");
    engine::Node* levelSet = BuildLevelSet(eng);

    engine::Node* hud = eng.CreateNode("BattleHud");
    hud->AddComponent<engine::Canvas>();
    auto* playerFill = TeamBar(eng, hud, "PlayerTeamHealth", -220.0f, {0.2f, 0.6f, 1.0f, 1.0f});
    auto* aiFill = TeamBar(eng, hud, "AiTeamHealth", 220.0f, {0.95f, 0.25f, 0.2f, 1.0f});

    engine::Node* confettiRoot = eng.CreateNode("Confetti");
    std::vector<engine::Ref<ParticleEffect>> confetti;
    for (float x : {-3.0f, 3.0f}) {
        engine::Node* n = eng.CreateNode("Burst", confettiRoot);
        n->SetPosition({x, 4.5f, -2.0f});
        auto* effect = n->AddComponent<ParticleEffect>();
        effect->color = {1.0f, 0.85f, 0.2f, 1.0f};
        effect->size = 2.0f;
        effect->duration = 2.0f;
        effect->confetti = true;
        confetti.emplace_back(effect);
    }

    // The level controller below is given the same two unit templates and the same player node;
    // change them in both places.
    squad->dragon = content::DragonUnit();
    squad->archer = content::ArcherUnit();
    squad->mergeParticlesTemplate = content::MergeParticles();
    squad->Player = engine::Ref<engine::Node>(player);
    squad->dragonLevel = 1;
    squad->archerLevel = 1;

    engine::Node* levelNode = eng.CreateNode("LevelManager");
    auto* level = levelNode->AddComponent<LevelManager>();
    level->player = engine::Ref<engine::Node>(player);
    level->levelSet = engine::Ref<engine::Node>(levelSet);
    // Handed over, not called: no enemy marker is made while the scene is being built.
    level->buildLayout = BuildLayout;
    level->dragon = content::DragonUnit();
    level->archer = content::ArcherUnit();
    level->battlePositions = engine::Ref<engine::Node>(board);
    level->confetti = std::move(confetti);
    level->playerTeamHealthFill = engine::Ref<engine::Image>(playerFill);
    level->aiTeamHealthFill = engine::Ref<engine::Image>(aiFill);

    BuildGamePlayMenus(eng, player);
    // The condition looks the controller up on each call instead of capturing `level`, so it
    // answers false when there is no controller rather than reading a dead pointer.
    BuildLevelCover(eng, [] {
        const LevelManager* manager = LevelManager::instance.Get();
        return manager && manager->levelSetUp;
    });
}

}  // namespace content
