// The procedural unit models: what each kind is made of, the detail that
// comes with the level, the gold trim of the rare units, and how the
// animation states pose the parts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/ArcherAnimations.h"
#include "content/DragonAnimations.h"
#include "content/UnitMotion.h"
#include "content/UnitVisuals.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/units/Visual.h"
#include "tests/engine/core/EngineTestSupport.h"

namespace {
using game::PartMotion;

// Builds models into an engine of its own and inspects them by walking down from a given root.
// Models built earlier in a test stay in the engine, so counting from the root keeps them out of
// each other's totals.
class UnitVisualsTest : public ::testing::Test {
protected:
    UnitVisualsTest() { engine::Log::SetEcho(false); }
    ~UnitVisualsTest() override { engine::Log::SetEcho(true); }

    engine::Node* Build(const engine::Template& t) { return t.Instantiate(eng.CreateNode("holder"), false); }

    // Depth first, a parent before its children, and the starting node itself is included.
    static void Walk(const engine::Node& n, std::vector<const engine::Node*>& out) {
        out.push_back(&n);
        for (const auto& c : n.Children()) Walk(*c, out);
    }
    // A part is a node that carries a Visual. Nodes without one are left out of the result, but
    // the walk has already gone through them, so parts nested below them still count.
    static std::vector<const engine::Node*> Parts(const engine::Node& root) {
        std::vector<const engine::Node*> all;
        Walk(root, all);
        std::vector<const engine::Node*> parts;
        for (const engine::Node* n : all)
            if (n->GetComponent<game::Visual>()) parts.push_back(n);
        return parts;
    }
    static bool Has(const engine::Node& root, const std::string& name) {
        for (const engine::Node* n : Parts(root))
            if (n->Name() == name) return true;
        return false;
    }
    // Compares red, green and blue with 1, 0.8 and 0.15 within a thousandth; alpha plays no role,
    // so a translucent gold would count as well.
    static bool IsGold(const engine::Color& c) {
        return std::fabs(c.r - 1.0f) < 1e-3f && std::fabs(c.g - 0.8f) < 1e-3f && std::fabs(c.b - 0.15f) < 1e-3f;
    }
    // The Visual is used without a null check because Parts returns just those nodes that have
    // one.
    static int GoldParts(const engine::Node& root) {
        int n = 0;
        for (const engine::Node* p : Parts(root)) n += IsGold(p->GetComponent<game::Visual>()->color) ? 1 : 0;
        return n;
    }

    engine::Engine eng{enginetest::MemoryOnly()};
};

struct ModelCase {
    const char* kind;
    int level;
    bool rare;
    const char* name;
    std::vector<std::string> parts;
};

// These are the names that must be present, not a full inventory: the test looks each one up and
// ignores extras, so a higher level may add detail without breaking it.
const std::vector<std::string> kDragonParts = {"Body", "Neck", "Head", "HornLeft", "HornRight", "Jaw",
                                               "WingLeft", "WingSkinLeft", "WingRight", "WingSkinRight", "Tail", "TailTip"};
const std::vector<std::string> kArcherParts = {"Body", "Head", "Hood", "BowGrip", "BowUpper", "BowLower",
                                               "String", "Nocked", "Quiver", "BowArm", "DrawArm"};

// Any kind other than "dragon" yields an archer, so a misspelt kind in the case table would show
// up as a wrong model name.
engine::Template Model(const ModelCase& c) {
    return std::string(c.kind) == "dragon" ? content::DragonModel(c.level, c.rare) : content::ArcherModel(c.level, c.rare);
}

TEST_F(UnitVisualsTest, EachModelIsNamedAndMadeOfItsKindsPartsWithTheAnimatorOnItsBody) {
    const ModelCase cases[] = {
        {"dragon", 1, false, "DragonModel1", kDragonParts},  {"dragon", 7, false, "DragonModel7", kDragonParts},
        {"dragon", 13, true, "DragonModel13", kDragonParts}, {"archer", 1, false, "ArcherModel1", kArcherParts},
        {"archer", 6, false, "ArcherModel6", kArcherParts},  {"archer", 11, true, "ArcherModel11", kArcherParts},
    };
    for (const ModelCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Node* root = Build(Model(c));
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->Name(), c.name);
        for (const std::string& part : c.parts) EXPECT_TRUE(Has(*root, part)) << part;
        // The game finds the animator (and the archer's launch receiver) on the first child.
        ASSERT_GT(root->ChildCount(), 0);
        // The order of the children matters here: a part added ahead of the body would take index
        // 0 and hide the animator from a lookup by first child.
        EXPECT_EQ(root->GetChild(0)->Name(), "Body");
        EXPECT_NE(root->GetChild(0)->GetComponent<engine::Animator>(), nullptr);
    }
}

