#pragma once
// The game scene with recording hooks and no enemy layout, for dragon tests:
// dragons are created from the scene's own template and, for battles, put
// on the level controller's rosters so that targeting sees them.
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Node.h"
#include "engine/input/Camera.h"
#include "engine/input/PointerInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "game/units/ArcherHandler.h"
#include "game/units/BattlePositionerHandler.h"
#include "game/units/DragonHandler.h"
#include "tests/game/FakeHooks.h"
#include "tests/game/GameSceneFixture.h"

namespace gametest {

struct DragonFixture : GameSceneFixture {
    FakeMenus* menus = nullptr;
    FakeSound* sound = nullptr;
    FakeCamera* camera = nullptr;

    void SetUp() override {
        GameSceneFixture::SetUp();
        Boot();
        // The menus (and the first level's tutorial overlay) would take the
        // presses these tests aim at the board.
        if (engine::Node* menuCanvas = eng->FindNodeByName("MenuCanvas")) menuCanvas->SetActive(false);
        engine::Node* hooks = eng->CreateNode("hooks");
        menus = hooks->AddComponent<FakeMenus>();
        sound = hooks->AddComponent<FakeSound>();
        camera = hooks->AddComponent<FakeCamera>();
        game::LevelManager& level = Level();
        for (const auto& d : level.aiDragonHandlers) {
            if (d) eng->Destroy(&d->GetNode());
        }
        for (const auto& a : level.aiArhcerHandlers) {
            if (a) eng->Destroy(&a->GetNode());
        }
        level.aiDragonHandlers.clear();
        level.aiArhcerHandlers.clear();
        eng->Step();
    }

    // A dragon set up at `at`; enemies face the player (-z).
    game::DragonHandler* Dragon(std::int32_t level, const std::string& tag, engine::Vector3 at) {
        engine::Node* n = Squad().dragon.Instantiate();
        auto* d = n->GetComponent<game::DragonHandler>();
        d->SetDragon(level, tag);
        n->SetPosition(at);
        if (tag == "AiDragon") n->SetEulerAngles({0.0f, 180.0f, 0.0f});
        return d;
    }
    // A player dragon on a board slot, as the squad set-up places it.
    game::DragonHandler* OnSlot(std::int32_t level, game::BattlePositionerHandler* slot) {
        engine::Node* n = Squad().dragon.Instantiate(Squad().Player.Get(), false);
        auto* d = n->GetComponent<game::DragonHandler>();
        d->_currentBattlePositionerHandler = engine::Ref<game::BattlePositionerHandler>(slot);
        n->SetLocalPosition(slot->pos);
        slot->SetEnableBaseHighLighter(true);
        d->SetDragon(level, "TeamDragon");
        return d;
    }
    game::ArcherHandler* Archer(std::int32_t level, const std::string& tag, engine::Vector3 at) {
        engine::Node* n = Squad().archer.Instantiate();
        auto* a = n->GetComponent<game::ArcherHandler>();
        a->SetArcher(level, tag);
        n->SetPosition(at);
        return a;
    }
    // On the rosters that targeting reads.
    void Enlist(game::DragonHandler* d) {
        if (d->Tag() == "AiDragon") {
            Level().aiDragonHandlers.emplace_back(d);
        } else {
            Level().playerDragonHandlers.emplace_back(d);
            Level().tempPlayerDragonHandlers.emplace_back(d);
        }
    }
    void Enlist(game::ArcherHandler* a) {
        if (a->Tag() == "AiArcher") {
            Level().aiArhcerHandlers.emplace_back(a);
        } else {
            Level().playerArhcerHandlers.emplace_back(a);
            Level().tempPlayerArhcerHandlers.emplace_back(a);
        }
    }
    // The battle contact volumes, as the level controller switches them.
    static void BattleVolumes(game::DragonHandler* d) {
        if (auto* box = d->GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
        if (auto* sphere = d->GetComponent<engine::SphereCollider>()) {
            sphere->SetEnabled(true);
            sphere->radius = d->DragonData.colliderRadius;
            sphere->center = {0.0f, 0.0f, d->DragonData.colliderOffset};
        }
    }
    static void Start(game::DragonHandler* d) {
        BattleVolumes(d);
        d->StartBattle();
    }
    // A unit that nothing touches: every collider in its tree off.
    static void Untouchable(engine::Node& n) {
        for (auto* c : n.GetComponents<engine::Collider>()) c->SetEnabled(false);
        for (const auto& child : n.Children()) Untouchable(*child);
    }

    engine::Vector3 Screen(const engine::Vector3& world) { return engine::Camera::Main()->WorldToScreenPoint(world); }
    void Press(const engine::Vector3& world) {
        const engine::Vector3 s = Screen(world);
        eng->Pointer().InjectPress(s.x, s.y);
        eng->Step();
    }
    // Moves the pointer so that its world point at the carried dragon's
    // press depth lies at (x, z) on the ground plane's axes.
    void MoveTo(const game::DragonHandler* d, float x, float z) {
        const engine::Camera* cam = engine::Camera::Main();
        const engine::Vector3 eye = cam->GetNode().Position();
        const engine::Vector3 f = cam->GetNode().Forward();
        // depth(P) = dot(P - eye, f) = zCoord, solved for P.y.
        const float y = eye.y + (d->zCoord - f.x * (x - eye.x) - f.z * (z - eye.z)) / f.y;
        const engine::Vector3 s = Screen({x, y, z});
        eng->Pointer().InjectMove(s.x, s.y);
        eng->Step();
    }
    void Release() {
        eng->Pointer().InjectRelease();
        eng->Step();
    }
};

}  // namespace gametest
