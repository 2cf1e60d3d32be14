// The runner in-process against a small scene: taps, calls, describes and
// the boot rule, without the game.
#include <gtest/gtest.h>

#include "app/AppOptions.h"
#include "app/ScenarioRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/OperationTable.h"
#include "engine/core/ScenarioHooks.h"
#include "engine/input/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

using namespace engine;

namespace {
// A manager the way the game writes them: a single instance with named
// operations, registered by class name so scripts are checked up front.
struct Counter;
// Declared ahead of Counter because Counter::Operations calls it, while its body takes pointers to
// Counter's members and so needs the finished type.
const OperationTable& CounterOperations();
// Registered during static initialization, before a test parses a script, so a call to Counter can
// be checked while no Counter exists. It hands over the function rather than a table, so the table
// can be built on first use.
const OperationTable::Registration kCounterOperations("Counter", &CounterOperations);

// Stands in for a game manager: scripts change it through Add and Reset or the Play button, and
// read it back through Describe.
struct Counter : Component {
    int clicks = 0;
    // Stays -1 until Awake runs, which tells a missing boot apart from a preference that was not
    // set, read as 0.
    int bootPrefs = -1;
    const char* ClassName() const override { return "Counter"; }
    const OperationTable* Operations() const override { return &CounterOperations(); }
    bool Describe(nlohmann::ordered_json& out) const override {
        out["clicks"] = clicks;
        out["bootPrefs"] = bootPrefs;
        return true;
    }
    // Takes the preference once, at wake-up, so bootPrefs shows what was stored when the scene
    // came up and not what a later command writes.
    void Awake() override { bootPrefs = PlayerPrefs::GetInt("Seen", 0); }
    // Returns the new total, which the runner records as /lastCall: after Add 5 on a fresh counter
    // it is 5. Reset returns nothing, and that reads as null.
    int Add(int n) { return clicks += n; }
    void Reset() { clicks = 0; }
};

const OperationTable& CounterOperations() {
    // A function-local static is built once, so the registration and each instance's Operations
    // give the same table.
    static const OperationTable table =
        OperationTable::For<Counter>().Add("Add", &Counter::Add).Add("Reset", &Counter::Reset);
    return table;
}

// A unit-like object that notes presses on its collider.
struct Pressable : Component {
    int downs = 0;
    int ups = 0;
    const char* ClassName() const override { return "Pressable"; }
    bool Describe(nlohmann::ordered_json& out) const override {
        out["downs"] = downs;
        out["ups"] = ups;
        return true;
    }
    // Presses and releases are counted separately, so a test can tell a release that went missing
    // from a press that never arrived.
    void OnPointerDown() override { ++downs; }
    void OnPointerUp() override { ++ups; }
};

struct ScenarioRunnerTest : ::testing::Test {
    // Called while eng is still being initialized, so it must not touch the fixture's other
    // members.
    EngineOptions Options() {
        EngineOptions o;
        // Preferences written by a script, such as Seen, must not carry over to another test or
        // run.
        o.persistentPreferences = false;
        return o;
    }
    // Must stay declared before runner, which is built from it; members are destroyed in reverse
    // order, so the engine also outlives the runner.
    Engine eng{Options()};
    app::ScenarioRunner runner{eng};

