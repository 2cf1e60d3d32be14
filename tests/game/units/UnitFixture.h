#pragma once
// The real game scene with helpers for the unit tests: saved squads, units
// made from the scene's templates, the pointer at world points seen through
// the main camera, and stand-ins for the menu and sound hooks (named apart
// from the level tests' fakes: one name, one definition across the binary).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/input/Camera.h"
#include "engine/input/PointerInput.h"
#include "game/level/MenuHooks.h"
#include "game/level/SoundHooks.h"
#include "game/units/ArcherHandler.h"
#include "game/units/DragonHandler.h"
#include "tests/game/GameSceneFixture.h"

namespace gametest {

// A saved record with these squads (levels in order) and unlocked levels.
inline std::string SavedRecord(const std::vector<int>& dragons, const std::vector<int>& archers, int level = 3,
                               int dinoLevel = 1, int archerLevel = 1) {
    auto list = [](const std::vector<int>& v) {
        std::string s;
        for (std::size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + std::to_string(v[i]);
        return "[" + s + "]";
    };
    return "{\"Level\":" + std::to_string(level) + ",\"dinoLevel\":" + std::to_string(dinoLevel) +
           ",\"archerLevel\":" + std::to_string(archerLevel) + ",\"userCoins\":100,\"playerDragonLevels\":" +
           list(dragons) + ",\"playerArcherLevels\":" + list(archers) + "}";
}

struct UnitMenus : engine::Component, game::MenuHooks {
    bool stopDragging = false;
    bool overUi = false;
    std::int64_t coins = 0;
    void Awake() override { MenuHooks::Register(this, this); }
    void SetUserCoins() override {}
    void ShowRarePanel() override {}
    void OnDataLoaded() override {}
    void Win() override {}
    void Failed() override {}
    void DisableMainMenu() override {}
    void EnableMainMenu() override {}
    std::int64_t UserCoins() const override { return coins; }
    std::int32_t UserDiamonds() const override { return 0; }
    void AddFightingCoins(std::int64_t c) override { coins += c; }
    bool FreeRareArcherConsumed() const override { return false; }
    bool FreeRareDragonConsumed() const override { return false; }
    bool Tutorial() const override { return false; }
    void SetFightTutorial() override {}
    void NewWarriorUnlocked(std::int32_t, std::int32_t) override {}
    bool GameHaptics() const override { return false; }
    bool StopDragging() const override { return stopDragging; }
    bool IsPointerOverUIObject() const override { return overUi; }
};

struct UnitSound : engine::Component, game::SoundHooks {
    int holds = 0, releases = 0, impacts = 0;
    void Awake() override { SoundHooks::Register(this, this); }
    void PlayWinSfx() override {}
    void PlayFailedSfx() override {}
    void PlayHoldSfx() override { ++holds; }
    void PLayHumanHurtSfx() override {}
    void HumanDieSfx() override {}
    void PlayDinoAttackSfx() override {}
    void PlayDinoDieSfx() override {}
    void PlayMergeSfx() override {}
    void PlayArrowReleaseSfx() override { ++releases; }
    void PlayArrowImpactSfx() override { ++impacts; }
};

class UnitFixture : public GameSceneFixture {
protected:
    // The squad's units in child order.
    game::ArcherHandler* PlayerArcher(int index) {
        int seen = 0;
        for (const auto& child : Squad().Player->Children()) {
            if (!child->IsAlive()) continue;
            if (auto* a = child->GetComponent<game::ArcherHandler>()) {
                if (seen++ == index) return a;
            }
        }
        return nullptr;
    }
    int LivingSquadArchers() {
        int n = 0;
        for (const auto& child : Squad().Player->Children()) n += child->IsAlive() && child->GetComponent<game::ArcherHandler>();
        return n;
    }
    // A unit from the scene's templates, set up at a world position.
    game::ArcherHandler* MakeArcher(int level, const char* tag, engine::Vector3 at) {
        engine::Node* n = Level().archer.Instantiate();
        n->SetPosition(at);
        auto* a = n->GetComponent<game::ArcherHandler>();
        a->SetArcher(level, tag);
        return a;
    }
    game::DragonHandler* MakeDragon(int level, const char* tag, engine::Vector3 at) {
        engine::Node* n = Level().dragon.Instantiate();
        n->SetPosition(at);
        auto* d = n->GetComponent<game::DragonHandler>();
        d->SetDragon(level, tag);
        return d;
    }
    // The screen point of a world point through the main camera.
    engine::Vector3 Screen(engine::Vector3 world) { return engine::Camera::Main()->WorldToScreenPoint(world); }
    void Press(engine::Vector3 world) {
        const engine::Vector3 s = Screen(world);
        eng->Pointer().InjectPress(s.x, s.y);
        eng->Step();
    }
    void MoveTo(engine::Vector3 world, int frames = 1) {
        const engine::Vector3 s = Screen(world);
        eng->Pointer().InjectMove(s.x, s.y);
        eng->StepFrames(frames);
    }
    void Release() {
        eng->Pointer().InjectRelease();
        eng->Step();
    }
    template <class T>
    T* AddToScene(const char* name) {
        return eng->CreateNode(name)->AddComponent<T>();
    }
};

}  // namespace gametest
