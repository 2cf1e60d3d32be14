/*
 * Writes anchors, pivot, offset and size together for common placements, so no earlier value
 * lingers.
 */
#include "engine/ui/UiRect.h"

namespace engine {

void UiRect::SetCentered(const Vector2& position, const Vector2& size) {
    anchorMin = anchorMax = pivot = Vector2::Half();
    anchoredPosition = position;
    sizeDelta = size;
}

void UiRect::SetFromCorner(const Vector2& position, const Vector2& size) {
    SetCentered(position, size);
    // The pivot stays at the centre: position {100, 50} with size {40, 20} spans 80 to 120 across
    // and 40 to 60 up.
    anchorMin = anchorMax = Vector2::Zero();
}

void UiRect::SetStretched() {
    anchorMin = Vector2::Zero();
    anchorMax = Vector2::One();
    pivot = Vector2::Half();
    anchoredPosition = Vector2::Zero();
    // The anchors already span the parent, so any other value would make the rect larger or
    // smaller than it.
    sizeDelta = Vector2::Zero();
}

bool UiRect::DescribeState(nlohmann::ordered_json& out) const {
    out["anchoredPosition"] = {anchoredPosition.x, anchoredPosition.y};
    out["sizeDelta"] = {sizeDelta.x, sizeDelta.y};
    return true;
}

}  // namespace engine
