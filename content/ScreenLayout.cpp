/*
 * Turns authored layout coordinates into a canvas scale and into anchors with offsets from them.
 */
#include "content/ScreenLayout.h"

#include "engine/core/Engine.h"
#include "engine/ui/UiRect.h"

namespace content {

float CanvasScale(const engine::Engine& engine) {
    const int width = engine.Device().screenWidth;
    return width > 0 ? static_cast<float>(width) / kLayoutWidth : 1.0f;
}

void PlaceFromEdge(engine::UiRect& rect, const engine::Vector2& position, const engine::Vector2& size) {
    const float middle = kLayoutHeight * 0.5f;
    const float edge = position.y < middle ? 0.0f : position.y > middle ? 1.0f : 0.5f;
    rect.anchorMin = rect.anchorMax = {0.0f, edge};
    rect.pivot = engine::Vector2::Half();
    // The offset counts from the anchor: y 1640 gives edge 1 and offset -280, y 420 gives edge 0
    // and 420.
    rect.anchoredPosition = {position.x, position.y - edge * kLayoutHeight};
    rect.sizeDelta = size;
}

}  // namespace content
