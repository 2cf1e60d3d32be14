/*
 * Finds the canvas that governs another by walking up the node tree on each call. Nothing is
 * cached, so a change of parent or of overrideSorting shows in the next answer.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"

namespace engine {

Canvas* Canvas::ParentCanvas() const {
    // Starting at the parent node keeps the search from finding this canvas itself.
    Node* parent = GetNode().Parent();
    return parent ? parent->GetComponentInParent<Canvas>() : nullptr;
}

Canvas* Canvas::RootCanvas() const {
    const Canvas* c = this;
    while (Canvas* up = c->ParentCanvas()) c = up;
    return const_cast<Canvas*>(c);
}

bool Canvas::IsSortingRoot() const { return overrideSorting || ParentCanvas() == nullptr; }

int Canvas::EffectiveSortingOrder() const {
    // The walk needs no null check, because a canvas without a parent canvas is a sorting root. A
    // nested canvas of order 5 that does not override, under a root of order 2, gives 2.
    const Canvas* c = this;
    while (!c->IsSortingRoot()) c = c->ParentCanvas();
    return c->sortingOrder;
}

CanvasRenderMode Canvas::EffectiveRenderMode() const { return RootCanvas()->renderMode; }

void Canvas::Awake() {
    if (Engine::HasCurrent()) Engine::Current().Ui().RegisterCanvas(this);
}

bool Canvas::DescribeState(nlohmann::ordered_json& out) const {
    out["renderMode"] = renderMode == CanvasRenderMode::WorldSpace ? "WorldSpace" : "ScreenSpaceOverlay";
    out["sortingOrder"] = sortingOrder;
    out["overrideSorting"] = overrideSorting;
    return true;
}

}  // namespace engine
