/*
 * Drives the engine's pointer with injected presses, moves and releases and checks who answers
 * them. Injecting only queues an event; the next engine step works through the queue, so the
 * fixture's helpers pair each injection with one step. A press goes two ways at once: to the
 * topmost graphic under it, whose button clicks if the release also lands there, and through the
 * camera as a ray to a world picker, whose node gets the down and up hooks. Further tests cover
 * the per-frame input flags and the fading of button tints.
 */
#include <gtest/gtest.h>

#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/input/PointerInput.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;
using enginetest::Journal;
using enginetest::Recorder;

namespace {

// Records pointer hooks on a node.
class PointerProbe : public Component {
public:
    // The journal is shared between probes and the test, so entries of several components land in
    // one list in call order and outlive a destroyed probe.
    PointerProbe(std::shared_ptr<Journal> j, std::string l) : journal(std::move(j)), label(std::move(l)) {}
    void OnPointerDown() override { journal->push_back(label + ".down"); }
    void OnPointerUp() override { journal->push_back(label + ".up"); }
    std::shared_ptr<Journal> journal;
    std::string label;
};

// The engine is declared first because the members below are built from it and, destroyed in
// reverse order, go before it does.
struct PointerTest : ::testing::Test {
    Engine eng{uitest::Options()};
    uitest::UiScene ui{eng};
    PointerInput& pointer = eng.Pointer();
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    Canvas* canvas = ui.MakeCanvas("canvas", 0);

    void Press(float x, float y) {
        pointer.InjectPress(x, y);
        eng.Step();
    }
    void Move(float x, float y) {
        pointer.InjectMove(x, y);
        eng.Step();
    }
    // A release carries no position; it happens wherever the last press or move left the pointer.
    void Release() {
        pointer.InjectRelease();
        eng.Step();
    }
};

}  // namespace

TEST_F(PointerTest, ClickNeedsPressAndReleaseOverTheSameButton) {
    struct Step {
        char kind;  // 'p'ress, 'm'ove, 'r'elease
        float x, y;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int clicksA, clicksB;
    };
    // A at (200, 200), B at (800, 200), both 200 x 200.
    const Case cases[] = {
        {"tap on A", {{'p', 200, 200}, {'r', 0, 0}}, 1, 0},
        {"press A, slide within A", {{'p', 150, 150}, {'m', 290, 290}, {'r', 0, 0}}, 1, 0},
        {"press A, release over B", {{'p', 200, 200}, {'m', 800, 200}, {'r', 0, 0}}, 0, 0},
        {"press A, leave, come back", {{'p', 200, 200}, {'m', 500, 900}, {'m', 210, 190}, {'r', 0, 0}}, 1, 0},
        {"press outside, release over A", {{'p', 500, 900}, {'m', 200, 200}, {'r', 0, 0}}, 0, 0},
        {"press A, release on nothing", {{'p', 200, 200}, {'m', 500, 900}, {'r', 0, 0}}, 0, 0},
        {"edge pixel counts", {{'p', 100, 100}, {'r', 0, 0}}, 1, 0},
        {"second press while held is a move", {{'p', 200, 200}, {'p', 800, 200}, {'r', 0, 0}}, 0, 0},
    };
    // A reaches from 100 to 300 on both axes, so (290, 290) is still inside and (100, 100) is its
    // very corner. In the last case the second press only moves the held pointer over B: the
    // release misses A, and B was never pressed, so neither clicks.
    for (const Case& c : cases) {
        int a = 0, b = 0;
        Button* buttonA = ui.MakeButton("A", &canvas->GetNode(), 200, 200, 200, 200, &a);
        Button* buttonB = ui.MakeButton("B", &canvas->GetNode(), 800, 200, 200, 200, &b);
        for (const Step& s : c.steps) {
            if (s.kind == 'p') Press(s.x, s.y);
            if (s.kind == 'm') Move(s.x, s.y);
            if (s.kind == 'r') Release();
        }
        EXPECT_EQ(a, c.clicksA) << c.name;
        EXPECT_EQ(b, c.clicksB) << c.name;
        // Both buttons go before the next case puts a new pair on the same spots; otherwise old
        // ones could share the hits.
        eng.Destroy(&buttonA->GetNode());
        eng.Destroy(&buttonB->GetNode());
        eng.Step();
    }
}

