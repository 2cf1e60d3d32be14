#pragma once
// The UI model: which canvases exist, where every UI node lies, what draws on
// top of what, and which element a screen point hits. A window renderer only
// reads it (DrawList, Layout, ForEachUiNode).
//
// Draw order, back to front:
//   - sorting groups by sorting order (ascending); ties by discovery order:
//     root canvases in creation order, each followed by its nested
//     override-sorting canvases in depth-first order;
//   - within a group, depth-first order of the group's tree (a node before
//     its children, children in sibling order); a nested override-sorting
//     canvas and its subtree belong to that canvas's group instead.
// Only enabled graphics on nodes active in the hierarchy, under enabled
// canvases, draw. Hit tests walk the draw list front to back, over
// screen-space groups only, and take the first raycast target whose
// rectangle contains the point (edges included).
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Rect.h"

namespace engine {

class Button;
class Canvas;
class Graphic;
class Image;
class Node;
class Text;
class UiRect;

// Where a UI node lies: screen pixels for screen-space canvases (origin
// bottom-left), the canvas's own units (origin at its pivot) for world-space
// ones. `valid` is false for a node that is under no canvas.
struct UiLayout {
    Rect rect;
    Vector2 unitsToPixels{1.0f, 1.0f};  // size of one of the node's own units, after scales
    bool screenSpace = true;
    bool valid = false;
};

struct UiDrawItem {
    Graphic* graphic = nullptr;
    Canvas* group = nullptr;  // the sorting canvas it draws in
    int sortingOrder = 0;
};

// One node under a canvas, as the snapshot and the renderer see it.
struct UiNodeView {
    Node* node = nullptr;
    Canvas* group = nullptr;    // the sorting canvas it belongs to
    UiRect* rect = nullptr;     // nullptr: fills its parent
    Image* image = nullptr;
    Text* text = nullptr;
    Button* button = nullptr;
    UiLayout layout;
    bool visible = false;       // active in hierarchy, under enabled canvases
    int depth = 0;              // 0 for the group's own node
};

class UiSystem {
public:
    UiSystem();
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // Called by Canvas::Awake.
    void RegisterCanvas(Canvas* canvas);

    // Sorting groups, back to front (disabled and hidden ones included).
    std::vector<Canvas*> SortingGroups() const;
    // The same into `groups`, reusing its storage (and `roots`' for the root canvases).
    void SortingGroupsInto(std::vector<Canvas*>& groups, std::vector<Canvas*>& roots) const;
    // Visible graphics, back to front.
    std::vector<UiDrawItem> DrawList() const;
    // The topmost raycast-target graphic at the screen point, or nullptr.
    Graphic* Raycast(float x, float y) const;
    // Every raycast-target graphic at the point, topmost first.
    std::vector<Graphic*> RaycastAll(float x, float y) const;
    // The button a hit on `graphic` goes to: the nearest active and enabled
    // Button on its node or an ancestor (interactable or not), or nullptr.
    static Button* ButtonFor(const Graphic* graphic);

    UiLayout Layout(const Node& node) const;
    // Every node under every known canvas, groups back to front, each in
    // depth-first order; hidden nodes included (visible = false).
    void ForEachUiNode(const std::function<void(const UiNodeView&)>& visit) const;
    // The same nodes in the same order, the nodes alone (no layout, no
    // component look-ups): for a reader that looks at few of them closely.
    // Kept between calls while nothing that decides them changed (parents,
    // components, node order, and each canvas's sorting fields); valid
    // until the next call or the end of the frame.
    const std::vector<Node*>& UiNodes() const;
    // Changes whenever UiNodes() may have changed; reading it brings them up to date.
    std::uint64_t UiNodesRevision() const;

private:
    // What decides the UI nodes and their order besides the structure.
    struct CanvasKey {
        const Canvas* canvas = nullptr;
        bool alive = false;
        bool overrideSorting = false;
        int sortingOrder = 0;
        bool operator==(const CanvasKey&) const = default;
    };
    void RefreshUiNodes() const;

    std::vector<Ref<Canvas>> canvases;
    mutable std::vector<Node*> uiNodes;
    mutable std::vector<const Canvas*> metCanvases;
    mutable std::vector<CanvasKey> uiNodesKey;
    mutable std::vector<CanvasKey> keyScratch;
    mutable std::uint64_t uiNodesStructure = ~std::uint64_t{0};
    mutable std::uint64_t uiNodesRevision = 0;
};

}  // namespace engine