// Neighbouring levels may show the same number of parts, but a level may never show fewer than the
// one before, and the top level must show strictly more than the first. Gold is counted at each
// common level and has to be zero there.
TEST_F(UnitVisualsTest, DetailGrowsWithTheLevelAndOnlyTheRareAreTrimmedInGold) {
    struct Kind {
        const char* name;
        // Both model functions share this signature, which lets one loop run over the dragons and
        // the archers.
        engine::Template (*model)(std::int32_t, bool);
        int top;
        int rareLevel;
    };
    const Kind kinds[] = {{"dragon", content::DragonModel, 12, 13}, {"archer", content::ArcherModel, 10, 11}};
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        std::size_t previous = 0;
        for (int level = 1; level <= k.top; ++level) {
            engine::Node* root = Build(k.model(level, false));
            const std::size_t count = Parts(*root).size();
            EXPECT_GE(count, previous) << "level " << level;
            previous = count;
            EXPECT_EQ(GoldParts(*root), 0) << "level " << level;
        }
        // After the loop, previous holds the part count of the top common level.
        EXPECT_GT(previous, Parts(*Build(k.model(1, false))).size()) << "the top level shows more than the first";
        engine::Node* rare = Build(k.model(k.rareLevel, true));
        EXPECT_GE(GoldParts(*rare), 2);
        // The body itself keeps a colour of its own under the trim.
        EXPECT_FALSE(IsGold(rare->GetChild(0)->GetComponent<game::Visual>()->color));
    }
}

// The part count stands in for "the same figure": each doll is compared with the model of the same
// level and rarity. The two dolls differ in how they start, the dragon's in Idle and the archer's
// already in Die.
TEST_F(UnitVisualsTest, RagDollsAreTheSameFigureAndTheArchersFallsWithoutATrigger) {
    engine::Node* dragon = Build(content::DragonRagDoll(4, false));
    EXPECT_EQ(Parts(*dragon).size(), Parts(*Build(content::DragonModel(4, false))).size());
    EXPECT_EQ(dragon->GetChild(0)->GetComponent<engine::Animator>()->CurrentState(), "Idle") << "the dying dragon triggers Die";
    engine::Node* archer = Build(content::ArcherRagDoll(4, false));
    EXPECT_EQ(Parts(*archer).size(), Parts(*Build(content::ArcherModel(4, false))).size());
    auto* fall = archer->GetChild(0)->GetComponent<engine::Animator>();
    EXPECT_EQ(fall->CurrentState(), "Die");
    // The trigger needs a frame to be taken, hence the short step before the state is read again.
    fall->SetTrigger("Victory");
    eng.StepSeconds(0.1);
    EXPECT_EQ(fall->CurrentState(), "Die") << "a fallen archer never cheers";
}

// A lone animator of the kind's controller, played into a state for a while.
class UnitMotionTest : public UnitVisualsTest {
protected:
    // Makes a new node and animator on each call and steps the whole engine, so animators from
    // earlier calls in the same test move on as well. Read the poses of one before asking for the
    // next. With 0 seconds nothing is stepped and the pose is that of the state's very start.
    engine::Animator* Playing(bool dragon, const std::string& state, double seconds) {
        engine::Node* n = eng.CreateNode("animated");
        auto* a = n->AddComponent<engine::Animator>(dragon ? content::DragonAnimations() : content::ArcherAnimations());
        a->Play(state);
        if (seconds > 0.0) eng.StepSeconds(seconds);
        return a;
    }
    // The comparison is exact on purpose: a part at rest has to get the identity pose itself, not
    // something that rounds to it.
    static bool AtRest(const content::PartPose& p) {
        return p.offset == engine::Vector3{} && p.euler == engine::Vector3{} && p.scale == engine::Vector3::One() &&
               p.alpha == 1.0f;
    }
};