TEST_F(PointerTest, UnusableButtonsGetNoClick) {
    struct Case {
        const char* name;
        // The first three cases spoil the button before the press, the last three while it is
        // held, so being usable is required at both ends of a click.
        std::function<void(Button*)> beforePress;
        std::function<void(Button*)> beforeRelease;
    };
    const auto nothing = [](Button*) {};
    const Case cases[] = {
        {"not interactable", [](Button* b) { b->interactable = false; }, nothing},
        {"hidden node", [](Button* b) { b->GetNode().SetActive(false); }, nothing},
        {"disabled button component", [](Button* b) { b->SetEnabled(false); }, nothing},
        {"made not interactable while held", nothing, [](Button* b) { b->interactable = false; }},
        {"hidden while held", nothing, [](Button* b) { b->GetNode().SetActive(false); }},
        {"canvas disabled while held", nothing, [this](Button*) { canvas->SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        int clicks = 0;
        Button* b = ui.MakeButton("b", &canvas->GetNode(), 500, 500, 300, 300, &clicks);
        c.beforePress(b);
        Press(500, 500);
        c.beforeRelease(b);
        Release();
        EXPECT_EQ(clicks, 0) << c.name;
        // The release must also let go of the held button, even when no click follows.
        EXPECT_EQ(pointer.PressedButton(), nullptr) << c.name;
        canvas->SetEnabled(true);
        eng.Destroy(&b->GetNode());
        eng.Step();
    }
}

TEST_F(PointerTest, ClickListenersRunInOrderAndCanBeRemoved) {
    std::vector<int> calls;
    Button* b = ui.MakeButton("b", &canvas->GetNode(), 500, 500, 300, 300, nullptr);
    b->AddListener([&] { calls.push_back(1); });
    // The returned number is what removes this listener later; the others stay in their order.
    const int second = b->AddListener([&] { calls.push_back(2); });
    b->AddListener([&] { calls.push_back(3); });
    // A tap queues a press and a release together, so one step makes a whole click.
    pointer.InjectTap(500, 500);
    eng.Step();
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
    b->RemoveListener(second);
    pointer.InjectTap(500, 500);
    eng.Step();
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3, 1, 3}));
    b->RemoveAllListeners();
    pointer.InjectTap(500, 500);
    eng.Step();
    EXPECT_EQ(calls.size(), 5u);
}