    void SetUp() override {
        // SetUp only registers how to build the scene. The nodes appear once a script steps the
        // first frame, which leaves room for prefs commands ahead of Counter's Awake.
        eng.Scenes().Register({0, "Menu", [](Engine& e) {
                                   Node* camera = e.CreateNode("Main Camera");
                                   camera->SetTag("MainCamera");
                                   // Ten units up and ten back with a 45 degree pitch aims the
                                   // view at the origin, near which the world points used below
                                   // lie.
                                   camera->SetPosition({0, 10, -10});
                                   camera->SetEulerAngles({45, 0, 0});
                                   camera->AddComponent<Camera>();
                                   Node* crate = e.CreateNode("Crate");
                                   // The x and z here are the numbers the press test uses as
                                   // world:2,3; moving the crate means changing that script too.
                                   crate->SetPosition({2, 0.5f, 3});
                                   crate->AddComponent<BoxCollider>();
                                   crate->AddComponent<Pressable>();
                                   Node* manager = e.CreateNode("Counter");
                                   auto* counter = manager->AddComponent<Counter>();
                                   Node* canvas = e.CreateNode("Canvas");
                                   canvas->AddComponent<Canvas>();
                                   auto addButton = [&](const char* name, float x, bool interactable) {
                                       Node* b = e.CreateNode(name, canvas);
                                       b->AddComponent<UiRect>()->SetCentered({x, 0}, {200, 100});
                                       b->AddComponent<Image>();
                                       auto* button = b->AddComponent<Button>();
                                       button->interactable = interactable;
                                       // The listener keeps a Ref and tests it before use, so a
                                       // click when the counter is gone does nothing instead of
                                       // following a dangling pointer.
                                       Ref<Counter> c(counter);
                                       button->AddListener([c] {
                                           if (c) c->clicks += 1;
                                       });
                                   };
                                   // Centred at -300 and 300 and 200 wide, the buttons span -400
                                   // to -200 and 200 to 400, so a tap on one cannot land on the
                                   // other.
                                   addButton("Play", -300, true);
                                   addButton("Locked", 300, false);
                                   Node* label = e.CreateNode("Label", canvas);
                                   label->AddComponent<UiRect>();
                                   label->AddComponent<Text>()->text = "LEVEL 1";
                               }, 0.1f});
    }
    // A script error found up front becomes the outcome the binary would report.
    app::RunOutcome Run(const std::string& text) {
        try {
            // The file name given here is what the expected messages begin with, and line numbers
            // start again at 1 for each Run.
            return runner.Run(app::ParseScript(text, "t.scn"));
        } catch (const app::ScriptError& e) {
            app::RunOutcome outcome;
            outcome.status = app::kExitBadInput;
            outcome.message = e.what();
            return outcome;
        }
    }
};
}  // namespace

TEST_F(ScenarioRunnerTest, PrefsBeforeTheFirstFrameActOnAFreshInstall) {
    // The preference is written before frames 1 builds the scene, so Awake finds 7. With the two
    // commands swapped, bootPrefs would be 0.
    const auto r = Run("prefs.int Seen 7\nframes 1\nexpect /objects/Counter/bootPrefs == 7\n");
    EXPECT_EQ(r.status, app::kExitOk) << r.message;
}

TEST_F(ScenarioRunnerTest, TapClicksOnlyActiveInteractableButtons) {
    auto r = Run("frames 1\ntap Play\ntap Play\nexpect /objects/Counter/clicks == 2\n");
    EXPECT_EQ(r.status, app::kExitOk) << r.message;
    // Runs on the same engine as the script before it, so the scene is already up and no frames
    // command is needed. Locked exists and is visible, yet is refused just like a name that is
    // nowhere.
    r = Run("tap Locked\n");
    EXPECT_EQ(r.status, app::kExitBadInput);
    EXPECT_NE(r.message.find("t.scn:1: tap: no active, interactable button named 'Locked'"), std::string::npos)
        << r.message;
    r = Run("tap Nowhere\n");
    EXPECT_EQ(r.status, app::kExitBadInput);
}

TEST_F(ScenarioRunnerTest, UiSectionShowsTextsAndButtons) {
    // Entries under /ui go by node name, those under /objects by class name. The two Button
    // components are therefore looked for as /objects/Button, and must not be repeated there.
    const auto r = Run(
        "frames 1\n"
        "expect /ui/Label/text == \"LEVEL 1\"\n"
        "expect /ui/Play/interactable == true\n"
        "expect /ui/Locked/interactable == false\n"
        "expect /ui/Play/active == true\n"
        "expect /objects/Button absent\n"
        "expect /objects/Counter present\n");
    EXPECT_EQ(r.status, app::kExitOk) << r.message;
}

