#pragma once
// The visual effects on screen now, in a fixed pool: what the game did (a
// hit, a kill, a merge, a purchase) becomes a short-lived effect that the
// window draws and the snapshot lists. Nothing here is read by the game, so
// an effect can never change an outcome.
//
// Guarantees: no allocation after construction (a full pool overwrites its
// oldest effect); effects live on game time (they hold still while the game
// clock does, and go when their duration has passed); order of listing is
// order of emission, oldest first.
#include <array>
#include <cstdint>

#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"

namespace game {

enum class EffectKind : std::uint8_t { CoinPop, HitFlash, MergeBurst, DropIn, DeathFade, VictoryJump, Banner };

// The snapshot's name of a kind: "coinPop", "hitFlash", "mergeBurst", "dropIn", "deathFade",
// "victoryJump", "banner".
const char* EffectKindName(EffectKind kind);
// How long an effect of the kind stays on screen, in seconds of game time.
float EffectDuration(EffectKind kind);

struct Effect {
    EffectKind kind = EffectKind::CoinPop;
    engine::Ref<engine::Node> unit;  // followed while it exists
    engine::Vector3 world;           // where it began (the unit's centre then)
    double start = 0.0;              // game time of the cue
    std::int64_t value = 0;          // the coins of a pop, the new level of a burst, 1 for a won banner
    std::uint32_t serial = 0;        // emission order, also the seed of its look

    // Share of its life played at `now` (0..1), or a value outside when not live.
    float Progress(double now) const;
    bool UnitBound() const {
        return kind == EffectKind::HitFlash || kind == EffectKind::DropIn || kind == EffectKind::DeathFade ||
               kind == EffectKind::VictoryJump;
    }
    // Where the effect stands now: the followed unit's centre, or where it began.
    engine::Vector3 WorldPoint() const;
};

class EffectPool {
public:
    static constexpr std::size_t kCapacity = 96;

    // A hit on a unit that is still flashing, or coins while its pop still
    // rises, join that effect instead of adding one.
    void Add(EffectKind kind, engine::Node* unit, std::int64_t value, double now);
    // Calls visit(effect, progress) for each live effect, oldest first.
    template <class Visit>
    void ForEachLive(double now, Visit&& visit) const {
        // Once the last effect has ended (a board at rest) nothing is looked at.
        if (now >= liveUntil) return;
        const std::size_t n = count < kCapacity ? count : kCapacity;
        const std::size_t first = count < kCapacity ? 0 : next;
        for (std::size_t i = 0; i < n; ++i) {
            const Effect& e = slots[(first + i) % kCapacity];
            const float t = e.Progress(now);
            // A flash, drop or fade is of its unit: gone with it.
            if (e.UnitBound() && !e.unit) continue;
            if (t >= 0.0f && t < 1.0f) visit(e, t);
        }
    }
    void Clear();
    // A number in the order of cues, for a cue kept elsewhere (a panel's closing).
    std::uint32_t TakeSerial() { return ++serial; }
    // The newest cue's game time; a clock running backwards is a new run.
    double LastCue() const { return lastCue; }

private:
    // A young effect of the same kind on the same unit that a new cue joins.
    Effect* Gathering(EffectKind kind, const engine::Node* unit, double now);

    std::array<Effect, kCapacity> slots{};
    std::size_t next = 0;
    std::size_t count = 0;
    std::uint32_t serial = 0;
    double lastCue = -1.0;
    double liveUntil = -1.0;  // when the longest-lived effect so far ends
};

}  // namespace game
