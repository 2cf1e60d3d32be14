#pragma once
// How the visual effects look in the window (game/effects lists them): what
// the collector adds to a frame. It only reads the effects and the scene.
//
//   coinPop     a coin and "+N" in gold, popping up over the hit, then
//               flying to the coin counter and fading as it arrives
//   hitFlash    the unit hit glows white for a moment
//   mergeBurst  a ring of gold rays and the new level, growing and fading
//   dropIn      a bought unit falls onto its slot, with a dust ring on landing
//   hitFlash    (also) the unit hit recoils (content::RecoilOf)
//   deathFade   a dying unit sinks and fades out; the view shakes a little
//   shadows     a unit's ground shadow shrinks and fades while it is in the air
//   victoryJump the winners hop until the result panel
//   banner      "VICTORY!" in gold or "DEFEAT" in red, swelling in over the field
//   buttons     a tapped button dips to 90 % and springs back (real time)
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "render/RenderFrame.h"

namespace engine {
class Button;
class Camera;
class Node;
}  // namespace engine

namespace app {

// What the effects do to one unit's own drawing: raised by `drop` (world
// units), its colours turned toward white by `flash` (0..1), its alpha times
// `fade` (0 once a fallen unit has faded: it is not drawn at all).
// `hitAge` is the seconds since the hit its flash answers (negative: none),
// which the model's recoil reads (content::PoseOf).
struct UnitEffectLook {
    float drop = 0.0f;
    float flash = 0.0f;
    float fade = 1.0f;
    float hitAge = -1.0f;
    bool Plain() const { return drop == 0.0f && flash == 0.0f && fade == 1.0f && hitAge < 0.0f; }
};
UnitEffectLook EffectLookOf(const engine::Node& unit);
engine::Color ApplyEffectLook(const UnitEffectLook& look, const engine::Color& color);

// How high the unit's figure is drawn over where it stands, in world units:
// the effects' lift (a drop-in's fall, the winners' hops), its own victory
// hop, and `lift` (a dragged unit is raised). 0 for a unit at rest, found
// without looking further.
float AirHeight(const engine::Node& unit, const UnitEffectLook& look, float lift);
// A ground shadow under a unit `height` up, for a unit of `scale`: it
// shrinks and fades the higher the unit is (1, 1 on the ground).
struct ShadowLook {
    float size = 1.0f;
    float alpha = 1.0f;
};
ShadowLook ShadowInAir(float height, float scale);

// The screen-space effects, appended to the frame's UI (drawn under the menus).
void AppendScreenEffects(const engine::Camera& camera, render::RenderFrame& frame);

// The scale a button is drawn at now, about its centre: below 1 just after a tap.
float ButtonPressScale(const engine::Button& button, double unscaledNow);

// The view's shake now, along the camera's right and up (world units).
engine::Vector2 EffectShake();

}  // namespace app
