#pragma once
// Turns the live game into a RenderFrame: what the window draws. It only
// reads the scene (the renderer never changes game state).
//
//   camera        the engine's main camera (position, rotation, field of view)
//   meshes        every enabled game::Visual on an active node, sized by its
//                 `size`, placed by the node's world transform and, for a
//                 moving part, posed by its animation state (content::PoseOf)
//   shadows       a soft dark disc on the ground under every living unit
//   board slots   a flat tile per active slot, highlighted while taken, white
//                 under a dragged unit
//   units         a ring in the team's colour at each unit's base and a round
//                 badge with its level beside it (UnitLooks); a dragged unit
//                 drawn raised and larger over its shadow, the units it could
//                 merge with on a breathing gold rim
//   particles     each playing game::ParticleEffect as camera-facing
//                 billboards flying out and fading over its duration;
//                 confetti as paper pieces in six colours thrown toward the
//                 middle of the field, turning over as they drift down
//   world canvases (health bars) as camera-facing quads at the canvas
//   UI            screen-space canvases in draw order (pop-up panels
//                 swelling in and shrinking away, app/PanelTweens): images (colour, fill;
//                 a sprite that names an icon draws as that icon, the sprite
//                 "rounded" as a rounded panel, a button's plain image as a
//                 rounded key; one that covers the game's screen covers the
//                 window), texts (the embedded faces, never below 14 window
//                 pixels), rotations about each node's pivot
//   ads           the ad stand-ins' banners and MRECs as framed, labelled
//                 rectangles; a full-screen ad as a card over the whole window
//                 with a countdown and, once it has run out, a close button
#include <optional>

#include "engine/ui/Rect.h"
#include "render/RenderFrame.h"
#include "render/Viewport.h"

namespace engine {
class Engine;
}

namespace app {

// Where a full-screen ad card puts its close button (framebuffer pixels).
engine::Rect FullScreenAdCloseButton(const render::Viewport& viewport);

void CollectFrame(engine::Engine& engine, const render::Viewport& viewport, render::RenderFrame& frame);

}  // namespace app