TEST_F(ScenarioRunnerTest, CallRunsNamedOperationsAndRecordsTheResult) {
    // The null after Reset also proves that a call without a result overwrites the 5 left by Add.
    auto r = Run("frames 1\ncall Counter Add 5\nexpect /lastCall == 5\ncall Counter Reset\nexpect /lastCall == null\n");
    EXPECT_EQ(r.status, app::kExitOk) << r.message;
    r = Run("call Counter Jump\n");
    EXPECT_EQ(r.status, app::kExitBadInput);
    EXPECT_NE(r.message.find("Counter has no operation 'Jump'"), std::string::npos) << r.message;
    // The quotes make the argument a string, which is refused for an int parameter and not
    // converted.
    r = Run("call Counter Add \"five\"\n");
    EXPECT_EQ(r.status, app::kExitBadInput);
    EXPECT_NE(r.message.find("must be a whole number"), std::string::npos) << r.message;
}

TEST_F(ScenarioRunnerTest, PointsNeedAKnownKindAndACamera) {
    // A screen point and a world point each take two numbers, which is why screen:1 further down
    // is bad input even though its kind is known.
    auto r = Run("frames 1\npress screen:10,20\nrelease\npress world:1,2\nrelease\n");
    EXPECT_EQ(r.status, app::kExitOk) << r.message;
    r = Run("press mars:1\n");
    EXPECT_EQ(r.status, app::kExitBadInput);
    EXPECT_NE(r.message.find("unknown POINT kind 'mars'"), std::string::npos);
    r = Run("press screen:1\n");
    EXPECT_EQ(r.status, app::kExitBadInput);
}

TEST_F(ScenarioRunnerTest, PauseAndResumeAndQuit) {
    // Commands after quit are not run, so the frame count stays at 1 instead of reaching 101. It
    // also shows that pause and resume step no frame themselves.
    const auto r = Run("frames 1\npause\nresume\nquit\nframes 100\n");
    EXPECT_EQ(r.status, app::kExitOk);
    EXPECT_TRUE(r.quit);
    EXPECT_EQ(eng.TimeNow().frameCount, 1);
}

TEST_F(ScenarioRunnerTest, WorldPressesReachTheColliderUnderThePointerAndUiPressesDoToo) {
    // The first press hits the crate and the pointer then leaves it, yet the release still counts.
    // The second press is four units to the side of the crate's centre, so downs stays at 1.
    const auto r = Run(
        "frames 1\n"
        "press world:2,3\n"
        "move world:-4,-4\n"
        "release\n"  // released away from it: the pressed object still hears it
        "expect /objects/Pressable/downs == 1\n"
        "expect /objects/Pressable/ups == 1\n"
        "press world:6,3\n"
        "release\n"
        "expect /objects/Pressable/downs == 1\n");
    EXPECT_EQ(r.status, app::kExitOk) << r.message;
}

TEST_F(ScenarioRunnerTest, AnyOtherErrorEndsTheRunWithStatusOneAtItsLine) {
    // Adding the name makes broken a known kind, so the script gets past the unknown-kind check
    // and fails inside the resolver. The exception is deliberately not a ScriptError, which would
    // read as bad input.
    engine::ScenarioHooks::AddPointName("broken", [](const std::string&) -> std::optional<Vector3> {
        throw std::logic_error("the resolver broke");
    });
    const auto r = Run("frames 1\npress broken:1\nframes 5\n");
    EXPECT_EQ(r.status, app::kExitRunFailed);
    EXPECT_NE(r.message.find("t.scn:2: the run failed: the resolver broke"), std::string::npos) << r.message;
    // One frame ran before the bad line; had the run gone on to frames 5, the count would be 6.
    EXPECT_EQ(eng.TimeNow().frameCount, 1) << "the run stopped at the failing line";
}
