#include "game/effects/EffectPool.h"

#include <algorithm>

#include "game/units/UnitLooks.h"

namespace game {

const char* EffectKindName(EffectKind kind) {
    switch (kind) {
        case EffectKind::CoinPop: return "coinPop";
        case EffectKind::HitFlash: return "hitFlash";
        case EffectKind::MergeBurst: return "mergeBurst";
        case EffectKind::DropIn: return "dropIn";
        case EffectKind::DeathFade: return "deathFade";
        case EffectKind::VictoryJump: return "victoryJump";
        case EffectKind::Banner: return "banner";
    }
    return "";
}

float EffectDuration(EffectKind kind) {
    switch (kind) {
        case EffectKind::CoinPop: return 0.9f;
        case EffectKind::HitFlash: return 0.2f;
        case EffectKind::MergeBurst: return 0.8f;
        case EffectKind::DropIn: return 0.45f;
        case EffectKind::DeathFade: return 1.2f;
        // Both last until the result panel comes (the level's end delay).
        case EffectKind::VictoryJump: return 2.0f;
        case EffectKind::Banner: return 2.0f;
    }
    return 0.0f;
}

float Effect::Progress(double now) const {
    const double age = now - start;
    if (age < 0.0) return -1.0f;
    return static_cast<float>(age / static_cast<double>(EffectDuration(kind)));
}

engine::Vector3 Effect::WorldPoint() const {
    if (const engine::Node* node = unit.Get(); node && node->IsAlive()) return UnitCentre(*node);
    return world;
}

namespace {
// Hits come many times a second while units are locked in a fight: a unit
// still flashing flashes on, and a pop still rising over its unit takes the
// new coins, so the screen shows one pop per burst of hits rather than a pile.
constexpr double kPopGathers = 0.25;
}  // namespace

Effect* EffectPool::Gathering(EffectKind kind, const engine::Node* unit, double now) {
    if (!unit || (kind != EffectKind::HitFlash && kind != EffectKind::CoinPop)) return nullptr;
    const double window = kind == EffectKind::CoinPop ? kPopGathers : static_cast<double>(EffectDuration(kind));
    const std::size_t n = count < kCapacity ? count : kCapacity;
    for (std::size_t i = 1; i <= n; ++i) {
        Effect& e = slots[(next + kCapacity - i) % kCapacity];
        if (now - e.start >= window) break;  // the rest are older still
        if (e.kind == kind && e.unit.Get() == unit) return &e;
    }
    return nullptr;
}

void EffectPool::Add(EffectKind kind, engine::Node* unit, std::int64_t value, double now) {
    if (now < lastCue) Clear();
    lastCue = now;
    if (Effect* live = Gathering(kind, unit, now)) {
        live->value += value;
        return;
    }
    Effect& e = slots[next];
    e.kind = kind;
    e.unit = engine::Ref<engine::Node>(unit);
    e.world = unit ? UnitCentre(*unit) : engine::Vector3{};
    e.start = now;
    e.value = value;
    e.serial = ++serial;
    liveUntil = std::max(liveUntil, now + static_cast<double>(EffectDuration(kind)));
    next = (next + 1) % kCapacity;
    if (count < kCapacity) ++count;
}

void EffectPool::Clear() {
    for (Effect& e : slots) e = Effect{};
    next = count = 0;
    lastCue = -1.0;
    liveUntil = -1.0;
}

}  // namespace game
