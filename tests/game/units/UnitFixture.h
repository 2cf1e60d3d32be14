#pragma once
// The real game scene with helpers for the unit tests: saved squads, units
// made from the scene's templates, the pointer at world points seen through
// the main camera. The hook stand-ins are those of tests/game/FakeHooks.h.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/input/Camera.h"
#include "engine/input/PointerInput.h"
#include "game/units/ArcherHandler.h"
#include "game/units/DragonHandler.h"
#include "tests/game/FakeHooks.h"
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