TEST(PointerSortTest, TheTopmostGraphicTakesThePress) {
    // The same spot covered by several elements; the expected one wins.
    struct Case {
        const char* name;
        // The counters fix the roles: a belongs to the element that must lose and b to the one
        // that must win. The returned string is only a marker, not a node name; "over" asks for
        // exactly one click on b, anything else for no click at all.
        std::function<const char*(uitest::UiScene&, Node*, int*, int*)> build;  // returns expected winner
    };
    const Case cases[] = {
        {"later sibling is on top",
         [](uitest::UiScene& s, Node* root, int* a, int* b) {
             s.MakeButton("under", root, 500, 500, 400, 400, a);
             s.MakeButton("over", root, 500, 500, 100, 100, b);
             return "over";
         }},
        {"a child is above its parent",
         [](uitest::UiScene& s, Node* root, int* a, int* b) {
             Button* parent = s.MakeButton("parent", root, 500, 500, 400, 400, a);
             // Counted from the parent's corner at (300, 300), the child's centre (200, 200) falls
             // on (500, 500), right under the tap.
             Node* child = s.MakeRect("child", &parent->GetNode(), 200, 200, 100, 100);
             child->AddComponent<Image>();
             child->AddComponent<Button>()->AddListener([b] { ++*b; });
             return "over";
         }},
        {"higher sorting order wins over later creation",
         [](uitest::UiScene& s, Node*, int* a, int* b) {
             // The winner is created first, so creation order alone would pick the other one.
             Canvas* high = s.MakeCanvas("high", 5);
             Canvas* low = s.MakeCanvas("low", 1);
             s.MakeButton("high", &high->GetNode(), 500, 500, 400, 400, b);
             s.MakeButton("low", &low->GetNode(), 500, 500, 400, 400, a);
             return "over";
         }},
        {"equal sorting order: the later canvas",
         [](uitest::UiScene& s, Node*, int* a, int* b) {
             Canvas* first = s.MakeCanvas("first", 3);
             Canvas* second = s.MakeCanvas("second", 3);
             // The buttons are made in the opposite order to their canvases, so only the canvas
             // order can put this one on top.
             s.MakeButton("second", &second->GetNode(), 500, 500, 400, 400, b);
             s.MakeButton("first", &first->GetNode(), 500, 500, 400, 400, a);
             return "over";
         }},
        {"override-sorting nested canvas rises above an overlay",
         [](uitest::UiScene& s, Node* root, int* a, int* b) {
             Button* raised = s.MakeButton("raised", root, 500, 500, 200, 200, b);
             Canvas* own = raised->GetNode().AddComponent<Canvas>();
             // Order 10 counts against the root canvas's 0 only with this flag set, and then beats
             // the overlay although that is a later sibling.
             own->overrideSorting = true;
             own->sortingOrder = 10;
             s.MakeButton("overlay", root, 500, 1000, 1000, 2000, a);  // later sibling, full screen
             return "over";
         }},
        {"nested canvas without override keeps its place",
         [](uitest::UiScene& s, Node* root, int* a, int* b) {
             Button* inner = s.MakeButton("inner", root, 500, 500, 200, 200, a);
             // Without the override the 10 has no effect, so the counters swap sides: the overlay,
             // as the later sibling, must win.
             inner->GetNode().AddComponent<Canvas>()->sortingOrder = 10;
             s.MakeButton("overlay", root, 500, 1000, 1000, 2000, b);
             return "over";
         }},
        {"a label that is no raycast target lets the press through",
         [](uitest::UiScene& s, Node* root, int* a, int* b) {
             s.MakeButton("button", root, 500, 500, 400, 400, b);
             // Text takes no hits unless its raycastTarget is switched on.
             s.MakeRect("label", root, 500, 500, 400, 400)->AddComponent<Text>()->text = "BUY";
             (void)a;
             return "over";
         }},
        {"an image that is no raycast target lets the press through",
         [](uitest::UiScene& s, Node* root, int* a, int* b) {
             s.MakeButton("button", root, 500, 500, 400, 400, b);
             Button* cover = s.MakeButton("cover", root, 500, 500, 400, 400, a);
             // The cover still has a button on top of the other, but a button is hit through its
             // graphic.
             cover->GetComponent<Image>()->raycastTarget = false;
             return "over";
         }},
        {"a plain image above a button blocks it",
         [](uitest::UiScene& s, Node* root, int* a, int* b) {
             s.MakeButton("button", root, 500, 500, 400, 400, a);
             // The image has no button of its own, yet it takes the press and keeps it from the
             // one beneath.
             s.MakeImage("blocker", root, 500, 500, 400, 400);
             (void)b;
             return "none";
         }},
        {"world-space canvases take no hits",
         [](uitest::UiScene& s, Node* root, int* a, int* b) {
             s.MakeButton("screen", root, 500, 500, 400, 400, b);
             // Order 100 and a size of 5000 would make this canvas win if world-space canvases
             // were looked at.
             Canvas* world = s.MakeCanvas("world", 100);
             world->renderMode = CanvasRenderMode::WorldSpace;
             world->GetNode().AddComponent<UiRect>()->sizeDelta = {5000, 5000};
             s.MakeButton("worldButton", &world->GetNode(), 0, 0, 5000, 5000, a);
             return "over";
         }},
    };
    for (const Case& c : cases) {
        // Each case gets an engine of its own, because canvases from an earlier one would still
        // cover the spot.
        Engine local{uitest::Options()};
        uitest::UiScene scene{local};
        Canvas* root = scene.MakeCanvas("root", 0);
        int a = 0, b = 0;
        const std::string expected = c.build(scene, &root->GetNode(), &a, &b);
        local.Pointer().InjectTap(500, 500);
        local.Step();
        if (expected == "over") {
            EXPECT_EQ(b, 1) << c.name;
            EXPECT_EQ(a, 0) << c.name;
        } else {
            EXPECT_EQ(a + b, 0) << c.name;
        }
    }
}