// Samples the same attack 0.1 s before and 0.1 s after the launch. Before it, the string and draw
// arm are pulled back and the arrow is at full size; after it, the arrow is scaled to nothing and
// the string is back at zero.
TEST_F(UnitMotionTest, TheArcherDrawsUntilTheLaunchAndTheArrowLeavesTheStringOnIt) {
    // "Attack1" looses at 1.2 s of 1.8.
    const engine::Animator* drawing = Playing(false, "Attack1", 1.1);
    const content::PartPose string = content::PoseOf(PartMotion::String, drawing);
    const content::PartPose arrow = content::PoseOf(PartMotion::Nocked, drawing);
    EXPECT_LT(string.offset.z, -0.15f) << "drawn back";
    EXPECT_FLOAT_EQ(arrow.scale.x, 1.0f);
    EXPECT_FLOAT_EQ(arrow.offset.z, string.offset.z) << "the arrow rides on the string";
    EXPECT_LT(content::PoseOf(PartMotion::DrawArm, drawing).offset.z, -0.2f);

    // This call also carries the first animator 1.3 s further, past its launch, which does no harm
    // because its poses were already taken as values.
    const engine::Animator* loosed = Playing(false, "Attack1", 1.3);
    EXPECT_FLOAT_EQ(content::PoseOf(PartMotion::Nocked, loosed).scale.x, 0.0f) << "gone with the launch";
    EXPECT_FLOAT_EQ(content::PoseOf(PartMotion::String, loosed).offset.z, 0.0f) << "the string snaps back";

    const engine::Animator* idle = Playing(false, "Idle", 0.5);
    EXPECT_FLOAT_EQ(content::PoseOf(PartMotion::Nocked, idle).scale.x, 0.0f) << "no arrow on the string at rest";
}

TEST_F(UnitMotionTest, TheDragonRearsWithItsJawOpenThenLungesAndSnapsItShut) {
    // Each pose is read at once: stepping the engine moves every animator.
    const float bite = content::kDragonBiteSeconds;
    // Half of the bite time is the rearing phase, with the jaw open and the head drawn back; 0.72
    // of it falls in the lunge. Working in fractions of the constant keeps the samples in their
    // phases if the bite is made longer or shorter.
    const engine::Animator* rearing = Playing(true, "Attack", 0.5 * bite);
    const content::PartPose jawOpen = content::PoseOf(PartMotion::Jaw, rearing);
    const content::PartPose headBack = content::PoseOf(PartMotion::Head, rearing);
    const engine::Animator* lunging = Playing(true, "Attack", 0.72 * bite);
    EXPECT_GT(jawOpen.euler.x, 25.0f);
    EXPECT_LT(content::PoseOf(PartMotion::Jaw, lunging).euler.x, jawOpen.euler.x);
    EXPECT_GT(content::PoseOf(PartMotion::Head, lunging).offset.z, 0.1f) << "the head strikes forward";
    EXPECT_LT(headBack.offset.z, 0.0f) << "and drew back before";
}

TEST_F(UnitMotionTest, VictoryJumpsAndDeathFallsThenFades) {
    struct Case {
        bool dragon;
        const char* name;
        // The two kinds are sampled at different moments of their jumps, so changing a jump's
        // timing may mean moving this sample.
        double jumpAt;
    };
    for (const Case& c : {Case{true, "dragon", 0.5}, Case{false, "archer", 0.37}}) {
        SCOPED_TRACE(c.name);
        EXPECT_GT(content::PoseOf(PartMotion::Body, Playing(c.dragon, "Victory", c.jumpAt)).offset.y, 0.25f);
        // Zero seconds reads the first instant of the fall, where the body must still be fully
        // opaque.
        const content::PartPose falling = content::PoseOf(PartMotion::Body, Playing(c.dragon, "Die", 0.0));
        EXPECT_FLOAT_EQ(falling.alpha, 1.0f);
        const content::PartPose down = content::PoseOf(PartMotion::Body, Playing(c.dragon, "Die", 0.5));
        // The pitch and roll are added as absolute values, so a fall forwards, backwards or to
        // either side passes as long as the turn exceeds 75 degrees in total.
        EXPECT_GT(std::fabs(down.euler.x) + std::fabs(down.euler.z), 75.0f) << "lying";
        EXPECT_FLOAT_EQ(content::PoseOf(PartMotion::Body, Playing(c.dragon, "Die", 2.0)).alpha, 0.0f) << "faded out";
    }
}

