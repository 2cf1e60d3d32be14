/*
 * Turns game events into timed effects in one shared pool, and works out where each stands on
 * screen and how strongly deaths shake the view. The event methods go through Emit, which stamps
 * game time; readers go through Pool, which first drops effects left from a run whose clock was
 * ahead. The snapshot section joins both sides: it lists the live effects with their screen
 * points, then the panels still closing, which run on real time instead.
 */
#include "game/effects/VisualEffects.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/ScenarioHooks.h"
#include "engine/input/Camera.h"
#include "engine/ui/UiSystem.h"
#include "game/effects/PanelCue.h"
#include "game/units/UnitLooks.h"

namespace game {
namespace {
// A pop first rises over the hit for this share of its life, then flies.
constexpr float kRiseShare = 0.3f;
constexpr float kRisePixels = 70.0f;
// The shake of a death: its length, size and frequency.
constexpr double kShakeSeconds = 0.3;
constexpr float kShakeSize = 0.06f;
constexpr float kShakeHertz = 28.0f;

// One pool for the whole process, built on first use.
EffectPool& Store() {
    static EffectPool pool;
    return pool;
}

void Emit(EffectKind kind, engine::Node* unit, std::int64_t value) {
    Store().Add(kind, unit, value, VisualEffects::Now());
}
// Where the banner stands: over the middle of the field, above the squad.
constexpr engine::Vector2 kBannerAt{540.0f, 760.0f};

// Starts and ends with zero speed: 0 gives 0, 0.5 gives 0.5, 1 gives 1.
float EaseInOut(float t) { return t * t * (3.0f - 2.0f * t); }
}  // namespace

double VisualEffects::Now() {
    return engine::Engine::HasCurrent() ? engine::Engine::Current().TimeNow().time : 0.0;
}

// The pool may merge these into effects already running: hits worth 5 and 7 coins on one unit
// within a quarter second show as a single pop of 12.
void VisualEffects::Hit(engine::Node& unit, std::int64_t coins) {
    Emit(EffectKind::HitFlash, &unit, 0);
    if (coins > 0) Emit(EffectKind::CoinPop, &unit, coins);
}

void VisualEffects::Death(engine::Node& unit, std::int64_t coins) {
    Emit(EffectKind::DeathFade, &unit, 0);
    if (coins > 0) Emit(EffectKind::CoinPop, &unit, coins);
}

void VisualEffects::Merge(engine::Node& unit, std::int32_t level) { Emit(EffectKind::MergeBurst, &unit, level); }

void VisualEffects::Purchase(engine::Node& unit) { Emit(EffectKind::DropIn, &unit, 0); }

void VisualEffects::Cheer(engine::Node& unit) { Emit(EffectKind::VictoryJump, &unit, 0); }

// The banner has no unit and so no useful world point; ScreenPoint gives it a fixed place.
void VisualEffects::Outcome(bool playerWon) { Emit(EffectKind::Banner, nullptr, playerWon ? 1 : 0); }

const char* VisualEffects::BannerText(const Effect& banner) { return banner.value ? "VICTORY!" : "DEFEAT"; }

const EffectPool& VisualEffects::Pool() {
    // A clock that went back is a new run: the last run's effects are gone.
    if (Now() < Store().LastCue()) Store().Clear();
    // Add makes the same check, but a reader may come before the new run's first cue.
    return Store();
}

void VisualEffects::Clear() { Store().Clear(); }

// Clearing the pool does not reset this counter, so ids go on rising across runs.
std::uint32_t VisualEffects::TakeSerial() { return Store().TakeSerial(); }

std::optional<engine::Vector2> VisualEffects::CoinCounter(const engine::Camera& camera) {
    if (!engine::Engine::HasCurrent()) return std::nullopt;
    engine::Engine* eng = &engine::Engine::Current();
    // Looked up once per game scene: the search walks every node.
    static const std::string kCounter = "fightingCoin";
    static engine::Ref<engine::Node> counter;
    // The ref tests false once its node is gone, which starts a new search; while no such node
    // exists, each call searches again.
    if (!counter) counter = engine::Ref<engine::Node>(eng->FindNodeByName(kCounter));
    const engine::Node* node = counter.Get();
    if (!node || !node->ActiveInHierarchy()) return std::nullopt;
    const engine::UiLayout layout = eng->Ui().Layout(*node);
    if (!layout.valid || !layout.screenSpace) return std::nullopt;
    const engine::Vector2 c = layout.rect.Center();
    // Layout counts y from the bottom and effect points count it from the top: at height 1920, a
    // centre at 1800 becomes 120.
    return engine::Vector2{c.x, static_cast<float>(camera.PixelHeight()) - c.y};
}

std::optional<engine::Vector2> VisualEffects::ScreenPoint(const Effect& effect, float progress, const engine::Camera& camera) {
    // Answered before the camera is used, so the banner does not move with the view.
    if (effect.kind == EffectKind::Banner) return kBannerAt;
    const bool pop = effect.kind == EffectKind::CoinPop;
    // A pop leaves its unit where it was hit; the others follow their unit.
    const std::optional<engine::Vector2> at = DeviceScreenPoint(camera, pop ? effect.world : effect.WorldPoint());
    if (!pop || !at) return at;
    const float rise = std::min(progress / kRiseShare, 1.0f);
    // Smaller y is higher. The rise slows towards its end: at progress 0.15 `rise` is 0.5 and the
    // pop stands 52.5 of its 70 pixels up.
    const engine::Vector2 top{at->x, at->y - kRisePixels * (1.0f - (1.0f - rise) * (1.0f - rise))};
    if (progress <= kRiseShare) return top;
    const std::optional<engine::Vector2> counter = CoinCounter(camera);
    // With no visible counter to fly to, the pop stays at the top of its rise.
    if (!counter) return top;
    // Maps the rest of the life, 0.3 to 1, onto 0 to 1, so the flight starts exactly where the
    // rise ended; progress 0.65 is halfway.
    const float fly = EaseInOut((progress - kRiseShare) / (1.0f - kRiseShare));
    return engine::Vector2{top.x + (counter->x - top.x) * fly, top.y + (counter->y - top.y) * fly};
}

// Gives 0 for other kinds, so callers can pass each effect without checking. The strength falls in
// a straight line: 0.06 at the start, 0.03 after 0.15 seconds.
float VisualEffects::ShakeStrength(const Effect& death, double now) {
    const double age = now - death.start;
    if (death.kind != EffectKind::DeathFade || age < 0.0 || age >= kShakeSeconds) return 0.0f;
    return kShakeSize * (1.0f - static_cast<float>(age / kShakeSeconds));
}

engine::Vector2 VisualEffects::Shake(double now) {
    engine::Vector2 sum{0.0f, 0.0f};
    Pool().ForEachLive(now, [&](const Effect& e, float) {
        const float strength = ShakeStrength(e, now);
        if (strength <= 0.0f) return;
        const double age = now - e.start;
        // The serial shifts the phase, so deaths at the same moment do not swing in step, while
        // the same effects and time give the same shake.
        const float phase = 2.0f * 3.14159265f * kShakeHertz * static_cast<float>(age) + static_cast<float>(e.serial);
        sum.x += strength * std::sin(phase);
        // The factor 1.3 gives the vertical swing its own frequency, so the path is not a plain
        // circle.
        sum.y += strength * std::cos(1.3f * phase);
    });
    // Many deaths at once add up; each axis is held to twice the strength of one.
    sum.x = std::clamp(sum.x, -2.0f * kShakeSize, 2.0f * kShakeSize);
    sum.y = std::clamp(sum.y, -2.0f * kShakeSize, 2.0f * kShakeSize);
    return sum;
}

namespace {
// The panels whose closing still plays, after the game's effects: each
// where the panel was, on real time.
void AppendClosingPanels(engine::Engine& eng, nlohmann::ordered_json& list) {
    const double now = eng.TimeNow().unscaledTime;
    const float height = static_cast<float>(eng.Device().screenHeight);
    // This list includes hidden nodes, which a closing panel already is; the draw list would leave
    // it out.
    for (engine::Node* node : eng.Ui().UiNodes()) {
        const PanelCue* cue = node && node->IsAlive() ? node->GetComponent<PanelCue>() : nullptr;
        if (!cue) continue;
        const double age = cue->ClosingAge(now);
        if (age < 0.0) continue;
        const engine::UiLayout layout = eng.Ui().Layout(*node);
        nlohmann::ordered_json entry = {{"kind", "panelClose"}};
        if (layout.valid && layout.screenSpace) {
            const engine::Vector2 c = layout.rect.Center();
            entry["screen"] = nlohmann::ordered_json::array({c.x, height - c.y});
        } else {
            // The entry is still listed, with a null position, when the panel has no place on the
            // screen.
            entry["screen"] = nullptr;
        }
        entry["age"] = age;
        entry["id"] = cue->CloseSerial();
        entry["panel"] = node->Name();
        list.push_back(std::move(entry));
    }
}
}  // namespace

void RegisterEffectsSnapshot() {
    // The function captures nothing and looks up camera, clock and pool each time it runs.
    engine::ScenarioHooks::AddSnapshotSection("effects", [] {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        const engine::Camera* camera = engine::Camera::Main();
        const double now = VisualEffects::Now();
        VisualEffects::Pool().ForEachLive(now, [&](const Effect& e, float t) {
            nlohmann::ordered_json entry = {{"kind", EffectKindName(e.kind)}};
            std::optional<engine::Vector2> p;
            // Without a main camera `screen` is null for each effect, the banner included.
            if (camera) p = VisualEffects::ScreenPoint(e, t, *camera);
            entry["screen"] = p ? nlohmann::ordered_json::array({p->x, p->y}) : nlohmann::ordered_json(nullptr);
            entry["age"] = now - e.start;
            entry["id"] = e.serial;
            if (e.kind == EffectKind::CoinPop) entry["text"] = "+" + std::to_string(e.value);
            if (e.kind == EffectKind::MergeBurst) entry["level"] = e.value;
            if (e.kind == EffectKind::Banner) entry["text"] = VisualEffects::BannerText(e);
            if (const float shake = VisualEffects::ShakeStrength(e, now); shake > 0.0f) entry["shake"] = shake;
            list.push_back(std::move(entry));
        });
        // Closings come after the effects whatever their ids, so the whole list is not sorted by
        // id.
        if (engine::Engine::HasCurrent()) AppendClosingPanels(engine::Engine::Current(), list);
        return list;
    });
}

}  // namespace game
