/*
 * Turns the registered canvases into sorting groups and walks each group's node tree to produce
 * draw lists, hit tests, layouts and node views. The path starts at SortingGroupsInto, which finds
 * the root canvases, adds their nested sorting canvases and orders them; WalkGroup then visits one
 * group's nodes and hands visibility down. DrawList, ForEachUiNode and the cached node list share
 * that walk, so they agree on order, and RaycastAll reads the draw list backwards. Layout stands
 * apart: it recurses from a node up to its root canvas and stores nothing.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace engine {
namespace {

// Without a current engine the size is zero, so an overlay canvas still gets a valid but empty
// rectangle.
Vector2 ScreenSize() {
    if (!Engine::HasCurrent()) return {0, 0};
    const DeviceInfo& d = Engine::Current().Device();
    return {static_cast<float>(d.screenWidth), static_cast<float>(d.screenHeight)};
}

// The defaults describe a node without a UiRect: anchors 0 to 1 with no size delta cover the
// parent exactly. Layout fills this from a braced list, so the order of the fields matters.
struct RectParams {
    Vector2 anchorMin{0, 0};
    Vector2 anchorMax{1, 1};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{0, 0};
};

// `canvas` is written even when the answer is false: it is then nullptr or a nested canvas, which
// Layout places like an ordinary node.
bool IsRootCanvasNode(const Node& node, Canvas*& canvas) {
    canvas = node.GetComponent<Canvas>();
    return canvas && canvas->ParentCanvas() == nullptr;
}

// Every canvas from `canvas` up to its root is enabled.
bool CanvasChainEnabled(const Canvas* canvas) {
    for (const Canvas* c = canvas; c; c = c->ParentCanvas()) {
        if (!c->Enabled()) return false;
    }
    return true;
}

// `met`, when given, collects the canvases below the group's own node that the walk looked at.
template <class Visit>
void WalkGroup(Node& node, Canvas* group, int depth, bool visible, const Visit& visit,
               std::vector<const Canvas*>* met = nullptr) {
    // A dead node ends the walk for its whole subtree.
    if (!node.IsAlive()) return;
    // The group's own node carries `group` itself; without the second test the walk would return
    // at its first node.
    if (Canvas* own = node.GetComponent<Canvas>(); own && own != group) {
        // Recorded before the return below, so the cache key also covers canvases that head their
        // own group: a change of their override flag moves nodes between groups.
        if (met) met->push_back(own);
        if (own->IsSortingRoot()) return;  // drawn in its own group
        visible = visible && own->Enabled();
    }
    // ActiveSelf is enough here because the caller passes in the state of the ancestors and each
    // level adds its own.
    visible = visible && node.ActiveSelf();
    visit(node, depth, visible);
    for (const auto& child : node.Children()) WalkGroup(*child, group, depth + 1, visible, visit, met);
}

// Adds a canvas before descending into it, which gives the depth-first order used for ties. The
// descent goes on below a nested sorting canvas, so groups inside groups are found too.
void CollectNestedGroups(const Node& node, const Canvas* root, std::vector<Canvas*>& out) {
    for (const auto& child : node.Children()) {
        if (!child->IsAlive()) continue;
        if (Canvas* c = child->GetComponent<Canvas>(); c && c != root && c->IsSortingRoot()) out.push_back(c);
        CollectNestedGroups(*child, root, out);
    }
}

}  // namespace

UiSystem::UiSystem() = default;
UiSystem::~UiSystem() = default;

void UiSystem::RegisterCanvas(Canvas* canvas) {
    if (!canvas) return;
    // Refs to canvases that are gone are dropped only here, so the readers of the list must still
    // test each one.
    std::erase_if(canvases, [](const Ref<Canvas>& c) { return !c; });
    for (const auto& c : canvases) {
        if (c.Get() == canvas) return;
    }
    canvases.emplace_back(canvas);
}

std::vector<Canvas*> UiSystem::SortingGroups() const {
    std::vector<Canvas*> groups, roots;
    SortingGroupsInto(groups, roots);
    return groups;
}

void UiSystem::SortingGroupsInto(std::vector<Canvas*>& groups, std::vector<Canvas*>& roots) const {
    groups.clear();
    roots.clear();
    for (const auto& ref : canvases) {
        Canvas* c = ref.Get();
        if (!c || !c->NodePtr() || !c->GetNode().IsAlive()) continue;
        Canvas* root = c->RootCanvas();
        // Several registered canvases can share a root; the search keeps it from being listed, and
        // its groups drawn, twice.
        if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
    }
    // Ordering by instance id makes ties between roots independent of the order of registration.
    std::sort(roots.begin(), roots.end(),
              [](const Canvas* a, const Canvas* b) { return a->InstanceId() < b->InstanceId(); });
    for (Canvas* root : roots) {
        groups.push_back(root);
        CollectNestedGroups(root->GetNode(), root, groups);
    }
    // Stable by sorting order: an insertion sort (a few dozen groups) needs
    // no buffer, where std::stable_sort would allocate one every frame.
    for (std::size_t i = 1; i < groups.size(); ++i) {
        Canvas* g = groups[i];
        const int order = g->EffectiveSortingOrder();
        std::size_t j = i;
        // The strict comparison keeps equal orders in place: for A0, B5, C0, D5, C moves past B
        // but stops at A, giving A, C, B, D.
        for (; j > 0 && order < groups[j - 1]->EffectiveSortingOrder(); --j) groups[j] = groups[j - 1];
        groups[j] = g;
    }
}

std::vector<UiDrawItem> UiSystem::DrawList() const {
    std::vector<UiDrawItem> items;
    for (Canvas* group : SortingGroups()) {
        // A nested group is listed in its own right, so it must check the canvases above it
        // itself.
        if (!group->IsActiveAndEnabled() || !CanvasChainEnabled(group)) continue;
        const int order = group->EffectiveSortingOrder();
        WalkGroup(group->GetNode(), group, 0, group->GetNode().ActiveInHierarchy(),
                  [&](Node& node, int, bool visible) {
                      if (!visible) return;
                      for (Graphic* g : node.GetComponents<Graphic>()) {
                          if (g->IsActiveAndEnabled()) items.push_back({g, group, order});
                      }
                  });
    }
    return items;
}

std::vector<Graphic*> UiSystem::RaycastAll(float x, float y) const {
    std::vector<Graphic*> hits;
    const Vector2 point{x, y};
    const std::vector<UiDrawItem> items = DrawList();
    // Reading the back-to-front list in reverse puts the topmost hit first.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!it->graphic->raycastTarget) continue;
        if (it->group->EffectiveRenderMode() != CanvasRenderMode::ScreenSpaceOverlay) continue;
        // Layout climbs to the root canvas on each call, so the cheap flag tests come first.
        const UiLayout layout = Layout(it->graphic->GetNode());
        if (layout.valid && layout.screenSpace && layout.rect.Contains(point)) hits.push_back(it->graphic);
    }
    return hits;
}

Graphic* UiSystem::Raycast(float x, float y) const {
    const std::vector<Graphic*> hits = RaycastAll(x, y);
    return hits.empty() ? nullptr : hits.front();
}

Button* UiSystem::ButtonFor(const Graphic* graphic) {
    if (!graphic || !graphic->NodePtr()) return nullptr;
    for (const Node* n = &graphic->GetNode(); n; n = n->Parent()) {
        for (Button* b : n->GetComponents<Button>()) {
            // A disabled button does not stop the search; an enabled one further up still receives
            // the hit.
            if (b->IsActiveAndEnabled()) return b;
        }
    }
    return nullptr;
}

UiLayout UiSystem::Layout(const Node& node) const {
    UiLayout out;
    if (!node.IsAlive()) return out;
    Canvas* canvas = nullptr;
    if (IsRootCanvasNode(node, canvas)) {
        if (canvas->renderMode == CanvasRenderMode::ScreenSpaceOverlay) {
            const Vector2 screen = ScreenSize();
            // A scale factor of zero or less counts as 1, which keeps the divisions by
            // unitsToPixels below defined for the children.
            const float scale = canvas->scaleFactor > 0.0f ? canvas->scaleFactor : 1.0f;
            out.rect = {0, 0, screen.x, screen.y};
            out.unitsToPixels = {scale, scale};
            out.screenSpace = true;
        } else {
            const UiRect* r = node.GetComponent<UiRect>();
            const Vector2 size = r ? r->sizeDelta : Vector2{100, 100};
            const Vector2 pivot = r ? r->pivot : Vector2::Half();
            // Puts the pivot at the origin: a size of 200 by 100 with pivot (0, 0.5) gives x 0, y
            // -50, width 200, height 100.
            out.rect = {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
            out.unitsToPixels = {1, 1};
            out.screenSpace = false;
        }
        out.valid = true;
        return out;
    }
    const Node* parent = node.Parent();
    // The climb ended without a root canvas, so the result stays invalid, and so do those of the
    // nodes below.
    if (!parent) return out;
    const UiLayout p = Layout(*parent);
    if (!p.valid) return out;

    RectParams u;  // no UiRect: fill the parent
    if (const UiRect* r = node.GetComponent<UiRect>()) {
        u = {r->anchorMin, r->anchorMax, r->pivot, r->anchoredPosition, r->sizeDelta};
    }

    // Work in the parent's units, relative to its lower-left corner.
    const Vector2 parentSize{p.rect.width / p.unitsToPixels.x, p.rect.height / p.unitsToPixels.y};
    const Vector2 aMin = Vector2::Scale(u.anchorMin, parentSize);
    const Vector2 aMax = Vector2::Scale(u.anchorMax, parentSize);
    // With a parent 1000 wide, anchors 0 to 1 and a delta of -40 give 960; with both anchors equal
    // the span is zero and the delta alone is the size.
    const Vector2 size = (aMax - aMin) + u.sizeDelta;
    const Vector2 pivotPoint = aMin + Vector2::Scale(aMax - aMin, u.pivot) + u.anchoredPosition;

    const Vector3 s = node.LocalScale();
    // The node's own scale applies to its size but not to its pivot point, which is placed in the
    // parent's units. Scaling therefore grows or shrinks the rectangle around a fixed pivot.
    const Vector2 ppu{p.unitsToPixels.x * s.x, p.unitsToPixels.y * s.y};
    const Vector2 pivotPx{p.rect.x + pivotPoint.x * p.unitsToPixels.x, p.rect.y + pivotPoint.y * p.unitsToPixels.y};
    Vector2 sizePx{size.x * ppu.x, size.y * ppu.y};
    Vector2 origin{pivotPx.x - sizePx.x * u.pivot.x, pivotPx.y - sizePx.y * u.pivot.y};
    // A negative size or scale flips the rectangle; keep it well-formed.
    if (sizePx.x < 0) { origin.x += sizePx.x; sizePx.x = -sizePx.x; }
    // An origin of 300 with height -80 becomes origin 220 with height 80, the same area.
    if (sizePx.y < 0) { origin.y += sizePx.y; sizePx.y = -sizePx.y; }
    out.rect = {origin.x, origin.y, sizePx.x, sizePx.y};
    out.unitsToPixels = ppu;
    out.screenSpace = p.screenSpace;
    out.valid = true;
    return out;
}

void UiSystem::ForEachUiNode(const std::function<void(const UiNodeView&)>& visit) const {
    // The window walks the UI every frame: the group lists keep their
    // storage between walks (a walk started from inside a visit gets its own).
    thread_local std::vector<Canvas*> keptGroups, keptRoots;
    thread_local bool inUse = false;
    std::vector<Canvas*> ownGroups, ownRoots;
    // Read before the flag is set, so the outermost walk on a thread takes the kept lists and a
    // nested one cannot overwrite the groups being iterated.
    const bool kept = !inUse;
    std::vector<Canvas*>& groups = kept ? keptGroups : ownGroups;
    SortingGroupsInto(groups, kept ? keptRoots : ownRoots);
    inUse = true;
    // Runs on every way out, an exception from `visit` included. A nested walk has `kept` false
    // and leaves the outer walk's flag set.
    struct Release {
        bool kept;
        ~Release() {
            if (kept) inUse = false;
        }
    } release{kept};
    for (Canvas* group : groups) {
        const bool groupVisible = group->IsActiveAndEnabled() && CanvasChainEnabled(group);
        Node* groupParent = group->GetNode().Parent();
        // Only the ancestors are asked here, since WalkGroup adds the group node's own active
        // flag.
        const bool ancestorsActive = !groupParent || groupParent->ActiveInHierarchy();
        WalkGroup(group->GetNode(), group, 0, groupVisible && ancestorsActive, [&](Node& node, int depth, bool visible) {
            UiNodeView view;
            view.node = &node;
            view.group = group;
            view.rect = node.GetComponent<UiRect>();
            view.image = node.GetComponent<Image>();
            view.text = node.GetComponent<Text>();
            view.button = node.GetComponent<Button>();
            view.layout = Layout(node);
            view.visible = visible;
            view.depth = depth;
            visit(view);
        });
    }
}

// Rebuilds the node list only when the structure revision or the key differs from the last build;
// otherwise it returns with the list and revision untouched.
void UiSystem::RefreshUiNodes() const {
    // The key: every registered canvas, then every canvas the last walk met
    // (one on a node never awoken is met without being registered), each
    // with the fields that place groups. The met ones are read only while
    // the structure stands, so they are all alive.
    const auto keyOf = [](const Canvas* c) {
        return CanvasKey{c, c != nullptr, c && c->overrideSorting, c ? c->sortingOrder : 0};
    };
    const bool structureStands = uiNodesStructure == Node::StructureRevision();
    keyScratch.clear();
    for (const auto& ref : canvases) keyScratch.push_back(keyOf(ref.Get()));
    if (structureStands) {
        for (const Canvas* c : metCanvases) keyScratch.push_back(keyOf(c));
        if (keyScratch == uiNodesKey) return;
    }
    uiNodes.clear();
    metCanvases.clear();
    for (Canvas* group : SortingGroups()) {
        // WalkGroup does not report the group's own canvas, so it is added here. A nested group
        // may appear twice, which is harmless because the key repeats the same sequence.
        metCanvases.push_back(group);
        WalkGroup(
            group->GetNode(), group, 0, false, [&](Node& node, int, bool) { uiNodes.push_back(&node); }, &metCanvases);
    }
    // Cuts off entries added for the previous walk's canvases, leaving the registered ones, before
    // the fresh ones are appended.
    keyScratch.resize(canvases.size());
    for (const Canvas* c : metCanvases) keyScratch.push_back(keyOf(c));
    // Swapping keeps the storage of both vectors for the next comparison.
    uiNodesKey.swap(keyScratch);
    uiNodesStructure = Node::StructureRevision();
    ++uiNodesRevision;
}

const std::vector<Node*>& UiSystem::UiNodes() const {
    RefreshUiNodes();
    return uiNodes;
}

std::uint64_t UiSystem::UiNodesRevision() const {
    // Refreshing first means an unchanged number proves that a list read earlier still holds.
    RefreshUiNodes();
    return uiNodesRevision;
}

}  // namespace engine
