#pragma once
// The game's cues for its visual effects, and where each effect stands on
// the device screen. Game code calls the cues at the moment a thing happens
// (after it has happened: a cue only records); the window's collector and
// the snapshot's "effects" section read the same pool, so both list the same
// effects at the same points.
//
// Time is the game clock (`TimeNow().time`): an effect is part of the scene
// and holds still while the game does. Screen points are device pixels of
// the 1080 x 1920 screen, origin top-left, y down, as the units' `screen`.
#include <optional>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "game/effects/EffectPool.h"

namespace engine {
class Camera;
class Engine;
class Node;
}  // namespace engine

namespace game {

class VisualEffects {
public:
    // A unit was hit; `coins` is what the hit paid the player (0: none, no pop).
    static void Hit(engine::Node& unit, std::int64_t coins);
    // A unit died (its fall begins); a kill's pay shows as a pop too.
    static void Death(engine::Node& unit, std::int64_t coins);
    // A merge made `unit` of `level`.
    static void Merge(engine::Node& unit, std::int32_t level);
    // A purchase placed `unit` on the board.
    static void Purchase(engine::Node& unit);
    // A winner of the battle cheers (the winners jump until the result panel).
    static void Cheer(engine::Node& unit);
    // The battle is decided: a banner word over the scene until the result panel.
    static void Outcome(bool playerWon);
    // The banner's word: "VICTORY!" or "DEFEAT".
    static const char* BannerText(const Effect& banner);

    static const EffectPool& Pool();
    // A number in the order of the cues, for a cue kept outside the pool.
    static std::uint32_t TakeSerial();
    static void Clear();
    static double Now();

    // Where the effect is drawn now (null when behind the camera). A coin pop
    // rises from its hit, then flies to the coin counter when one is shown.
    static std::optional<engine::Vector2> ScreenPoint(const Effect& effect, float progress, const engine::Camera& camera);
    // The coin counter's centre on the device screen, when it is shown.
    static std::optional<engine::Vector2> CoinCounter(const engine::Camera& camera);
    // The small camera shake of the deaths under way, in world units along
    // the camera's right and up (zero when none).
    static engine::Vector2 Shake(double now);
    // How far one death shakes the view now (world units; 0 once over).
    static float ShakeStrength(const Effect& death, double now);
};

void RegisterEffectsSnapshot();

}  // namespace game