TEST_F(PointerTest, PointerOverUiFollowsThePointerAndVisibility) {
    EXPECT_FALSE(Input::IsPointerOverUi()) << "no pointer yet";
    Image* image = ui.MakeImage("panel", &canvas->GetNode(), 500, 500, 200, 200);
    // The label covers y 1400 to 1600 and the panel 400 to 600, so a point is never over both.
    Text* label = ui.MakeRect("label", &canvas->GetNode(), 500, 1500, 200, 200)->AddComponent<Text>();
    struct Case {
        const char* name;
        std::function<void()> setUp;
        float x, y;
        bool over;
    };
    const Case cases[] = {
        {"over an image", [] {}, 550, 450, true},
        {"over nothing", [] {}, 900, 1000, false},
        {"over a label only", [] {}, 500, 1500, false},
        {"over a label that is a target", [&] { label->raycastTarget = true; }, 500, 1500, true},
        {"image disabled", [&] { image->SetEnabled(false); }, 500, 500, false},
        {"image node hidden", [&] { image->GetNode().SetActive(false); }, 500, 500, false},
        {"canvas disabled", [&] { canvas->SetEnabled(false); }, 500, 500, false},
        {"canvas node hidden", [&] { canvas->GetNode().SetActive(false); }, 500, 500, false},
        {"image not a target", [&] { image->raycastTarget = false; }, 500, 500, false},
    };
    for (const Case& c : cases) {
        c.setUp();
        Move(c.x, c.y);
        EXPECT_EQ(Input::IsPointerOverUi(), c.over) << c.name;
        EXPECT_EQ(pointer.IsPointerOverUi(), c.over) << c.name;
        // Everything any case may have changed goes back to its starting value, so each case
        // begins from the same scene.
        image->SetEnabled(true);
        image->GetNode().SetActive(true);
        image->raycastTarget = true;
        label->raycastTarget = false;
        canvas->SetEnabled(true);
        canvas->GetNode().SetActive(true);
    }
}

TEST_F(PointerTest, PressOnAColliderReachesItsNodesActiveComponents) {
    Node* cameraNode = eng.CreateNode("camera");
    cameraNode->AddComponent<Camera>();
    Node* unit = eng.CreateNode("unit");
    unit->AddComponent<PointerProbe>(journal, "a");
    auto* disabled = unit->AddComponent<PointerProbe>(journal, "off");
    // A disabled component is skipped though its node was hit, so "off" must not show in the
    // journal.
    disabled->SetEnabled(false);
    unit->AddComponent<PointerProbe>(journal, "b");
    Node* elsewhere = eng.CreateNode("elsewhere");
    elsewhere->AddComponent<PointerProbe>(journal, "other");

    Vector3 seenOrigin, seenDir;
    int picks = 0;
    pointer.SetWorldPicker([&](const Vector3& o, const Vector3& d) -> Node* {
        ++picks;
        seenOrigin = o;
        seenDir = d;
        return unit;
    });
    Press(500, 1000);
    EXPECT_EQ(*journal, (Journal{"a.down", "b.down"}));
    EXPECT_NEAR(seenDir.z, 1.0f, 1e-5f) << "the ray goes through the screen centre along forward";
    EXPECT_NEAR(seenOrigin.z, 0.3f, 1e-5f) << "from the near plane";

    // If the release picked again, it would now find the other node and log "other.up".
    pointer.SetWorldPicker([&](const Vector3&, const Vector3&) -> Node* { return elsewhere; });
    Move(100, 100);
    Release();
    EXPECT_EQ(*journal, (Journal{"a.down", "b.down", "a.up", "b.up"})) << "release goes to the pressed node";
    EXPECT_EQ(picks, 1) << "moves and releases do not pick";
}

