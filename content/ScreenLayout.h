#pragma once
// How the game's screens are laid out on any device screen.
//
// Every screen is authored on a portrait 1080 x 1920 layout, origin at the
// bottom-left. A canvas scales by the screen's width (1080 layout units
// across on every phone), so a taller screen has more layout units of
// height; a node is kept at its distance from the nearer of the top and the
// bottom edge (or centred, when authored on the middle line), so controls
// stay at the edges and the board's band in the middle grows.
//
// The ad strip: a banner (320 x 50 dp, centred at the bottom) takes the
// lowest 150 layout units at every width (50 dp at 3 px per dp on a 1080-px
// phone, and the canvas scales with the width as the dp do). The ad
// network's placement policy forbids a banner over app content or right
// against a button, so no control reaches below kAdStripClear: the strip
// and a 24-unit gap above it.
#include "engine/core/Vector2.h"

namespace engine {
class Engine;
class UiRect;
}  // namespace engine

namespace content {

constexpr float kLayoutWidth = 1080.0f;
constexpr float kLayoutHeight = 1920.0f;
constexpr float kAdStripHeight = 150.0f;
constexpr float kAdStripGap = 24.0f;
constexpr float kAdStripClear = kAdStripHeight + kAdStripGap;

// Pixels per layout unit on the running engine's device screen.
float CanvasScale(const engine::Engine& engine);

// Places `rect` so that its centre lies at `position` of the 1080 x 1920
// layout (from its lower-left corner), held to the nearer horizontal edge
// of a taller or shorter screen (see above).
void PlaceFromEdge(engine::UiRect& rect, const engine::Vector2& position, const engine::Vector2& size);

}  // namespace content
