#pragma once
// The root of a UI tree. Every UI element under a canvas node is laid out in
// the canvas's units and drawn in the canvas's order.
//
// A screen-space overlay canvas covers the whole device screen; one unit is
// `scaleFactor` pixels. A world-space canvas is a flat panel in the scene:
// its own UiRect gives its size in units, placed by its node's transform;
// it never takes pointer hits.
//
// A canvas nested under another one belongs to the outer canvas unless it
// sets overrideSorting; then it draws (and takes hits) in its own sorting
// order, like a button raised above a dark overlay. A canvas is known to the
// UI system from its Awake on.
#include "engine/core/Component.h"

namespace engine {

enum class CanvasRenderMode { ScreenSpaceOverlay, WorldSpace };

class Canvas : public Component {
public:
    const char* ClassName() const override { return "Canvas"; }
    // State as JSON for tools and renderers. Not a snapshot contribution: the
    // snapshot's objects are single instances, and elements are many.
    bool DescribeState(nlohmann::ordered_json& out) const;

    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;        // higher draws on top and takes hits first
    bool overrideSorting = false;  // nested canvases only
    float scaleFactor = 1.0f;    // pixels per unit, screen-space root canvases

    // The nearest canvas above this one (nullptr for a root canvas).
    Canvas* ParentCanvas() const;
    Canvas* RootCanvas() const;
    // A root canvas, or a nested one that sets overrideSorting.
    bool IsSortingRoot() const;
    // The order this canvas draws in (inherited from the outer canvas unless it overrides).
    int EffectiveSortingOrder() const;
    // The render mode of the root canvas.
    CanvasRenderMode EffectiveRenderMode() const;

    void Awake() override;
};

}  // namespace engine
