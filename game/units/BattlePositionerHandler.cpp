#include "game/units/BattlePositionerHandler.h"

#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tweens.h"
#include "game/units/ArcherHandler.h"
#include "game/units/DragonHandler.h"

namespace game {

void BattlePositionerHandler::Awake() {
    occupied = false;
    pos = GetNode().Position();
}

void BattlePositionerHandler::SetObject(engine::Node* tarns) {
    if (!tarns) return;
    engine::Tweens::LocalMove(tarns, pos, kSettleSeconds);
}

namespace {

// One revision check serves a run of slot Updates that follow each other
// with nothing else in between (the hook epoch moved by exactly one: the
// slot's own Update).
struct SharedRevision {
    const engine::Engine* engine = nullptr;
    std::uint64_t epoch = 0;
    std::uint64_t revision = 0;
};
SharedRevision shared;

std::uint64_t BoardRevision(const engine::Component* self) {
    engine::Engine& eng = engine::Engine::Current();
    const std::uint64_t epoch = engine::Engine::HookEpoch();
    if (shared.engine != &eng || eng.RunningHook() != self || epoch != shared.epoch + 1) {
        shared.engine = &eng;
        shared.revision = eng.Physics().RaycastRevision();
    }
    shared.epoch = epoch;
    return shared.revision;
}

bool SameBits(const engine::Vector3& a, const engine::Vector3& b) { return std::memcmp(&a, &b, sizeof(a)) == 0; }

}  // namespace

void BattlePositionerHandler::CheckPlayers() {
    const engine::Vector3 origin = pos + offset;
    // The slot's up axis, turned again only when its placement changed.
    // While it stands, the last cast went along it (it was cast along it or
    // found it the same), so only a turned axis is compared.
    const std::uint64_t stamp = GetNode().WorldStamp();
    const bool turned = !upKnown || stamp != upStamp;
    if (turned) {
        up = GetNode().Up();
        upStamp = stamp;
        upKnown = true;
    }
    const engine::Vector3 direction = up;
    const std::uint64_t revision = BoardRevision(this);
    if (!cast || revision != castRevision || layerMask != castMask || !SameBits(origin, castOrigin) ||
        (turned && !SameBits(direction, castDirection))) {
        Cast(origin, direction);
        castRevision = revision;
    }
    ApplyHit();
}

// A slot at rest (its axis, mask and origin as at the last cast) is nearly
// every slot on every frame: only the board's revision can ask it for a new
// cast, and ApplyHit with a settled, linked unit (or none) only reads. The
// full check stays out of line. The board's revision is read once an Update
// on every path (the shared check counts on it).
void BattlePositionerHandler::Update() {
    timerForChecking = 0.0f;
    if (cast && upKnown && GetNode().WorldStamp() == upStamp && layerMask == castMask) {
        const engine::Vector3 origin = pos + offset;
        if (SameBits(origin, castOrigin)) {
            const std::uint64_t revision = BoardRevision(this);
            if (revision != castRevision) {
                Cast(origin, up);
                castRevision = revision;
            }
            ApplyHit();
            return;
        }
    }
    CheckPlayers();
}

void BattlePositionerHandler::Cast(const engine::Vector3& origin, const engine::Vector3& direction) {
    hit = engine::Physics::Raycast(origin, direction, kRayLength, layerMask);
    cast = true;
    castOrigin = origin;
    castDirection = direction;
    castMask = layerMask;
    engine::Node* above = hit ? hit->node.Get() : nullptr;
    hitArcher = engine::Ref<ArcherHandler>(above ? above->GetComponent<ArcherHandler>() : nullptr);
    hitDragon = engine::Ref<DragonHandler>(above ? above->GetComponent<DragonHandler>() : nullptr);
}

inline void BattlePositionerHandler::ApplyHit() {
    if (!hit) {
        occupied = false;
        return;
    }
    if (!occupied) return;
    // The units were taken from the hit node: a node that is gone took them
    // along, so both read empty then and nothing below applies.
    if (ArcherHandler* archer = hitArcher.Get(); archer && archer->_sattle) {
        occupied = true;
        if (archer->_currentBattlePositionerHandler.Get() != this) {
            archer->_currentBattlePositionerHandler = engine::Ref<BattlePositionerHandler>(this);
        }
    }
    if (DragonHandler* dragon = hitDragon.Get(); dragon && dragon->_sattle) {
        occupied = true;
        if (dragon->_currentBattlePositionerHandler.Get() != this) {
            dragon->_currentBattlePositionerHandler = engine::Ref<BattlePositionerHandler>(this);
        }
    }
}

}  // namespace game
