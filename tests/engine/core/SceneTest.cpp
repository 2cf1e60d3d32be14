/*
 * Runs scene changes through a real engine and checks when the old scene goes, when the new one
 * comes and what outlives the switch. The fixture registers two scenes whose builder callbacks
 * create nodes, and the recorders on those nodes write their lifecycle calls into one shared
 * journal. A load request only takes effect in a later Step, so the tests ask, check that nothing
 * has moved yet, step, and look again.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "tests/engine/core/EngineTestSupport.h"

using namespace engine;
using namespace enginetest;

namespace {
// A manager with a class-wide instance, the way the game's managers work.
struct Manager : Component {
    static Ref<Manager> instance;
    // Each new manager overwrites the reference and none clears it on the way out; the tests rely
    // on Ref reading as empty once its component is gone.
    void Awake() override { instance = Ref<Manager>(this); }
};
Ref<Manager> Manager::instance;

struct SceneTest : ::testing::Test {
    Engine eng{MemoryOnly()};
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    // Only registers the builders. No node exists until a test calls Boot, or asks for a scene and
    // steps.
    void SetUp() override {
        eng.Scenes().Register({0, "Start", [this](Engine& e) {
                                   e.CreateNode("splash")->AddComponent<Recorder>(journal, "splash");
                               }, 0.5f});
        eng.Scenes().Register({1, "GamePlay", [this](Engine& e) {
                                   Node* n = e.CreateNode("level");
                                   n->AddComponent<Manager>();
                                   n->AddComponent<Recorder>(journal, "level");
                               }, 0.5f});
    }
};
}  // namespace

TEST_F(SceneTest, LoadByIndexSwitchesAtTheEndOfTheFrame) {
    eng.Boot();
    EXPECT_EQ(eng.ActiveScene()->BuildIndex(), 0);
    eng.Scenes().LoadScene(1);
    EXPECT_EQ(eng.ActiveScene()->BuildIndex(), 0);
    eng.Step();
    EXPECT_EQ(eng.ActiveScene()->Name(), "GamePlay");
    // The old scene still gets its Start in this frame and is then torn down before the new one
    // wakes. There is no "level.Start" yet, because the new scene has not had a frame of its own.
    EXPECT_EQ(*journal, (Journal{"splash.Awake", "splash.OnEnable", "splash.Start", "splash.OnDisable",
                                 "splash.OnDestroy", "level.Awake", "level.OnEnable"}));
}

TEST_F(SceneTest, BackgroundLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    eng.Boot();
    auto op = eng.Scenes().LoadSceneAsync("GamePlay");
    ASSERT_TRUE(op);
    // Set before the first step, so that the load cannot activate by itself: however long it runs,
    // it stops at 0.9 with the old scene still active.
    op->allowSceneActivation = false;
    eng.StepSeconds(0.25);
    EXPECT_GT(op->progress, 0.3f);
    EXPECT_LT(op->progress, 0.6f);
    eng.StepSeconds(2.0);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(eng.ActiveScene()->BuildIndex(), 0);
    op->allowSceneActivation = true;
    eng.Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(eng.ActiveScene()->Name(), "GamePlay");
}

TEST_F(SceneTest, SingleInstancesReadAsEmptyAfterTheirSceneIsGone) {
    eng.Scenes().LoadScene(1);
    eng.Step();
    ASSERT_TRUE(Manager::instance);
    Ref<Manager> first = Manager::instance;
    eng.Scenes().LoadScene(0);
    eng.Step();
    EXPECT_FALSE(Manager::instance);
    eng.Scenes().LoadScene(1);
    eng.Step();
    EXPECT_TRUE(Manager::instance);
    // The old reference must stay empty although a new manager of the same class now exists.
    EXPECT_FALSE(first);
}

TEST_F(SceneTest, PersistentNodesSurviveSceneLoads) {
    eng.Boot();
    Node* keeper = eng.CreateNode("ads");
    Node* child = eng.CreateNode("inner", keeper);
    child->DontDestroyOnLoad();  // a child is detached first
    keeper->DontDestroyOnLoad();
    // Taken before the load, since a raw pointer could not tell afterwards whether its node is
    // still alive.
    Ref<Node> k(keeper), c(child);
    eng.Scenes().LoadScene(1);
    eng.Step();
    EXPECT_TRUE(k);
    EXPECT_TRUE(c);
    EXPECT_EQ(k->OwnerScene(), eng.PersistentScene());
}

TEST_F(SceneTest, UnknownScenesAreLoggedAndIgnored) {
    eng.Boot();
    Log::Clear();
    eng.Scenes().LoadScene(7);
    // A background load of an unknown name gives no operation to wait on, so callers have to check
    // the result before using it.
    EXPECT_EQ(eng.Scenes().LoadSceneAsync("Nowhere"), nullptr);
    eng.Step();
    EXPECT_EQ(eng.ActiveScene()->BuildIndex(), 0);
    EXPECT_TRUE(Log::Contains("Nowhere"));
}
