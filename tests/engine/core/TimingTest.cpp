/*
 * Drives one engine frame by frame and checks what depends on time: delayed calls, routines,
 * physics steps, the frame clocks and work posted from other threads, plus calling a component's
 * operations by name. A recorder component notes what ran in a journal, and the tests compare that
 * journal after stepping. Time passes only through the Step calls, at 60 frames a second unless a
 * test gives a length, so the results do not depend on the speed of the machine.
 */
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "engine/core/InvokeScheduler.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "tests/engine/core/EngineTestSupport.h"

using namespace engine;
using namespace enginetest;

namespace {
struct TimingTest : ::testing::Test {
    Engine eng{MemoryOnly()};
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    // Needs both the engine and the journal, so it has to stay declared after them.
    Recorder* r = eng.CreateNode("r")->AddComponent<Recorder>(journal, "r");
    void SetUp() override {
        eng.Step();  // past Start
        journal->clear();
    }
};

// Counts physics steps by how far the fixed clock moved. Adding 0.5 before the cast rounds to the
// nearest whole number; without it, a quotient of 0.9999999 would count as no step.
int StepsDuring(Engine& eng, int frames) {
    const double before = eng.TimeNow().fixedTime;
    eng.StepFrames(frames);
    return static_cast<int>((eng.TimeNow().fixedTime - before) / eng.TimeNow().fixedDeltaTime + 0.5);
}
}  // namespace

TEST_F(TimingTest, InvokeFiresOnTheGameClockAndCanBeCancelled) {
    r->Invoke("Ping", 0.25f);
    r->Invoke("Pong", 0.5f);
    EXPECT_TRUE(r->IsInvoking("Ping"));
    // At 0.2 s neither call is due. At 0.3 s Ping (0.25) has fired and Pong (0.5) is still
    // waiting, so it can be cancelled.
    eng.StepSeconds(0.2);
    EXPECT_TRUE(journal->empty());
    eng.StepSeconds(0.1);
    EXPECT_EQ(*journal, (Journal{"r.Ping"}));
    EXPECT_FALSE(r->IsInvoking("Ping"));
    r->CancelInvoke("Pong");
    eng.StepSeconds(1.0);
    EXPECT_EQ(*journal, (Journal{"r.Ping"}));
}

TEST_F(TimingTest, InvokeOrderIsDueTimeThenCallOrder) {
    r->Invoke("Pong", 0.1f);
    r->Invoke("Ping", 0.1f);
    r->Invoke("Ping", 0.05f);
    eng.StepSeconds(0.2);
    // The call made last comes first because it is due at 0.05 s. The two due at 0.1 s keep the
    // order in which they were made, Pong before Ping.
    EXPECT_EQ(*journal, (Journal{"r.Ping", "r.Pong", "r.Ping"}));
}

TEST_F(TimingTest, InvokeIsHeldByTimeScaleZeroAndDroppedWithItsComponent) {
    r->Invoke("Ping", 0.1f);
    Time::SetTimeScale(0);
    eng.StepSeconds(1.0);
    EXPECT_TRUE(journal->empty());
    Time::SetTimeScale(1);
    eng.StepSeconds(0.2);
    EXPECT_EQ(*journal, (Journal{"r.Ping"}));
    r->Invoke("Ping", 0.1f);
    eng.Destroy(&r->GetNode());
    eng.StepSeconds(0.5);
    // Counts only the Ping entries, since destroying the node may add lifecycle entries of its
    // own. The single one is from before the destruction.
    EXPECT_EQ(std::count(journal->begin(), journal->end(), "r.Ping"), 1);
}

TEST_F(TimingTest, InvokeOfAnUnknownNameIsAnError) {
    Log::Clear();
    r->Invoke("Nope", 0.1f);
    // The name is looked up when the call is made: the error is there before any step, and nothing
    // is left waiting.
    EXPECT_TRUE(Log::Contains("Nope couldn't be called"));
    EXPECT_FALSE(r->IsInvoking("Nope"));
}

namespace {
Routine Sequence(Recorder* rec) {
    rec->Note("begin");
    co_await NextFrame();
    rec->Note("frame");
    co_await WaitForSeconds(0.5f);
    rec->Note("game");
    co_await WaitForSecondsRealtime(0.5f);
    rec->Note("real");
}
// The flag is read through its pointer whenever the condition is tested, so the variable has to
// outlive the routine.
Routine UntilFlag(Recorder* rec, bool* flag) {
    co_await WaitUntil([flag] { return *flag; });
    rec->Note("flag");
}
}  // namespace

