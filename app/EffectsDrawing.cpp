/*
 * Turns the live effects in the shared pool into drawing, without keeping state of its own. Two
 * paths read the pool: EffectLookOf folds the effects tied to one unit into a single look, which
 * AirHeight and ApplyEffectLook then use, and AppendScreenEffects places each effect on the screen
 * and adds its shapes to the frame's UI. Both get `t`, the share of an effect's life that has
 * passed, and the formulas turn it into sizes, offsets and alphas. Later shapes are laid over
 * earlier ones, so shadows and bands are appended before the words they belong to.
 */
#include "app/EffectsDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "content/UnitMotion.h"
#include "engine/animation/Animator.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/input/Camera.h"
#include "game/effects/VisualEffects.h"
#include "game/units/ArcherHandler.h"
#include "game/units/DragonHandler.h"
#include "game/units/UnitLooks.h"
#include "render/Font.h"

namespace app {
namespace {
using engine::Color;
using engine::Vector2;

constexpr float kPi = 3.14159265358979323846f;
constexpr Color kGold{1.0f, 0.84f, 0.2f, 1.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
// A bought unit starts this high over its slot.
constexpr float kDropHeight = 2.5f;
// A dying unit sinks this far while it fades.
constexpr float kDeathSink = 0.6f;
// Sixteen rays stand 22.5 degrees apart.
constexpr int kBurstRays = 16;
// Twenty steps of 18 degrees make up a circle, for discs and rings alike.
constexpr int kDiscSteps = 20;
// A winner's hops: how many in the effect's life, and how high.
constexpr float kHops = 4.0f;
// In world units, like the drop and the sink above.
constexpr float kHopHeight = 0.45f;
constexpr double kPressSeconds = 0.16;
// The share of its size that a button loses at the deepest point of the dip.
constexpr float kPressDepth = 0.1f;

// Multiplies the colour's own alpha and does not replace it: 0.5 scaled by 0.5 gives 0.25. The
// clamp lets callers pass a fade that runs slightly past its ends.
Color WithAlpha(Color c, float a) {
    c.a *= std::clamp(a, 0.0f, 1.0f);
    return c;
}

// A filled circle as a fan of triangles (y up, UI pixels).
void Disc(std::vector<render::ScreenVertex>& out, Vector2 c, float radius, const Color& col) {
    const render::Font& font = render::Font::Default();
    for (int i = 0; i < kDiscSteps; ++i) {
        const float a0 = 2.0f * kPi * static_cast<float>(i) / kDiscSteps;
        // The last step ends at a full turn, which closes the circle on its first point.
        const float a1 = 2.0f * kPi * static_cast<float>(i + 1) / kDiscSteps;
        const Vector2 q[3] = {c, {c.x + radius * std::cos(a0), c.y + radius * std::sin(a0)},
                              {c.x + radius * std::cos(a1), c.y + radius * std::sin(a1)}};
        font.AppendSolidTriangle(out, q, col);
    }
}

// A ring between two radii.
void Ring(std::vector<render::ScreenVertex>& out, Vector2 c, float inner, float outer, const Color& col) {
    const render::Font& font = render::Font::Default();
    for (int i = 0; i < kDiscSteps; ++i) {
        const float a0 = 2.0f * kPi * static_cast<float>(i) / kDiscSteps;
        const float a1 = 2.0f * kPi * static_cast<float>(i + 1) / kDiscSteps;
        // The corners go round the piece, inner to outer and back, so that the quad does not cross
        // itself.
        const Vector2 q[4] = {{c.x + inner * std::cos(a0), c.y + inner * std::sin(a0)},
                              {c.x + outer * std::cos(a0), c.y + outer * std::sin(a0)},
                              {c.x + outer * std::cos(a1), c.y + outer * std::sin(a1)},
                              {c.x + inner * std::cos(a1), c.y + inner * std::sin(a1)}};
        font.AppendSolid(out, q, col);
    }
}

// Runs from 0 at t = 0 to 1 at t = 1, first passing 1 at about t = 0.37 and peaking near 1.1 at
// about t = 0.58. The callers here cap it at 1, which leaves a quick rise and then a steady size.
float EaseOutBack(float t) {
    const float c1 = 1.70158f, c3 = c1 + 1.0f;
    const float u = t - 1.0f;
    return 1.0f + c3 * u * u * u + c1 * u * u;
}

void CoinPop(std::vector<render::ScreenVertex>& out, const game::Effect& e, float t, Vector2 p) {
    const render::Font& font = render::Font::Default();
    // Pops in larger, settles, and fades as it reaches the counter.
    const float scale = t < 0.15f ? 1.0f + 0.5f * (1.0f - t / 0.15f) : 1.0f - 0.35f * std::max(0.0f, (t - 0.6f) / 0.4f);
    // Full until 0.8 of the life, then a straight fade: 0.5 at 0.9 and 0 at the end.
    const float alpha = t < 0.8f ? 1.0f : 1.0f - (t - 0.8f) / 0.2f;
    // With the scale above, the height starts at 81 pixels, rests at 54 from 0.15 to 0.6 of the
    // life and ends near 35.
    const float px = 54.0f * scale;
    char text[24];
    std::snprintf(text, sizeof text, "+%lld", static_cast<long long>(e.value));
    const char* label = text;
    // The coin ends 0.3 heights left of the point and the text starts 0.2 left of it, so a small
    // gap remains at any scale.
    font.AppendIcon(out, "coin", {p.x - 1.3f * px, p.y - 0.5f * px, px, px}, WithAlpha(kGold, alpha), {});
    // The dark copy is the shadow, 3 pixels right and 4 down, and goes in before the gold text
    // that covers it.
    font.AppendLine(out, label, {p.x - 0.2f * px + 3.0f, p.y - 0.5f * px - 4.0f, 4.0f * px, px}, px,
                    engine::TextAlignment::Left, WithAlpha({0, 0, 0, 1}, 0.5f * alpha), {}, engine::TextFace::Display);
    font.AppendLine(out, label, {p.x - 0.2f * px, p.y - 0.5f * px, 4.0f * px, px}, px, engine::TextAlignment::Left,
                    WithAlpha(kGold, alpha), {}, engine::TextFace::Display);
}

void MergeBurst(std::vector<render::ScreenVertex>& out, const game::Effect& e, float t, Vector2 p) {
    const render::Font& font = render::Font::Default();
    // Fades slowly at first: still 0.75 halfway through.
    const float alpha = 1.0f - t * t;
    // The square root makes the burst fast at the start. The radius goes from 60 to 280 and has
    // reached 170, half the way, at t = 0.25.
    const float inner = 60.0f + 220.0f * std::sqrt(t);
    // The rays shorten from 70 pixels to nothing as the burst spreads.
    const float outer = inner + 70.0f * (1.0f - t);
    for (int i = 0; i < kBurstRays; ++i) {
        // Odd serials are turned by half the gap between rays, 11.25 degrees, so that bursts with
        // neighbouring serials do not lie ray on ray.
        const float a = 2.0f * kPi * (static_cast<float>(i) + 0.5f * static_cast<float>(e.serial % 2)) / kBurstRays;
        const float w = 0.06f;
        // Each ray is a thin kite: its sides at the inner radius, its tip at the outer one and its
        // tail at 0.8 of the inner.
        const Vector2 q[4] = {{p.x + inner * std::cos(a - w), p.y + inner * std::sin(a - w)},
                              {p.x + outer * std::cos(a), p.y + outer * std::sin(a)},
                              {p.x + inner * std::cos(a + w), p.y + inner * std::sin(a + w)},
                              {p.x + 0.8f * inner * std::cos(a), p.y + 0.8f * inner * std::sin(a)}};
        font.AppendSolid(out, q, WithAlpha(kGold, alpha));
    }
    Ring(out, p, inner * 0.9f, inner * 0.9f + 10.0f, WithAlpha(kWhite, alpha * 0.8f));
    // The new level, rising over the unit.
    const float px = 90.0f * std::min(1.0f, EaseOutBack(std::min(1.0f, t / 0.35f)));
    char label[24];
    std::snprintf(label, sizeof label, "LV %lld", static_cast<long long>(e.value));
    // Half the text height is taken off so that the label grows about its middle, which rises from
    // 90 to 150 pixels above the point.
    const engine::Rect box{p.x - 200.0f, p.y + 90.0f + 60.0f * t - 0.5f * px, 400.0f, px};
    font.AppendLine(out, label, {box.x + 4, box.y - 5, box.width, box.height}, px, engine::TextAlignment::Center,
                    WithAlpha({0, 0, 0, 1}, 0.5f * alpha), {}, engine::TextFace::Display);
    font.AppendLine(out, label, box, px, engine::TextAlignment::Center, WithAlpha(kGold, alpha), {}, engine::TextFace::Display);
}
void Banner(std::vector<render::ScreenVertex>& out, const game::Effect& e, float t, Vector2 p) {
    const render::Font& font = render::Font::Default();
    // The effect's value carries the outcome: 0 is a defeat, anything else a win.
    const bool won = e.value != 0;
    const Color word = won ? kGold : Color{0.92f, 0.22f, 0.2f, 1.0f};
    // The word reaches full size after about 0.074 of the banner's life, as the easing passes 1 at
    // 0.37 of its own span.
    const float swell = std::min(1.0f, EaseOutBack(std::min(1.0f, t / 0.2f)));
    const float alpha = t < 0.9f ? 1.0f : 1.0f - (t - 0.9f) / 0.1f;
    const float px = 150.0f * swell;
    const char* text = game::VisualEffects::BannerText(e);
    // The band starts at the left edge whatever p.x is, and its height follows the swelling text:
    // 240 pixels for the full 150.
    const engine::Rect band{0.0f, p.y - 0.8f * px, 1080.0f, 1.6f * px};
    font.AppendRect(out, band, WithAlpha({0.05f, 0.05f, 0.1f, 1.0f}, 0.45f * alpha));
    const engine::Rect box{p.x - 540.0f, p.y - 0.5f * px, 1080.0f, px};
    font.AppendLine(out, text, {box.x + 6, box.y - 8, box.width, box.height}, px, engine::TextAlignment::Center,
                    WithAlpha({0, 0, 0, 1}, 0.6f * alpha), {}, engine::TextFace::Display);
    font.AppendLine(out, text, box, px, engine::TextAlignment::Center, WithAlpha(word, alpha), {}, engine::TextFace::Display);
}
}  // namespace

// Effects that overlap on one unit are joined by maximum or minimum, not added, so two hits at
// once do not flash past the 0.85 of a single one.
UnitEffectLook EffectLookOf(const engine::Node& unit) {
    UnitEffectLook look;
    bool fading = false;
    game::VisualEffects::Pool().ForEachLive(game::VisualEffects::Now(), [&](const game::Effect& e, float t) {
        if (e.unit.Get() != &unit) return;
        switch (e.kind) {
            case game::EffectKind::HitFlash:
                look.flash = std::max(look.flash, 0.85f * (1.0f - t));
                // `t` is a share of the life, so the duration turns it into seconds.
                look.hitAge = t * game::EffectDuration(e.kind);
                break;
            case game::EffectKind::DropIn: {
                // Falls with gravity's ease, lands at the end.
                look.drop = std::max(look.drop, kDropHeight * (1.0f - t * t));
                break;
            }
            case game::EffectKind::DeathFade: {
                // Marks that the fade is still running, so that the check on `died` below does not
                // hide the unit too early.
                fading = true;
                // Nothing happens for the first 0.35 of the life, then the fall runs evenly to 1.
                // At t = 0.675 it is 0.5, which gives a fade of 0.5 and a sink of 0.3.
                const float fall = std::max(0.0f, (t - 0.35f) / 0.65f);
                look.fade = std::min(look.fade, 1.0f - fall);
                look.drop = std::min(look.drop, -kDeathSink * fall);
                break;
            }
            case game::EffectKind::VictoryJump:
                // The absolute sine turns two full waves into four hops, each a quarter of the
                // life long; the first peaks at t = 0.125.
                look.drop = std::max(look.drop, kHopHeight * std::fabs(std::sin(kPi * kHops * t)));
                break;
            default: break;
        }
    });
    // Once faded, the fallen stay gone.
    if (!fading) {
        // Once the fade effect has left the pool, only the handler's flag tells that the unit has
        // fallen. A unit may have either handler or neither.
        const auto* dragon = unit.GetComponent<game::DragonHandler>();
        const auto* archer = unit.GetComponent<game::ArcherHandler>();
        if ((dragon && dragon->died) || (archer && archer->died)) look.fade = 0.0f;
    }
    return look;
}

float AirHeight(const engine::Node& unit, const UnitEffectLook& look, float lift) {
    // A sinking unit has a negative drop, which counts as height 0, so its sinking does not shrink
    // the shadow.
    float height = std::max(0.0f, look.drop) + lift;
    // Leaves before the component lookups when no effect acts on the unit.
    if (look.Plain()) return height;
    // The victory's own hop rides on the winners' jump.
    const engine::Animator* animator = nullptr;
    const engine::Node* model = nullptr;
    if (const auto* dragon = unit.GetComponent<game::DragonHandler>()) animator = dragon->animator.Get(), model = dragon->model.Get();
    else if (const auto* archer = unit.GetComponent<game::ArcherHandler>()) animator = archer->animator.Get(), model = archer->model.Get();
    if (animator && model && animator->CurrentState() == "Victory") {
        // The pose's offset is in the model's own units, so the model's world scale converts it.
        // Only an upward offset counts.
        height += std::max(0.0f, content::PoseOf(game::PartMotion::Body, animator).offset.y) * model->LossyScale().y;
    }
    return height;
}

// Height is measured against the unit's scale, so a large unit's shadow changes less at the same
// height; the 0.1 floor keeps the division away from zero. A height of 2.5 at scale 1 gives size
// 0.4 and alpha about 0.22.
ShadowLook ShadowInAir(float height, float scale) {
    const float h = std::max(0.0f, height) / std::max(scale, 0.1f);
    return {1.0f / (1.0f + 0.6f * h), 1.0f / (1.0f + 1.4f * h)};
}

// Moves each channel toward 1 by the flash: 0.2 with a flash of 0.5 becomes 0.6. Alpha takes the
// fade alone.
engine::Color ApplyEffectLook(const UnitEffectLook& look, const engine::Color& c) {
    return {c.r + (1.0f - c.r) * look.flash, c.g + (1.0f - c.g) * look.flash, c.b + (1.0f - c.b) * look.flash, c.a * look.fade};
}

void AppendScreenEffects(const engine::Camera& camera, render::RenderFrame& frame) {
    const float height = static_cast<float>(camera.PixelHeight());
    game::VisualEffects::Pool().ForEachLive(game::VisualEffects::Now(), [&](const game::Effect& e, float t) {
        const std::optional<Vector2> at = game::VisualEffects::ScreenPoint(e, t, camera);
        // An effect without a point on the screen is left out.
        if (!at) return;
        const Vector2 p{at->x, height - at->y};  // the UI's pixels: y up
        switch (e.kind) {
            case game::EffectKind::CoinPop: CoinPop(frame.ui, e, t, p); break;
            case game::EffectKind::HitFlash:
                // Grows from 45 to 85 pixels while its alpha falls from 0.55 to 0.
                Disc(frame.ui, p, 45.0f + 40.0f * t, WithAlpha({1.0f, 0.95f, 0.8f, 1.0f}, 0.55f * (1.0f - t)));
                break;
            case game::EffectKind::MergeBurst: MergeBurst(frame.ui, e, t, p); break;
            case game::EffectKind::DropIn:
                // Dust on landing: a ring spreading once the unit has come down.
                if (t > 0.7f) {
                    // Restarts from 0 at 0.7 of the life, so the ring has the last 0.3 to spread
                    // and fade.
                    const float s = (t - 0.7f) / 0.3f;
                    // Centred 60 pixels under the effect's point; it widens from 40–55 to 130–155.
                    Ring(frame.ui, {p.x, p.y - 60.0f}, 40.0f + 90.0f * s, 55.0f + 100.0f * s, WithAlpha(kWhite, 0.7f * (1.0f - s)));
                }
                break;
            case game::EffectKind::DeathFade:
                Ring(frame.ui, p, 30.0f + 120.0f * t, 38.0f + 124.0f * t, WithAlpha({0.3f, 0.3f, 0.35f, 1.0f}, 0.5f * (1.0f - t)));
                break;
            case game::EffectKind::Banner: Banner(frame.ui, e, t, p); break;
            case game::EffectKind::VictoryJump: break;  // drawn as the unit's own hop
        }
    });
}

float ButtonPressScale(const engine::Button& button, double unscaledNow) {
    const double age = unscaledNow - button.LastClickTime();
    // A negative click time means no click yet. Outside the press the scale is exactly 1.
    if (button.LastClickTime() < 0.0 || age < 0.0 || age >= kPressSeconds) return 1.0f;
    // Half a sine wave: 1 at the tap, 0.9 after 0.08 s and back to 1 at 0.16 s, without a jump at
    // either end.
    return 1.0f - kPressDepth * std::sin(kPi * static_cast<float>(age / kPressSeconds));
}

engine::Vector2 EffectShake() { return game::VisualEffects::Shake(game::VisualEffects::Now()); }

}  // namespace app
