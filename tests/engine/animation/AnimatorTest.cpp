/*
 * Steps an Animator through chosen frame lengths and checks its state, its time in that state and
 * the clip events it raises. The fixture puts an EventSink beside the animator on one node; events
 * arrive there by operation name and go into a shared journal, so order and count can be compared
 * as a list. Triggers wait for the next frame while Play acts at once, which is why timing tests
 * start with Play. The later tests spoil copies of one small controller and check that faults are
 * reported and refused, even when a controller changes after it was accepted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/engine/core/EngineTestSupport.h"

using namespace engine;
using namespace enginetest;

namespace {

// Stands in for a model's event receiver (the archer model's ArrowLaunch).
class EventSink : public Component {
public:
    EventSink(std::shared_ptr<Journal> journal, std::string label) : journal(std::move(journal)), label(std::move(label)) {}
    const char* ClassName() const override { return "EventSink"; }
    // Clip events name their operation as text, and this table ties the text to a method. A name
    // that is missing here, such as "Nobody" in a later test, finds no receiver.
    const OperationTable* Operations() const override {
        static const OperationTable table = OperationTable::For<EventSink>()
                                                .Add("ArrowLaunch", &EventSink::ArrowLaunch)
                                                .Add("Step", &EventSink::Step);
        return &table;
    }
    void ArrowLaunch() {
        journal->push_back(label + ".ArrowLaunch");
        launches.push_back(Time::GameTime());
        // Runs last, so the launch is already recorded when the callback switches the state or
        // hides the model.
        if (onLaunch) onLaunch();
    }
    void Step() { journal->push_back(label + ".Step"); }

    // Shared between sinks, so one list shows the order across several receivers; the label tells
    // them apart.
    std::shared_ptr<Journal> journal;
    std::string label;
    std::vector<double> launches;
    std::function<void()> onLaunch;
};

// Tests copy this controller and then change states by index: 0 is Idle, 1 Run, 2 Attack1, 3 Hold
// and 4 Die. Reordering the list would make them spoil or edit the wrong state. Hold and Die both
// play once with an event on their last instant, but just Hold has an exit.
std::shared_ptr<const AnimatorController> UnitController() {
    return std::make_shared<const AnimatorController>(AnimatorController{
        .name = "Unit",
        .states = {{.name = "Idle", .clip = {.name = "idle", .length = 1.0f, .loop = true}},
                   {.name = "Run", .clip = {.name = "run", .length = 0.6f, .loop = true}},
                   {.name = "Attack1",
                    .clip = {.name = "shoot", .length = 0.8f, .loop = true,
                             .events = {{.time = 0.5f, .operation = "ArrowLaunch"}}}},
                   {.name = "Hold",
                    .clip = {.name = "hold", .length = 0.5f, .loop = false,
                             .events = {{.time = 0.5f, .operation = "Step"}}},
                    .exitTo = "Idle"},
                   {.name = "Die", .clip = {.name = "die", .length = 1.0f, .loop = false,
                                            .events = {{.time = 1.0f, .operation = "Step"}}}}},
        .transitions = {{.trigger = "Idle", .to = "Idle"},
                        {.trigger = "Run", .to = "Run"},
                        {.trigger = "Attack1", .to = "Attack1"},
                        {.trigger = "Hold", .to = "Hold"},
                        {.trigger = "Die", .to = "Die"}},
        .defaultState = "Idle"});
}

struct AnimatorTest : ::testing::Test {
    // Members are initialised in the order they are declared, so the engine has to come first: the
    // node is created from it, and the sink and animator are then added to that node.
    Engine eng{MemoryOnly()};
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    Node* model = eng.CreateNode("model");
    EventSink* sink = model->AddComponent<EventSink>(journal, "sink");
    Animator* animator = model->AddComponent<Animator>(UnitController());

    void SetUp() override {
        eng.Step();  // past Start
        // Drops what the set-up logged, so the counts in a test cover its own lines.
        Log::Clear();
    }
    // Counts the log lines that contain the fragment; a line that holds it twice still counts
    // once.
    int LogCount(const std::string& fragment) const {
        const auto lines = Log::Lines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; }));
    }
};

TEST_F(AnimatorTest, TriggersTakeEffectOnTheNextUpdateAndRestartTheirState) {
    EXPECT_EQ(animator->CurrentState(), "Idle");
    animator->SetTrigger("Run");
    EXPECT_TRUE(animator->IsTriggerSet("Run"));
    EXPECT_EQ(animator->CurrentState(), "Idle");
    eng.Step(0.1);
    EXPECT_EQ(animator->CurrentState(), "Run");
    EXPECT_FALSE(animator->IsTriggerSet("Run"));
    // The frame that takes the trigger is also played in the new state, so its full 0.1 s is on
    // the clock rather than zero.
    EXPECT_NEAR(animator->StateTime(), 0.1f, 1e-5);

    eng.Step(0.2);
    animator->SetTrigger("Run");  // the current state again: restarts it
    eng.Step(0.1);
    // Without the restart the time would be 0.1 + 0.2 + 0.1 = 0.4 s.
    EXPECT_NEAR(animator->StateTime(), 0.1f, 1e-5);

    // Several in one frame: each is taken in order, the last one decides.
    animator->SetTrigger("Attack1");
    animator->SetTrigger("Idle");
    eng.Step(0.1);
    EXPECT_EQ(animator->CurrentState(), "Idle");

    // Reset before the animator sees it: nothing happens.
    animator->SetTrigger("Run");
    animator->ResetTrigger("Run");
    eng.Step(0.1);
    EXPECT_EQ(animator->CurrentState(), "Idle");
}

TEST_F(AnimatorTest, TriggerWithoutTransitionIsDroppedAndNeverFiresLater) {
    // Puts the clock of Idle back to zero after the set-up frame, so that the times below add up
    // from here.
    animator->Play("Idle");
    eng.Step(0.2);
    animator->SetTrigger("Victory");
    eng.Step(0.1);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    // 0.2 + 0.1 s: the unknown trigger did not restart the state either.
    EXPECT_NEAR(animator->StateTime(), 0.3f, 1e-5);
    EXPECT_FALSE(animator->IsTriggerSet("Victory"));
    EXPECT_EQ(LogCount("Victory"), 0);
    // Swapping in a controller that knows it does not revive the old trigger.
    auto withVictory = std::make_shared<AnimatorController>(*UnitController());
    withVictory->states.push_back({.name = "Victory", .clip = {.name = "cheer", .length = 1.0f, .loop = true}});
    withVictory->transitions.push_back({.trigger = "Victory", .to = "Victory"});
    animator->SetController(withVictory);
    eng.Step(0.1);
    EXPECT_EQ(animator->CurrentState(), "Idle");
}

TEST_F(AnimatorTest, LoopingEventCadenceIsTheClipLengthWhateverTheFrames) {
    // Frames finer than, near and coarser than the gap to the event.
    for (double frame : {1.0 / 60.0, 0.05, 0.3}) {
        SCOPED_TRACE(frame);
        sink->launches.clear();
        animator->Play("Attack1");
        const double start = Time::GameTime();
        // The small addend keeps the cast from losing a frame when the quotient lands just under a
        // whole number. Frames of 0.3 s give 33 steps, which is 9.9 s.
        for (int i = 0; i < static_cast<int>(10.0 / frame + 1e-6); ++i) eng.Step(frame);  // up to 10 s
        // 0.5, 1.3, 2.1 ... 9.3: each in the frame that reaches it, without drift.
        ASSERT_EQ(sink->launches.size(), 12u);
        for (std::size_t k = 0; k < sink->launches.size(); ++k) {
            const double due = 0.5 + 0.8 * static_cast<double>(k);
            EXPECT_GE(sink->launches[k] - start, due - 1e-6) << k;
            // A launch may be late by up to one frame, as it is raised in the frame that reaches
            // it. The allowance does not grow with k, so an error that piles up from loop to loop
            // would fail here.
            EXPECT_LE(sink->launches[k] - start, due + frame + 1e-6) << k;
        }
    }
}

TEST_F(AnimatorTest, LongFrameRaisesTheEventOncePerLoopInPlaybackOrder) {
    auto twoEvents = std::make_shared<AnimatorController>(*UnitController());
    // Authored out of order on purpose.
    twoEvents->states[2].clip.events = {{.time = 0.6f, .operation = "Step"}, {.time = 0.2f, .operation = "ArrowLaunch"}};
    animator->SetController(twoEvents);
    animator->Play("Attack1");
    animator->SetSpeed(10.0f);
    journal->clear();
    eng.Step(0.3);  // 3 s of clip: 0.2 0.6 1.0 1.4 1.8 2.2 2.6 3.0
    EXPECT_EQ(*journal, (Journal{"sink.ArrowLaunch", "sink.Step", "sink.ArrowLaunch", "sink.Step", "sink.ArrowLaunch",
                                 "sink.Step", "sink.ArrowLaunch", "sink.Step"}));
    // StateTime is the place within the current pass, 3.0 - 3 * 0.8 = 0.6 s, while NormalizedTime
    // counts the finished passes too: 3.0 / 0.8 = 3.75.
    EXPECT_NEAR(animator->StateTime(), 0.6f, 1e-4);
    EXPECT_NEAR(animator->NormalizedTime(), 3.75f, 1e-4);
    journal->clear();
    // The event at 3.0 s was raised by the frame that ended on it, so the frame that starts there
    // must not raise it again.
    eng.Step(0.05);  // 3.0 .. 3.5: 3.4 only
    EXPECT_EQ(*journal, (Journal{"sink.ArrowLaunch"}));
}

TEST_F(AnimatorTest, EventsOnTheLoopSeamAreRaisedOncePerPassWhateverTheFrames) {
    // One event at each end of a looping clip: both sit on the seam, where a
    // pass ends exactly as the next begins. Frames of clip time finer than,
    // equal to and coarser than the clip, all landing on the seam (exact
    // binary values; the speed scales a frame of 0.125 s).
    auto seam = std::make_shared<AnimatorController>(*UnitController());
    seam->states[2].clip = {.name = "seam", .length = 0.5f, .loop = true,
                            .events = {{.time = 0.5f, .operation = "ArrowLaunch"}, {.time = 0.0f, .operation = "Step"}}};
    animator->SetController(seam);
    for (float speed : {1.0f, 2.0f, 4.0f, 8.0f}) {
        SCOPED_TRACE(speed);
        animator->SetSpeed(speed);
        animator->Play("Attack1");
        journal->clear();
        // Speeds 1, 2, 4 and 8 turn a 0.125 s step into 0.125, 0.25, 0.5 and 1 s of clip, taken in
        // 16, 8, 4 and 2 frames. Each run thus covers the same 2 s and must give the same journal.
        for (int i = 0; i < static_cast<int>(16.0f / speed); ++i) eng.Step(0.125);  // 2 s of clip
        // 0 (the first frame's start), then at 0.5, 1.0, 1.5 and 2.0 the end
        // of one pass and the start of the next.
        EXPECT_EQ(*journal, (Journal{"sink.Step", "sink.ArrowLaunch", "sink.Step", "sink.ArrowLaunch", "sink.Step",
                                     "sink.ArrowLaunch", "sink.Step", "sink.ArrowLaunch", "sink.Step"}));
    }
}

// Each way of holding the animator must freeze its clock as well as its events. The off step
// undoes the hold, both to check that play resumes and to leave the fixture clean for the next
// case.
TEST_F(AnimatorTest, HeldWhileTimeScaleIsZeroOrAnimatorDisabledOrNodeHidden) {
    struct Hold {
        const char* name;
        std::function<void(AnimatorTest&)> on;
        std::function<void(AnimatorTest&)> off;
    };
    const std::vector<Hold> holds = {
        {"time scale 0", [](AnimatorTest&) { Time::SetTimeScale(0); }, [](AnimatorTest&) { Time::SetTimeScale(1); }},
        {"disabled", [](AnimatorTest& t) { t.animator->SetEnabled(false); },
         [](AnimatorTest& t) { t.animator->SetEnabled(true); }},
        {"hidden", [](AnimatorTest& t) { t.model->SetActive(false); }, [](AnimatorTest& t) { t.model->SetActive(true); }},
    };
    for (const auto& hold : holds) {
        SCOPED_TRACE(hold.name);
        animator->Play("Attack1");
        sink->launches.clear();
        eng.Step(0.3);
        hold.on(*this);
        // Longer than two passes of the clip, so a clock that kept running would have launched by
        // now.
        eng.StepSeconds(2.0);
        EXPECT_EQ(animator->CurrentState(), "Attack1");
        EXPECT_NEAR(animator->StateTime(), 0.3f, 1e-5);
        EXPECT_TRUE(sink->launches.empty());
        // Play goes on from 0.3 s: the next frame ends at 0.4 s and raises nothing, the one after
        // reaches the event at 0.5 s.
        hold.off(*this);
        eng.Step(0.1);
        EXPECT_TRUE(sink->launches.empty());
        eng.Step(0.1);
        EXPECT_EQ(sink->launches.size(), 1u);
    }
}

TEST_F(AnimatorTest, NonLoopingClipExitsWithTheLeftoverOrHoldsItsLastFrame) {
    animator->SetTrigger("Hold");
    eng.Step(0.3);
    EXPECT_EQ(animator->CurrentState(), "Hold");
    journal->clear();
    eng.Step(0.3);  // 0.5 s clip ends 0.2 s into the frame
    EXPECT_EQ(*journal, (Journal{"sink.Step"}));  // its end event, once
    EXPECT_EQ(animator->CurrentState(), "Idle");
    // The frame was 0.3 s and the clip used 0.2 s of it; the remaining 0.1 s is played in Idle, so
    // no time is lost at the exit.
    EXPECT_NEAR(animator->StateTime(), 0.1f, 1e-5);

    // Without an exit the clip stays on its end and its events stay quiet.
    animator->SetTrigger("Die");
    journal->clear();
    eng.StepSeconds(3.0);
    EXPECT_EQ(animator->CurrentState(), "Die");
    // A clip that does not loop stops at 1, where a looping one would go on counting passes.
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 1.0f);
    EXPECT_EQ(*journal, (Journal{"sink.Step"}));
    EXPECT_EQ(animator->Status().ToJson(), (nlohmann::ordered_json{{"state", "Die"}, {"time", 1.0f}}));
}

TEST_F(AnimatorTest, EventWithoutReceiverIsLoggedOnceAndPlayGoesOn) {
    auto orphan = std::make_shared<AnimatorController>(*UnitController());
    orphan->states[2].clip.events.push_back({.time = 0.1f, .operation = "Nobody"});
    animator->SetController(orphan);
    animator->Play("Attack1");
    eng.StepSeconds(2.5);  // three passes of the clip
    // The event comes round again at 0.9 and 1.7 s, but just its first miss is logged; otherwise a
    // looping clip would add a line on every pass.
    EXPECT_EQ(LogCount("'Nobody'"), 1);
    EXPECT_EQ(sink->launches.size(), 3u);
    EXPECT_EQ(animator->CurrentState(), "Attack1");
}

TEST_F(AnimatorTest, EventReachesEveryReceiverOnItsNodeOnly) {
    auto* second = model->AddComponent<EventSink>(journal, "second");
    second->SetEnabled(false);  // disabled receivers still get events
    Node* child = eng.CreateNode("child", model);
    child->AddComponent<EventSink>(journal, "child");
    animator->Play("Attack1");
    journal->clear();
    eng.Step(0.3);
    eng.Step(0.3);
    // Receivers on the node are called in the order they were added. The child's sink is absent,
    // so events do not travel down the hierarchy.
    EXPECT_EQ(*journal, (Journal{"sink.ArrowLaunch", "second.ArrowLaunch"}));
}

TEST_F(AnimatorTest, ReceiverThatChangesTheStateEndsThatFramesPlayback) {
    animator->SetSpeed(10.0f);
    animator->Play("Attack1");
    // Changes the state from inside an event, while the animator is still working through the
    // frame that raised it.
    sink->onLaunch = [this] { animator->Play("Run"); };
    eng.Step(0.3);  // would pass 0.5, 1.3, 2.1, 2.9
    EXPECT_EQ(sink->launches.size(), 1u);
    EXPECT_EQ(animator->CurrentState(), "Run");
    // The rest of the long frame is dropped, not played in the new state: Run starts at zero, and
    // the launches due at 1.3, 2.1 and 2.9 s never come.
    EXPECT_FLOAT_EQ(animator->StateTime(), 0.0f);

    // Hiding the node keeps the state but must stop the frame in the same way, at the time of the
    // event being raised.
    sink->onLaunch = [this] { model->SetActive(false); };
    animator->Play("Attack1");
    sink->launches.clear();
    eng.Step(0.3);
    EXPECT_EQ(sink->launches.size(), 1u);
    EXPECT_NEAR(animator->StateTime(), 0.5f, 1e-5);  // held where it was hidden
}

TEST_F(AnimatorTest, BadInputIsRefusedWithAnErrorAndChangesNothing) {
    animator->Play("Attack1");
    animator->Play("Fly");
    EXPECT_EQ(LogCount("unknown state 'Fly'"), 1);
    // Refused rather than clamped: the speed stays at its previous value of 1.
    animator->SetSpeed(-1.0f);
    EXPECT_FLOAT_EQ(animator->Speed(), 1.0f);
    EXPECT_EQ(animator->CurrentState(), "Attack1");

    // This animator sits on no node and has no controller, so a trigger is just logged and the
    // state name stays empty.
    Animator bare;
    bare.SetTrigger("Run");
    EXPECT_EQ(LogCount("without a controller"), 1);
    EXPECT_EQ(bare.CurrentState(), "");
}

// Each case brings in a single fault and expects a single problem, so a check that reports one
// mistake twice, or a fault that sets off a second message, fails too. The expected text is a
// fragment of the message, not the whole of it.
TEST(AnimatorControllerTest, ProblemsNameEachAuthoringFault) {
    struct Case {
        const char* fault;
        std::function<void(AnimatorController&)> spoil;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"no states", [](AnimatorController& c) { c.states.clear(); c.transitions.clear(); c.defaultState.clear(); },
         "has no states"},
        {"default", [](AnimatorController& c) { c.defaultState = "Sleep"; }, "default state 'Sleep'"},
        {"duplicate", [](AnimatorController& c) { c.states.push_back(c.states[0]); }, "'Idle' is defined twice"},
        {"zero length", [](AnimatorController& c) { c.states[1].clip.length = 0.0f; }, "'Run' has a clip length"},
        {"event after end", [](AnimatorController& c) { c.states[2].clip.events[0].time = 0.9f; },
         "event 'ArrowLaunch' outside"},
        {"exit on loop", [](AnimatorController& c) { c.states[0].exitTo = "Run"; }, "never happens"},
        {"exit target", [](AnimatorController& c) { c.states[3].exitTo = "Nap"; }, "unknown state 'Nap'"},
        {"transition target", [](AnimatorController& c) { c.transitions.push_back({"Fly", "Sky"}); },
         "trigger 'Fly' leads to unknown state 'Sky'"},
    };
    // The unspoilt controller has no problems, so whatever a case reports comes from its own
    // change.
    EXPECT_TRUE(UnitController()->Problems().empty());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        AnimatorController spoilt = *UnitController();
        c.spoil(spoilt);
        const auto problems = spoilt.Problems();
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find(c.expected), std::string::npos) << problems[0];
    }
}

TEST_F(AnimatorTest, FaultyControllerIsRefusedAndTheCurrentOneKept) {
    animator->Play("Attack1");
    auto spoilt = std::make_shared<AnimatorController>(*UnitController());
    spoilt->name = "Spoilt";
    spoilt->states[1].clip.length = -1.0f;
    animator->SetController(spoilt);
    EXPECT_EQ(LogCount("refused"), 1);
    // The refusal leaves the old controller in place and the attack in its state, so a bad swap
    // does not interrupt play.
    EXPECT_EQ(animator->Controller()->name, "Unit");
    EXPECT_EQ(animator->CurrentState(), "Attack1");
}

// A controller's verdict is kept between SetController calls; these are the
// ways a kept verdict could go stale.
TEST_F(AnimatorTest, KeptVerdictFollowsTheControllerItWasGivenFor) {
    // The test holds on to a pointer through which the controller can still be written, so its
    // contents can change after an animator has accepted it.
    auto shared = std::make_shared<AnimatorController>(*UnitController());
    shared->name = "Shared";
    animator->SetController(shared);
    ASSERT_EQ(animator->Controller()->name, "Shared");

    // Written through a pointer that is not const: checked anew, refused.
    shared->states[1].clip.length = 0.0f;
    Animator* second = model->AddComponent<Animator>();
    second->SetController(shared);
    EXPECT_EQ(LogCount("refused"), 1);
    EXPECT_EQ(second->Controller(), nullptr);
    // Refused again with the same lines, not quietly taken from the kept verdict.
    second->SetController(shared);
    // One line for each refusal: a repeated attempt names the fault again.
    EXPECT_EQ(LogCount("'Run' has a clip length"), 2);

    // Mended: taken again.
    shared->states[1].clip.length = 0.6f;
    second->SetController(shared);
    EXPECT_EQ(second->Controller(), shared);
    // Still the two refusals from before: mending the length in place was enough for the same
    // object to be accepted.
    EXPECT_EQ(LogCount("refused"), 2);

    // A faulty controller that dies and a sound one made after it (most
    // likely at the same address) do not share a verdict, nor the other way.
    for (bool faultyFirst : {true, false}) {
        SCOPED_TRACE(faultyFirst ? "faulty, then sound" : "sound, then faulty");
        Log::Clear();
        Animator* third = model->AddComponent<Animator>();
        int faultsSeen = 0;
        // Runs the pair in both orders, because a stale verdict could wrongly pass a faulty
        // controller or wrongly refuse a sound one.
        for (bool faulty : {faultyFirst, !faultyFirst}) {
            faultsSeen += faulty ? 1 : 0;
            auto made = std::make_shared<AnimatorController>(*UnitController());
            if (faulty) made->transitions.push_back({"Fly", "Sky"});
            third->SetController(nullptr);
            third->SetController(made);
            EXPECT_EQ(third->Controller() == made, !faulty);
            // The count goes up with a faulty controller and stays put with a sound one, so a
            // fault reported against the wrong object shows as well.
            EXPECT_EQ(LogCount("leads to unknown state 'Sky'"), faultsSeen);
            // Lets go of the controller before made leaves scope. Were the animator still holding
            // it, the object would live on into the next round and its address could not be used
            // again.
            third->SetController(nullptr);
        }
    }
}

// A NaN never equals itself, so a controller with one is checked every time
// and refused every time.
TEST_F(AnimatorTest, ControllerWithANanLengthIsRefusedEveryTime) {
    auto spoilt = std::make_shared<AnimatorController>(*UnitController());
    spoilt->states[0].clip.length = std::numeric_limits<float>::quiet_NaN();
    for (int i = 0; i < 3; ++i) animator->SetController(spoilt);
    // Three attempts with the same unchanged object give three refusals, so the outcome of the
    // first is neither turned into an acceptance nor passed over in silence.
    EXPECT_EQ(LogCount("refused"), 3);
    EXPECT_EQ(animator->Controller()->name, "Unit");
}

}  // namespace