TEST_F(PointerTest, WorldAndUiAreRoutedIndependently) {
    eng.CreateNode("camera")->AddComponent<Camera>();
    Node* unit = eng.CreateNode("unit");
    unit->AddComponent<PointerProbe>(journal, "unit");
    pointer.SetWorldPicker([&](const Vector3&, const Vector3&) -> Node* { return unit; });
    int clicks = 0;
    ui.MakeButton("b", &canvas->GetNode(), 500, 500, 200, 200, &clicks);
    pointer.InjectTap(500, 500);
    eng.Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(*journal, (Journal{"unit.down", "unit.up"})) << "a press over the UI still reaches the world";
}

TEST_F(PointerTest, NoCameraOrNoPickerMeansNoWorldPress) {
    Node* unit = eng.CreateNode("unit");
    unit->AddComponent<PointerProbe>(journal, "unit");
    int picks = 0;
    pointer.InjectTap(10, 10);  // default picker: nothing
    eng.Step();
    // With a picker but no camera there is no ray to hand over, so the picker must not even be
    // called.
    pointer.SetWorldPicker([&](const Vector3&, const Vector3&) -> Node* {
        ++picks;
        return unit;
    });
    pointer.InjectTap(10, 10);  // no camera
    eng.Step();
    EXPECT_EQ(picks, 0);
    EXPECT_TRUE(journal->empty());
}

TEST_F(PointerTest, PressedNodeDestroyedBeforeReleaseGetsNothing) {
    eng.CreateNode("camera")->AddComponent<Camera>();
    Node* unit = eng.CreateNode("unit");
    unit->AddComponent<PointerProbe>(journal, "unit");
    // This still answers with the node after its destruction, so the release must not ask it
    // again.
    pointer.SetWorldPicker([&](const Vector3&, const Vector3&) -> Node* { return unit; });
    Press(1, 1);
    eng.Destroy(unit);
    Release();
    EXPECT_EQ(*journal, (Journal{"unit.down"}));
}

TEST_F(PointerTest, FrameFlagsFollowTheQueuedEvents) {
    struct Frame {
        std::function<void()> inject;
        bool held, down, up;
        Vector3 position;
    };
    // The rows are consecutive frames of one pointer, and state carries over between them. Two
    // moves in one frame leave the position of the later one, (50, 60). A tap sets both down and
    // up, while held, read after the step, is already false.
    const Frame frames[] = {
        {[&] { pointer.InjectPress(10, 20); }, true, true, false, {10, 20, 0}},
        {[] {}, true, false, false, {10, 20, 0}},
        {[&] { pointer.InjectMove(30, 40); pointer.InjectMove(50, 60); }, true, false, false, {50, 60, 0}},
        {[&] { pointer.InjectRelease(); }, false, false, true, {50, 60, 0}},
        {[] {}, false, false, false, {50, 60, 0}},
        {[&] { pointer.InjectTap(70, 80); }, false, true, true, {70, 80, 0}},
        {[&] { pointer.InjectRelease(); }, false, false, false, {70, 80, 0}},  // not held: ignored
    };
    int i = 0;
    for (const Frame& f : frames) {
        f.inject();
        eng.Step();
        EXPECT_EQ(Input::GetMouseButton(0), f.held) << "frame " << i;
        EXPECT_EQ(Input::GetMouseButtonDown(0), f.down) << "frame " << i;
        EXPECT_EQ(Input::GetMouseButtonUp(0), f.up) << "frame " << i;
        EXPECT_EQ(Input::TouchCount(), f.held ? 1 : 0) << "frame " << i;
        EXPECT_EQ(Input::MousePosition(), f.position) << "frame " << i;
        EXPECT_FALSE(Input::GetMouseButton(1));
        ++i;
    }
}

