// The per-frame shortcuts of a unit in battle (the health bar written only
// when its share can differ, the turn to a target passed over while neither
// chain moved) leave every bar and rotation exactly where writing or turning
// every frame leaves them, whatever changes between two frames; the health
// bar's canvas stands above its unit through the same changes.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "game/units/FacingMemo.h"
#include "game/units/HealthBarFollow.h"
#include "game/units/HealthFillWriter.h"
#include "game/units/UnitTree.h"

namespace {

using engine::Engine;
using engine::EngineOptions;
using engine::Image;
using engine::Node;
using engine::Quaternion;
using engine::Vector3;

// Compares bytes, which is stricter than float equality: 0.0 and -0.0 differ here, while two
// identical NaNs match.
bool SameBits(const Quaternion& a, const Quaternion& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class HealthFillWriterTest : public ::testing::Test {
public:
    // Has to stay the first member: the initialisers of the bars below call it, and members are
    // built in order of declaration.
    Engine eng{EngineOptions{.persistentPreferences = false}};
    Image* bar = eng.CreateNode("Bar")->AddComponent<Image>();
    Image* other = eng.CreateNode("OtherBar")->AddComponent<Image>();
    // One writer serves a whole test, so whatever it remembers from one write is still there at
    // the next.
    game::HealthFillWriter writer;
};

TEST_F(HealthFillWriterTest, TheBarAlwaysShowsTheShareOfItsLatestInputs) {
    struct Case {
        const char* what;
        std::function<void(HealthFillWriterTest&)> between;  // what happens before the frame's write
        bool toOther = false;
        int health, rowHealth;
    };
    // The cases are a sequence, not independent rows: each starts from the bar and the writer as
    // the last one left them. Reordering them changes what is tested. For instance, the bar set to
    // 0.9 keeps the inputs 3 and 5 of the case before, so a writer that compared inputs alone
    // would skip the write and leave 0.9 showing.
    const Case cases[] = {
        {"first write", {}, false, 6, 11},
        {"the same inputs again", {}, false, 6, 11},
        {"a hit", {}, false, 3, 11},
        {"another row", {}, false, 3, 5},
        {"someone else set the bar", [](HealthFillWriterTest& t) { t.bar->SetFillAmount(0.9f); }, false, 3, 5},
        {"someone else set the bar to the same bits", [](HealthFillWriterTest& t) { t.bar->SetFillAmount(0.5f); },
         false, 3, 5},
        {"another bar with the same inputs", {}, true, 3, 5},
        {"back to the first bar, set elsewhere meanwhile", [](HealthFillWriterTest& t) { t.bar->SetFillAmount(0.0f); },
         false, 3, 5},
        {"dead", {}, false, -4, 5},
        {"a row of one", {}, false, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Runs before the write, as another piece of code might touch the bar between two frames.
        if (c.between) c.between(*this);
        Image& target = c.toOther ? *other : *bar;
        writer.Write(target, c.health, c.rowHealth);
        // The expected share comes from the same function the game uses, so this proves that the
        // right value reached the bar, not that the formula is right. Comparing bits leaves no
        // tolerance for a skipped write that was merely close.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(target.FillAmount()),
                  std::bit_cast<std::uint32_t>(game::HealthFillShare(c.health, c.rowHealth)));
    }
}

TEST_F(HealthFillWriterTest, ABarMadeWhereAnOldOneWasIsWrittenAfresh) {
    writer.Write(*bar, 2, 3);
    eng.Destroy(&bar->GetNode());
    eng.Step();  // the old bar is gone; a new one may take its memory
    Image* fresh = eng.CreateNode("Bar")->AddComponent<Image>();
    // The inputs repeat those of the old bar on purpose. If the new bar has the old address,
    // neither the pointer nor the inputs differ, and a writer relying on them alone would leave
    // this bar unwritten.
    writer.Write(*fresh, 2, 3);
    EXPECT_FLOAT_EQ(fresh->FillAmount(), game::HealthFillShare(2, 3));
}

class FacingMemoTest : public ::testing::Test {
public:
    Engine eng{EngineOptions{.persistentPreferences = false}};
    Node* squad = eng.CreateNode("Squad");
    Node* archer = eng.CreateNode("Archer", squad);
    Node* enemies = eng.CreateNode("Enemies");
    Node* target = eng.CreateNode("Target", enemies);
    Node* second = eng.CreateNode("Second", enemies);
    // A twin beside the archer that turns every frame: what the memo must match bit for bit.
    Node* witness = eng.CreateNode("Witness", squad);
    game::FacingMemo memo;

    // Archer and witness share a parent and a local position, so the same turn must give both the
    // same bits. Any difference in the starting pose would make the comparison meaningless.
    void SetUp() override {
        squad->SetLocalPosition({0.0f, 0.0f, -3.0f});
        archer->SetLocalPosition({1.0f, 0.0f, 0.0f});
        witness->SetLocalPosition({1.0f, 0.0f, 0.0f});
        target->SetLocalPosition({2.0f, 0.0f, 6.0f});
        second->SetLocalPosition({-5.0f, 0.0f, 1.0f});
    }
    // Moves or turns `archer` and `witness` alike.
    void Both(const std::function<void(Node& unit)>& change) {
        change(*archer);
        change(*witness);
    }
};

TEST_F(FacingMemoTest, TheTurnMatchesALookAtEveryFrameThroughEveryChange) {
    struct Case {
        const char* what;
        std::function<void(FacingMemoTest&)> change;
        bool atSecond = false;
    };
    // Changes add up from case to case, and the memo lives through all of them. The second case
    // changes nothing, so there the turn may be passed over; in the later ones something has
    // moved, turned or been swapped, on the unit's chain or the target's. In the last one target
    // and unit share a position, which leaves no direction to face, and the memo must still end up
    // where LookAt does.
    const Case cases[] = {
        {"first turn", {}},
        {"nothing moved", {}},
        {"the target moves", [](FacingMemoTest& t) { t.target->SetPosition({4.0f, 0.0f, 2.0f}); }},
        {"the target's parent turns", [](FacingMemoTest& t) { t.enemies->SetLocalEulerAngles({0.0f, 40.0f, 0.0f}); }},
        {"the unit moves", [](FacingMemoTest& t) { t.Both([](Node& u) { u.SetLocalPosition({-1.0f, 0.0f, 2.0f}); }); }},
        {"the unit's parent turns", [](FacingMemoTest& t) { t.squad->SetLocalEulerAngles({0.0f, -25.0f, 0.0f}); }},
        {"someone else turns the unit",
         [](FacingMemoTest& t) { t.Both([](Node& u) { u.SetLocalEulerAngles({0.0f, 180.0f, 0.0f}); }); }},
        {"another target", {}, true},
        {"back to the first target", {}},
        {"the target changes parent", [](FacingMemoTest& t) { t.target->SetParent(t.squad, false); }},
        {"the target stands where the unit is",
         [](FacingMemoTest& t) { t.target->SetPosition(t.archer->Position()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.change) c.change(*this);
        Node& aim = c.atSecond ? *second : *target;
        // The memo may skip its turn, the witness never does. Comparing local rotations is enough
        // because both hang under the squad.
        memo.Face(*archer, aim);
        witness->LookAt(aim);
        EXPECT_TRUE(SameBits(archer->LocalRotation(), witness->LocalRotation()));
    }
}

class HealthBarFollowTest : public ::testing::Test {
public:
    Engine eng{EngineOptions{.persistentPreferences = false}};
    Node* squad = eng.CreateNode("Squad");
    Node* unit = eng.CreateNode("Unit", squad);
    Node* otherUnit = eng.CreateNode("OtherUnit", squad);
    Node* bar = eng.CreateNode("Bar", unit);
    game::HealthBarFollow* follow = nullptr;

    void SetUp() override {
        squad->SetLocalPosition({0.0f, 0.0f, -2.0f});
        unit->SetLocalPosition({1.0f, 0.0f, 3.0f});
        otherUnit->SetLocalPosition({-4.0f, 0.0f, 1.0f});
        follow = bar->AddComponent<game::HealthBarFollow>();
        // Set once the component exists, then followed by a step, so each test begins with the bar
        // already standing above its unit.
        follow->Parent = engine::Ref<Node>(unit);
        eng.Step();
    }
    // Where the bar must stand after a frame that followed `parent`.
    static Vector3 Above(const Node& parent, float y) { return {parent.Position().x, y, parent.Position().z}; }
};

TEST_F(HealthBarFollowTest, TheBarStandsAboveItsUnitAfterEveryKindOfChange) {
    struct Case {
        const char* what;
        std::function<void(HealthBarFollowTest&)> change;
        bool onOther = false;
    };
    // These cases build on each other too: once the bar follows the other unit it goes on doing
    // so, which is why onOther stays true to the end. The last two put the bar under the squad, so
    // its world position must hold although its parent is now moved and turned.
    const Case cases[] = {
        {"nothing moved", {}},
        {"the unit moves", [](HealthBarFollowTest& t) { t.unit->SetLocalPosition({2.5f, 0.0f, -1.0f}); }},
        {"the squad moves", [](HealthBarFollowTest& t) { t.squad->SetLocalPosition({3.0f, 0.0f, 0.0f}); }},
        {"someone else moves the bar", [](HealthBarFollowTest& t) { t.bar->SetPosition({9.0f, 9.0f, 9.0f}); }},
        {"the bar is raised", [](HealthBarFollowTest& t) { t.follow->yPos = 2.25f; }},
        {"the bar follows another unit",
         [](HealthBarFollowTest& t) { t.follow->Parent = engine::Ref<Node>(t.otherUnit); }, true},
        {"the bar is put under the squad", [](HealthBarFollowTest& t) { t.bar->SetParent(t.squad, false); }, true},
        {"the squad turns with the bar under it",
         [](HealthBarFollowTest& t) { t.squad->SetLocalEulerAngles({0.0f, 35.0f, 0.0f}); }, true},
    };
    ASSERT_EQ(bar->Parent(), nullptr);  // enabling took it out of the unit
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.change) c.change(*this);
        // A single step follows each change, so the bar has to catch up within that frame and not
        // one later.
        eng.Step();
        // The height is read from the component each time, so the raise to 2.25 also counts for
        // the cases after it.
        const Vector3 want = Above(c.onOther ? *otherUnit : *unit, follow->yPos);
        const Vector3 got = bar->Position();
        EXPECT_NEAR(got.x, want.x, 1e-5f);
        EXPECT_NEAR(got.y, want.y, 1e-5f);
        EXPECT_NEAR(got.z, want.z, 1e-5f);
    }
}

TEST_F(HealthBarFollowTest, AHiddenUnitLeavesTheBarWhereItWas) {
    const Vector3 before = bar->Position();
    unit->SetActive(false);
    // The hidden unit goes to world x 7, z 5 while the bar must stay at x 1, z 1.
    unit->SetLocalPosition({7.0f, 0.0f, 7.0f});
    eng.Step();
    // Compared exactly, since a bar that is left alone keeps its very same values.
    EXPECT_EQ(bar->Position().x, before.x);
    EXPECT_EQ(bar->Position().z, before.z);
    // Showing the unit again is enough: one step later the bar has made up the whole move.
    unit->SetActive(true);
    eng.Step();
    EXPECT_NEAR(bar->Position().x, unit->Position().x, 1e-5f);
    EXPECT_NEAR(bar->Position().z, unit->Position().z, 1e-5f);
}

}  // namespace
