#pragma once
// How the visual effects look in the window (game/effects lists them): what
// the collector adds to a frame. It only reads the effects and the scene.
//
//   coinPop     a coin and "+N" in gold, popping up over the hit, then
//               flying to the coin counter and fading as it arrives
//   hitFlash    the unit hit glows white for a moment
//   mergeBurst  a ring of gold rays and the new level, growing and fading
//   dropIn      a bought unit falls onto its slot, with a dust ring on landing
//   deathFade   a dying unit sinks and fades out; the view shakes a little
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
struct UnitEffectLook {
    float drop = 0.0f;
    float flash = 0.0f;
    float fade = 1.0f;
    bool Plain() const { return drop == 0.0f && flash == 0.0f && fade == 1.0f; }
};
UnitEffectLook EffectLookOf(const engine::Node& unit);
engine::Color ApplyEffectLook(const UnitEffectLook& look, const engine::Color& color);

// The screen-space effects, appended to the frame's UI (drawn under the menus).
void AppendScreenEffects(const engine::Camera& camera, render::RenderFrame& frame);

// The scale a button is drawn at now, about its centre: below 1 just after a tap.
float ButtonPressScale(const engine::Button& button, double unscaledNow);

// The view's shake now, along the camera's right and up (world units).
engine::Vector2 EffectShake();

}  // namespace app