TEST_F(PointerTest, EventsInjectedByAHandlerWaitForTheNextFrame) {
    int clicks = 0;
    Button* b = ui.MakeButton("b", &canvas->GetNode(), 500, 500, 200, 200, &clicks);
    b->AddListener([&] {
        // The counter is already raised when this runs, and the check for 1 stops the chain after
        // a single extra tap.
        if (clicks == 1) pointer.InjectTap(500, 500);
    });
    pointer.InjectTap(500, 500);
    eng.Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(pointer.PendingEvents(), 2u);
    eng.Step();
    EXPECT_EQ(clicks, 2);
}

TEST_F(PointerTest, NonFiniteInjectionIsRefused) {
    // Clearing first makes sure the message found below comes from this injection.
    Log::Clear();
    // One bad coordinate is enough: the event is refused when injected and never reaches the
    // queue.
    pointer.InjectPress(std::nanf(""), 3);
    EXPECT_EQ(pointer.PendingEvents(), 0u);
    EXPECT_TRUE(Log::Contains("non-finite"));
}

TEST_F(PointerTest, ButtonTintFollowsItsState) {
    Button* b = ui.MakeButton("b", &canvas->GetNode(), 500, 500, 200, 200, nullptr);
    b->colors.pressedColor = Color(0.5f, 0.5f, 0.5f, 1);
    b->colors.selectedColor = Color(0.9f, 0.9f, 0.9f, 1);
    b->colors.disabledColor = Color(0.2f, 0.2f, 0.2f, 0.5f);
    b->colors.fadeDuration = 0.1f;  // six frames at 60 fps
    Image* image = b->GetComponent<Image>();
    // What is shown is the image's own colour times the tint: red 1 * 0.5 = 0.5 when pressed, and
    // alpha 1 * 0.5 = 0.5 when disabled.
    image->color = Color(1, 0, 0, 1);
    eng.Step();
    EXPECT_EQ(b->CurrentState(), ButtonState::Normal);
    EXPECT_EQ(image->DisplayedColor(), Color(1, 0, 0, 1));

    Press(500, 500);
    EXPECT_EQ(b->CurrentState(), ButtonState::Pressed);
    EXPECT_GT(image->Tint().r, 0.5f) << "fading, not snapped";
    // With the press frame this makes seven, one more than the fade needs.
    eng.StepFrames(6);
    EXPECT_NEAR(image->DisplayedColor().r, 0.5f, 1e-4f);
    Move(900, 1900);
    EXPECT_EQ(b->CurrentState(), ButtonState::Selected) << "held but off the button";
    Release();
    EXPECT_EQ(b->CurrentState(), ButtonState::Selected);
    Press(900, 1900);
    Release();
    EXPECT_EQ(b->CurrentState(), ButtonState::Normal) << "a press elsewhere deselects";
    b->interactable = false;
    eng.StepFrames(7);
    EXPECT_EQ(b->CurrentState(), ButtonState::Disabled);
    EXPECT_NEAR(image->DisplayedColor().a, 0.5f, 1e-4f);
    b->SetEnabled(false);
    // No step runs in between, so disabling has to reset the tint itself.
    EXPECT_EQ(image->Tint(), Color::White()) << "a disabled button leaves its graphic untinted";
}