TEST_F(TimingTest, RoutineRunsAtOnceUpToItsFirstWait) {
    r->StartRoutine(Sequence(r));
    EXPECT_EQ(*journal, (Journal{"r.begin"}));
    eng.Step();
    EXPECT_EQ(journal->back(), "r.frame");
    // 0.4 s is short of the 0.5 s game wait and the next 0.2 s passes it. The real-time wait
    // begins only then, and the 0.6 s that follow cover it.
    eng.StepSeconds(0.4);
    EXPECT_EQ(journal->back(), "r.frame");
    eng.StepSeconds(0.2);
    EXPECT_EQ(journal->back(), "r.game");
    eng.StepSeconds(0.6);
    EXPECT_EQ(journal->back(), "r.real");
    EXPECT_EQ(eng.Routines().Count(), 0u);
}

TEST_F(TimingTest, GameClockWaitsHoldAtTimeScaleZeroRealTimeWaitsDoNot) {
    struct Case {
        bool realtime;
        bool expectDone;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        journal->clear();
        Time::SetTimeScale(0);
        // The lambda captures nothing and gets its values as parameters, which are copied into the
        // routine's own frame. Captures would live in the temporary lambda, which is gone at the
        // end of this statement while the routine is still waiting.
        r->StartRoutine([](Recorder* rec, bool realtime) -> Routine {
            if (realtime)
                co_await WaitForSecondsRealtime(0.3f);
            else
                co_await WaitForSeconds(0.3f);
            rec->Note("done");
        }(r, c.realtime));
        eng.StepSeconds(1.0);
        EXPECT_EQ(!journal->empty(), c.expectDone) << "realtime=" << c.realtime;
        Time::SetTimeScale(1);
        // Lets the held game-clock wait run out, so both cases end with exactly one "done", and
        // the real-time routine must not add a second.
        eng.StepSeconds(0.5);
        EXPECT_EQ(*journal, (Journal{"r.done"}));
    }
}

TEST_F(TimingTest, RoutinesStopWithTheirComponentOrHiddenNode) {
    bool flag = false;
    r->StartRoutine(UntilFlag(r, &flag));
    eng.Step();
    r->GetNode().SetActive(false);
    // The condition comes true while the node is hidden. Showing the node again must not bring the
    // routine back, so the flag is never noted.
    flag = true;
    eng.Step();
    r->GetNode().SetActive(true);
    eng.Step();
    EXPECT_TRUE(journal->empty() || std::find(journal->begin(), journal->end(), "r.flag") == journal->end());
    flag = false;
    r->StartRoutine(UntilFlag(r, &flag));
    eng.Destroy(&r->GetNode());
    flag = true;
    eng.StepFrames(2);
    EXPECT_EQ(std::find(journal->begin(), journal->end(), "r.flag"), journal->end());
    EXPECT_EQ(eng.Routines().Count(), 0u);
}

TEST_F(TimingTest, WaitForZeroSecondsStillWaitsAFrame) {
    r->StartRoutine([](Recorder* rec) -> Routine {
        co_await WaitForSeconds(0);
        rec->Note("after");
    }(r));
    EXPECT_TRUE(journal->empty());
    eng.Step();
    EXPECT_EQ(*journal, (Journal{"r.after"}));
}

TEST_F(TimingTest, PhysicsStepsFollowTheGameClockNotTheFrames) {
    // 60 fps with 0.02 s steps: 5 steps every 6 frames, some frames with none.
    int zeroFrames = 0;
    int total = 0;
    // 60 frames make 1 s, which holds 50 steps of 0.02 s. A frame of about 0.0167 s is shorter
    // than a step and so never needs two, which leaves exactly 10 frames without one.
    for (int i = 0; i < 60; ++i) {
        const int s = StepsDuring(eng, 1);
        zeroFrames += s == 0;
        total += s;
    }
    EXPECT_EQ(total, 50);
    EXPECT_EQ(zeroFrames, 10);
    // A long frame runs several steps (capped by the maximum frame time).
    const double before = eng.TimeNow().fixedTime;
    eng.Step(0.1);
    EXPECT_NEAR((eng.TimeNow().fixedTime - before) / 0.02, 5.0, 1e-6);
    Time::SetTimeScale(0);
    EXPECT_EQ(StepsDuring(eng, 30), 0);
}

