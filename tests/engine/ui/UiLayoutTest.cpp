/*
 * Checks the UI system on a running engine: where nodes land, in which order they are walked, kept
 * and drawn, and how an Image's fill and a PulseAnimation behave. Each test builds nodes under the
 * canvas of a fresh fixture, changes fields or steps frames, then asks eng.Ui() or the component
 * for the result. Layout is asked for right after the fields are set, with no frame between, so it
 * has to reflect them at once. Expected rectangles give the lower-left corner and the size, with y
 * counted upwards.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/PulseAnimation.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;

namespace {

struct UiTest : ::testing::Test {
    // The order of these members matters: UiScene keeps a reference to eng and sets its screen to
    // 1000 x 2000, and the canvas is made through ui.
    Engine eng{uitest::Options()};
    uitest::UiScene ui{eng};
    Canvas* canvas = ui.MakeCanvas("canvas", 0);
};

void ExpectRect(const Rect& r, const Rect& want, const std::string& what) {
    EXPECT_NEAR(r.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(r.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(r.width, want.width, 1e-3f) << what;
    EXPECT_NEAR(r.height, want.height, 1e-3f) << what;
}

}  // namespace

TEST_F(UiTest, RectanglesFollowAnchorsPivotSizeAndScale) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, position, size;
        Vector3 scale;
        Rect want;  // on the 1000 x 2000 screen
    };
    // A side is the parent's side times the anchor span plus the size, and the pivot sits at the
    // anchor plus the position. In the top-right case the pivot lands at (1000 - 10, 2000 - 20) =
    // (990, 1980), and the rectangle starts at (990 - 300, 1980 - 80) = (690, 1900). With margins,
    // the width is 1000 - 100 = 900. Scale then acts about the pivot, and a negative one must
    // still give a positive width.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {1, 1, 1}, {400, 950, 200, 100}},
        {"offset from centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, -50}, {200, 100}, {1, 1, 1},
         {500, 900, 200, 100}},
        {"top-right corner, pivot at its own corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {300, 80}, {1, 1, 1},
         {690, 1900, 300, 80}},
        {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {1, 1, 1}, {0, 0, 1000, 2000}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}, {1, 1, 1},
         {50, 100, 900, 1800}},
        {"bottom bar stretched across", {0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {0, 120}, {1, 1, 1}, {0, 40, 1000, 120}},
        {"scaled about the pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {2, 2, 1},
         {300, 900, 400, 200}},
        {"scaled about a corner pivot", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 100}, {0.5f, 0.5f, 1},
         {100, 100, 100, 50}},
        {"mirrored by a negative scale", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {-1, 1, 1},
         {400, 950, 200, 100}},
    };
    for (const Case& c : cases) {
        Node* n = eng.CreateNode(c.name, &canvas->GetNode());
        auto* r = n->AddComponent<UiRect>();
        r->anchorMin = c.anchorMin;
        r->anchorMax = c.anchorMax;
        r->pivot = c.pivot;
        r->anchoredPosition = c.position;
        r->sizeDelta = c.size;
        n->SetLocalScale(c.scale);
        const UiLayout layout = eng.Ui().Layout(*n);
        EXPECT_TRUE(layout.valid && layout.screenSpace) << c.name;
        ExpectRect(layout.rect, c.want, c.name);
    }
}

TEST_F(UiTest, ChildrenLayOutInsideTheirParentsScaledUnits) {
    canvas->scaleFactor = 2.0f;  // the canvas is 500 x 1000 units
    Node* panel = eng.CreateNode("panel", &canvas->GetNode());
    auto* pr = panel->AddComponent<UiRect>();
    pr->SetCentered({0, 0}, {200, 400});  // 400 x 800 px, at (300, 600)
    panel->SetLocalScale({0.5f, 0.5f, 1});  // 200 x 400 px, at (400, 800)
    ExpectRect(eng.Ui().Layout(*panel).rect, {400, 800, 200, 400}, "panel");

    Node* child = eng.CreateNode("child", panel);
    auto* cr = child->AddComponent<UiRect>();
    // With both anchors on one point the span is zero, so sizeDelta is the whole size. The corner
    // is at (400 + 200, 800 + 400) = (600, 1200), hence the expected origin of (500, 1100).
    cr->anchorMin = cr->anchorMax = {1, 1};
    cr->pivot = {1, 1};
    cr->sizeDelta = {100, 100};  // the panel's units are 2 px x 0.5 = 1 px
    ExpectRect(eng.Ui().Layout(*child).rect, {500, 1100, 100, 100}, "child in the top-right corner");
    child->SetLocalScale({0.5f, 0.5f, 1});
    ExpectRect(eng.Ui().Layout(*child).rect, {550, 1150, 50, 50}, "scaled towards its corner pivot");

    Node* cornered = eng.CreateNode("cornered", panel);
    // The point counts from the panel's lower-left corner and becomes the centre: (400 + 50, 800 +
    // 100) = (450, 900), less half of 40 x 20, gives (430, 890).
    cornered->AddComponent<UiRect>()->SetFromCorner({50, 100}, {40, 20});
    ExpectRect(eng.Ui().Layout(*cornered).rect, {430, 890, 40, 20}, "centred on a point from the lower-left corner");

    Node* bare = eng.CreateNode("bare", panel);  // no UiRect: fills the panel
    ExpectRect(eng.Ui().Layout(*bare).rect, {400, 800, 200, 400}, "node without a rect");

    Node* loose = eng.CreateNode("loose");
    EXPECT_FALSE(eng.Ui().Layout(*loose).valid) << "not under a canvas";
}

TEST_F(UiTest, WorldSpaceCanvasLaysOutInItsOwnUnits) {
    Canvas* world = ui.MakeCanvas("bar", 0);
    world->renderMode = CanvasRenderMode::WorldSpace;
    auto* r = world->GetNode().AddComponent<UiRect>();
    r->sizeDelta = {200, 20};
    // Having no UiRect, the child takes the whole canvas. That canvas is measured from its own
    // pivot, so 200 x 20 starts at (-100, -10), in units that are not screen pixels.
    Node* fill = eng.CreateNode("fill", &world->GetNode());
    const UiLayout layout = eng.Ui().Layout(*fill);
    EXPECT_TRUE(layout.valid);
    EXPECT_FALSE(layout.screenSpace);
    ExpectRect(layout.rect, {-100, -10, 200, 20}, "around the canvas pivot");
}

TEST_F(UiTest, SnapshotWalkSeesEveryUiNodeInDrawOrder) {
    Canvas* top = ui.MakeCanvas("top", 5);
    ui.MakeRect("topLabel", &top->GetNode(), 500, 500, 100, 100)->AddComponent<Text>()->text = "hi";
    Node* panel = ui.MakeRect("panel", &canvas->GetNode(), 500, 500, 400, 400);
    Button* buy = ui.MakeButton("buy", panel, 100, 100, 50, 50, nullptr);
    Node* hidden = ui.MakeRect("hidden", panel, 10, 10, 10, 10);
    hidden->AddComponent<Image>()->spriteId = "coin";
    hidden->SetActive(false);

    std::vector<std::string> names;
    std::vector<bool> visible;
    const UiNodeView* buyView = nullptr;
    std::vector<UiNodeView> views;
    eng.Ui().ForEachUiNode([&](const UiNodeView& v) {
        names.push_back(v.node->Name());
        visible.push_back(v.visible);
        views.push_back(v);
    });
    EXPECT_EQ(names, (std::vector<std::string>{"canvas", "panel", "buy", "hidden", "top", "topLabel"}));
    EXPECT_EQ(visible, (std::vector<bool>{true, true, true, false, true, true}));
    // The pointer is taken only once the walk is over: views grows during it, and a reallocation
    // would leave an earlier pointer dangling.
    for (const auto& v : views) {
        if (v.node == &buy->GetNode()) buyView = &v;
    }
    ASSERT_NE(buyView, nullptr);
    EXPECT_EQ(buyView->button, buy);
    EXPECT_EQ(buyView->image, buy->GetComponent<Image>());
    EXPECT_EQ(buyView->text, nullptr);
    EXPECT_EQ(buyView->group, canvas);
    EXPECT_EQ(buyView->depth, 2);

    std::vector<std::string> drawn;
    for (const UiDrawItem& item : eng.Ui().DrawList()) drawn.push_back(item.graphic->GetNode().Name());
    EXPECT_EQ(drawn, (std::vector<std::string>{"buy", "topLabel"})) << "hidden nodes do not draw";
}

// The kept list of UI nodes follows every change that moves a node in the
// walk: a node added or destroyed, a sibling moved, a group's sorting order,
// a nested canvas taking or leaving its own sorting.
TEST_F(UiTest, KeptUiNodesFollowWhatOrdersTheWalk) {
    Canvas* top = ui.MakeCanvas("top", 5);
    ui.MakeRect("topLabel", &top->GetNode(), 500, 500, 100, 100);
    Node* panel = ui.MakeRect("panel", &canvas->GetNode(), 500, 500, 400, 400);
    Node* first = ui.MakeRect("first", panel, 10, 10, 10, 10);
    ui.MakeRect("second", panel, 10, 10, 10, 10);
    Node* nested = ui.MakeRect("nested", &canvas->GetNode(), 10, 10, 10, 10);
    Canvas* nestedCanvas = nested->AddComponent<Canvas>();
    nestedCanvas->sortingOrder = 9;
    ui.MakeRect("inNested", nested, 10, 10, 10, 10);
    const auto walked = [&] {
        std::vector<std::string> names;
        eng.Ui().ForEachUiNode([&](const UiNodeView& v) { names.push_back(v.node->Name()); });
        return names;
    };
    const auto kept = [&] {
        std::vector<std::string> names;
        for (const Node* n : eng.Ui().UiNodes()) names.push_back(n->Name());
        return names;
    };
    struct Step {
        const char* what;
        std::function<void()> change;
        bool moves;  // whether the revision must move
    };
    Node* extra = nullptr;
    // The steps build on one another: the same-place step relies on "second" having moved ahead of
    // "first", and the destroy step on the node that the step before stored in extra, which is why
    // the lambdas capture by reference.
    const Step steps[] = {
        {"as built", [] {}, true},
        {"nothing changed", [] {}, false},
        {"a sibling moved first", [&] { panel->Children().back()->SetSiblingIndex(0); }, true},
        {"the same place again", [&] { first->SetSiblingIndex(1); }, false},
        {"a group sorted below the other", [&] { top->sortingOrder = -1; }, true},
        {"a nested canvas sorting on its own", [&] { nestedCanvas->overrideSorting = true; }, true},
        {"a node added", [&] { extra = ui.MakeRect("extra", panel, 1, 1, 1, 1); }, true},
        {"a node destroyed", [&] { eng.Destroy(extra); }, true},
    };
    // Zero stands for nothing read yet, so the first step demands that a built tree has some other
    // revision.
    std::uint64_t revision = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        // The revision is read before either list is fetched, so it has to notice the change by
        // itself. Turning overrideSorting on must move it even though "nested" already came last
        // and the names keep their order.
        const std::uint64_t now = eng.Ui().UiNodesRevision();
        EXPECT_EQ(now != revision, step.moves);
        revision = now;
        std::vector<std::string> want = walked();
        EXPECT_EQ(kept(), want);
    }
    // Two lists that agree could still both be wrong, so the final order is spelt out: top at -1,
    // canvas at 0, nested at 9.
    EXPECT_EQ(kept(), (std::vector<std::string>{"top", "topLabel", "canvas", "panel", "second", "first", "nested",
                                                "inNested"}));
}

TEST_F(UiTest, FillAmountStaysWithinZeroToOne) {
    Image* bar = ui.MakeImage("bar", &canvas->GetNode(), 0, 0, 10, 10);
    bar->type = ImageType::Filled;
    const std::pair<float, float> cases[] = {{0.25f, 0.25f}, {-1.0f, 0.0f}, {3.0f, 1.0f}, {1.0f, 1.0f}};
    for (const auto& [in, want] : cases) {
        bar->SetFillAmount(in);
        EXPECT_FLOAT_EQ(bar->FillAmount(), want) << in;
    }
    // Clearing first means the message found below came from the NaN call. The fill of 1 that must
    // survive is left over from the last case above.
    Log::Clear();
    bar->SetFillAmount(std::nanf(""));
    EXPECT_FLOAT_EQ(bar->FillAmount(), 1.0f) << "a NaN keeps the last fill";
    EXPECT_TRUE(Log::Contains("not a number"));
}

TEST_F(UiTest, PulseGrowsAndShrinksOncePerPeriodAndRestoresTheScale) {
    Node* button = ui.MakeRect("buy", &canvas->GetNode(), 500, 500, 100, 100);
    button->SetLocalScale({2, 2, 2});
    auto* pulse = button->AddComponent<PulseAnimation>();
    pulse->amplitude = 0.5f;
    pulse->period = 0.5f;  // 30 frames at 60 fps
    EXPECT_TRUE(pulse->IsPlaying()) << "plays on enable";
    // Half of the 30 frames reaches the full amplitude: 2 x (1 + 0.5) = 3, so the pulse multiplies
    // the node's own scale rather than replacing it.
    eng.StepFrames(15);
    EXPECT_NEAR(button->LocalScale().x, 3.0f, 1e-3f) << "peak at half a period";
    eng.StepFrames(15);
    EXPECT_NEAR(button->LocalScale().x, 2.0f, 1e-3f) << "back to rest after a period";

    eng.StepFrames(7);
    Time::SetTimeScale(0.0f);
    const float held = button->LocalScale().x;
    eng.StepFrames(5);
    EXPECT_FLOAT_EQ(button->LocalScale().x, held) << "the game clock holds it";
    // The time scale is global; left at zero it would also hold the pulse that Play starts below.
    Time::SetTimeScale(1.0f);

    pulse->Stop();
    EXPECT_EQ(button->LocalScale(), Vector3(2, 2, 2));
    pulse->Play();
    // Ten frames is not a whole period of 30, so the scale can't be back at rest by chance.
    eng.StepFrames(10);
    EXPECT_NE(button->LocalScale(), Vector3(2, 2, 2));
    eng.Destroy(pulse);
    eng.Step();
    EXPECT_EQ(button->LocalScale(), Vector3(2, 2, 2)) << "removing the pulse restores the scale";
    EXPECT_EQ(button->GetComponent<PulseAnimation>(), nullptr);
}