TEST_F(PointerTest, ButtonTargetsTheImageAddedAfterIt) {
    Node* n = ui.MakeRect("late", &canvas->GetNode(), 500, 500, 100, 100);
    auto* b = n->AddComponent<Button>();
    // The button has no image yet; it must find one added later and tint it for the disabled
    // state.
    b->interactable = false;
    auto* image = n->AddComponent<Image>();
    eng.StepFrames(7);
    EXPECT_EQ(image->Tint(), b->colors.disabledColor);
}

TEST_F(PointerTest, ButtonAtRestStillAnswersEveryChange) {
    Button* b = ui.MakeButton("b", &canvas->GetNode(), 500, 500, 200, 200, nullptr);
    b->colors.pressedColor = Color(0.5f, 0.5f, 0.5f, 1);
    b->colors.fadeDuration = 0.1f;
    Image* image = b->GetComponent<Image>();
    // Thirty frames are half a second, well past the 0.1 second fade, so the button is at rest.
    eng.StepFrames(30);
    ASSERT_EQ(image->Tint(), Color::White());

    // A press after a long rest starts the fade that very frame, and it runs as from a fresh button.
    Press(500, 500);
    const float firstStep = image->Tint().r;
    EXPECT_LT(firstStep, 1.0f) << "the press frame already fades";
    EXPECT_GT(firstStep, 0.5f) << "fading, not snapped";
    eng.StepFrames(6);
    EXPECT_NEAR(image->Tint().r, 0.5f, 1e-4f);
    Release();
    eng.StepFrames(30);
    EXPECT_EQ(b->CurrentState(), ButtonState::Selected);

    // A tint written by someone else is put back on the next frame.
    image->SetTint(Color(0, 1, 0, 1));
    // One step must restore the exact colour, with no fade.
    eng.Step();
    EXPECT_EQ(image->Tint(), b->colors.selectedColor);

    // Another state's colour leaves the tint alone.
    const Color selected = image->Tint();
    // The button is selected, so neither of these two colours is in use.
    b->colors.normalColor = Color(0.1f, 0.1f, 0.1f, 1);
    b->colors.pressedColor = Color(0.1f, 0.1f, 0.1f, 1);
    eng.StepFrames(3);
    EXPECT_EQ(image->Tint(), selected);

    // New colours or multiplier fade in, from the tint shown.
    const float shown = image->Tint().r;
    b->colors.selectedColor = Color(0.2f, 0.4f, 0.6f, 1);
    eng.Step();
    // After one frame red lies between the tint shown before and the new 0.2, which rules out a
    // jump.
    EXPECT_LT(image->Tint().r, shown);
    EXPECT_GT(image->Tint().r, 0.2f);
    eng.StepFrames(6);
    EXPECT_NEAR(image->Tint().b, 0.6f, 1e-4f);
    // The multiplier scales the state's colour: blue 0.6 * 0.5 = 0.3.
    b->colors.colorMultiplier = 0.5f;
    eng.StepFrames(7);
    EXPECT_NEAR(image->Tint().b, 0.3f, 1e-4f);

    // So does a press landing elsewhere, and losing interactable.
    Press(900, 1900);
    Release();
    eng.StepFrames(7);
    // Normal red was set to 0.1 above, so the target is 0.1 * 0.5 = 0.05.
    EXPECT_NEAR(image->Tint().r, b->colors.normalColor.r * 0.5f, 1e-4f);
    b->interactable = false;
    eng.Step();
    // Alpha is scaled as well: it starts at 1 * 0.5 = 0.5 and must still be above 0.25 after one
    // frame.
    EXPECT_GT(image->Tint().a, 0.5f * 0.5f) << "fading to the disabled colour";
    eng.StepFrames(7);
    EXPECT_NEAR(image->Tint().a, b->colors.disabledColor.a * 0.5f, 1e-4f);
}