TEST_F(TimingTest, FrameClocksAdvanceDeterministically) {
    const auto frame0 = Time::FrameCount();
    const double game0 = Time::GameTime();
    const double real0 = Time::UnscaledTime();
    eng.StepFrames(30);
    EXPECT_EQ(Time::FrameCount() - frame0, 30);
    EXPECT_NEAR(Time::GameTime() - game0, 0.5, 1e-9);
    // From here 30 frames add 0.25 s to the game clock instead of 0.5 s, giving 0.75 s in all,
    // while the unscaled clock reaches the full 1.0 s.
    Time::SetTimeScale(0.5f);
    eng.StepFrames(30);
    EXPECT_NEAR(Time::GameTime() - game0, 0.75, 1e-9);
    EXPECT_NEAR(Time::UnscaledTime() - real0, 1.0, 1e-9);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.5f / 60);
}

TEST_F(TimingTest, DispatcherRunsPostsFromOtherThreadsOnTheNextFrameInOrder) {
    std::vector<int> seen;
    std::thread worker([&] {
        for (int i = 0; i < 5; ++i) eng.Dispatcher().Post([&seen, i] { seen.push_back(i); });
    });
    // After the join all five posts are in the queue, yet none has run. The callbacks run inside
    // Step on this thread, so the vector needs no lock.
    worker.join();
    EXPECT_TRUE(seen.empty());
    eng.Step();
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(TimingTest, OperationTableConvertsArgumentsAndResults) {
    const OperationTable* t = r->Operations();
    EXPECT_EQ(t->Call(*r, "Add", {std::int64_t{2}, std::int64_t{3}}), 5);
    EXPECT_EQ(t->Call(*r, "Greet", {std::string("qa")}), "hello qa");
    EXPECT_TRUE(t->Call(*r, "Ping").is_null());
    // A missing argument, an argument of the wrong type and an unknown name all throw, unlike
    // Invoke, which logs an unknown name and carries on.
    EXPECT_THROW(t->Call(*r, "Add", {std::int64_t{2}}), OperationError);
    EXPECT_THROW(t->Call(*r, "Greet", {std::int64_t{2}}), OperationError);
    EXPECT_THROW(t->Call(*r, "Missing"), OperationError);
}

// Delays are single-precision constants, a hair above the decimal they name
// (0.1f is 0.10000000149 s): each must still come on the frame it names
// (frame 6 and 24 at 60 fps), whether it is a delayed call or a routine wait.
TEST_F(TimingTest, SinglePrecisionDelaysComeOnTheFrameTheyName) {
    struct Case {
        const char* name;
        float seconds;
        int frame;
        std::function<void(Recorder*, float)> schedule;
    };
    const Case cases[] = {
        {"delayed call 0.1", 0.1f, 6, [](Recorder* rec, float s) { rec->Invoke("Ping", s); }},
        {"delayed call 0.4", 0.4f, 24, [](Recorder* rec, float s) { rec->Invoke("Ping", s); }},
        {"game-clock wait 0.1", 0.1f, 6,
         [](Recorder* rec, float s) {
             rec->StartRoutine([](Recorder* x, float w) -> Routine {
                 co_await WaitForSeconds(w);
                 x->Note("Ping");
             }(rec, s));
         }},
        {"real-time wait 0.4", 0.4f, 24,
         [](Recorder* rec, float s) {
             rec->StartRoutine([](Recorder* x, float w) -> Routine {
                 co_await WaitForSecondsRealtime(w);
                 x->Note("Ping");
             }(rec, s));
         }},
    };
    // Six frames add up to 0.1 s, a hair less than 0.1f, so a bare comparison of the two would put
    // the call on frame 7.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal->clear();
        c.schedule(r, c.seconds);
        int frames = 0;
        // The limit of 100 frames makes a delay that never ends fail the check below instead of
        // hanging the run.
        while (journal->empty() && frames < 100) {
            eng.Step();
            ++frames;
        }
        EXPECT_EQ(frames, c.frame);
    }
}