TEST_F(UnitMotionTest, IdleBreathesAndStillPartsOrNoAnimatorRest) {
    const engine::Animator* idle = Playing(true, "Idle", 0.4);
    EXPECT_GT(content::PoseOf(PartMotion::Body, idle).offset.y, 0.02f) << "a quarter into the bob";
    EXPECT_NE(content::PoseOf(PartMotion::WingLeft, idle).euler.z, 0.0f);
    // Three ways to end up at rest follow: a part with no motion, no animator at all, and an
    // animator that was never given a controller.
    EXPECT_TRUE(AtRest(content::PoseOf(PartMotion::None, idle)));
    EXPECT_TRUE(AtRest(content::PoseOf(PartMotion::Body, nullptr)));
    engine::Node* bare = eng.CreateNode("bare");
    EXPECT_TRUE(AtRest(content::PoseOf(PartMotion::Body, bare->AddComponent<engine::Animator>())));
}

// The last argument of PoseOf is the time since the hit in seconds. The engine is not stepped
// between the poses of one animator, so the idle pose underneath stays the same and any difference
// comes from the recoil alone.
TEST_F(UnitMotionTest, AHitKnocksTheBodyBackAndItSettlesWithinTheRecoil) {
    for (const bool dragon : {true, false}) {
        SCOPED_TRACE(dragon ? "dragon" : "archer");
        const engine::Animator* idle = Playing(dragon, "Idle", 0.4);
        const content::PartPose still = content::PoseOf(PartMotion::Body, idle);
        EXPECT_TRUE(AtRest(content::RecoilOf(PartMotion::Body, -1.0f))) << "no hit";
        const content::PartPose knocked = content::PoseOf(PartMotion::Body, idle, 0.04f);
        EXPECT_LT(knocked.offset.z, still.offset.z - 0.1f) << "pushed back, away from the foe it faces";
        EXPECT_LT(knocked.euler.x, still.euler.x - 8.0f) << "tilted back";
        EXPECT_NEAR(knocked.offset.y, still.offset.y, 1e-6f) << "on top of the idle bob";
        // Later in the recoil the body must lie strictly between the knocked and the still
        // position: on its way back, but not there yet.
        const content::PartPose easing = content::PoseOf(PartMotion::Body, idle, 0.12f);
        EXPECT_GT(easing.offset.z, knocked.offset.z);
        EXPECT_LT(easing.offset.z, still.offset.z);
        const content::PartPose settled = content::PoseOf(PartMotion::Body, idle, content::kRecoilSeconds);
        // Exact equality, since at the end of the recoil its share has to be zero; a remainder
        // would show as a small jump when the recoil stops being applied.
        EXPECT_EQ(settled.offset, still.offset);
        EXPECT_EQ(settled.euler, still.euler);
        EXPECT_TRUE(AtRest(content::PoseOf(PartMotion::Tail, nullptr, 0.04f))) << "parts that do not flinch";
        // The fallen lie as they fell.
        const engine::Animator* dying = Playing(dragon, "Die", 0.5);
        const content::PartPose lying = content::PoseOf(PartMotion::Body, dying);
        // Same moment of the death with and without a fresh hit: the offsets must match, so the
        // recoil is not added to a unit in Die.
        EXPECT_EQ(content::PoseOf(PartMotion::Body, dying, 0.04f).offset, lying.offset);
    }
    // The recoil plays over an attack too: the bite goes on under it.
    const engine::Animator* biting = Playing(true, "Attack", 0.5 * content::kDragonBiteSeconds);
    const content::PartPose head = content::PoseOf(PartMotion::Head, biting);
    EXPECT_LT(content::PoseOf(PartMotion::Head, biting, 0.04f).euler.x, head.euler.x - 10.0f) << "the head jerks up";
    // The jaw has no recoil of its own, so its bite angle is the same with the hit as without it.
    EXPECT_EQ(content::PoseOf(PartMotion::Jaw, biting, 0.04f).euler, content::PoseOf(PartMotion::Jaw, biting).euler);
}

}  // namespace
