// The main menu: taps that must do nothing, the first level's hidden
// buttons, the pulses of other levels, and the battle button.
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/PulseAnimation.h"
#include "tests/game/ui/MenuFixture.h"

namespace gametest {
namespace {

// Adds a press that ignores visibility. Tap refuses a button that is not on screen, so it cannot
// show that a press at that spot has no effect.
struct MainMenuTest : MenuFixture {
    // A press and release where the named node lies, visible or not.
    void PressWhere(const std::string& name) {
        engine::Node* n = N(name);
        ASSERT_TRUE(n);
        const bool wasActive = n->ActiveSelf();
        // The node is made active only while its rectangle is computed and is put back before the
        // press, so the press meets the button in its real state.
        n->SetActive(true);
        const engine::Vector2 centre = eng->Ui().Layout(*n).rect.Center();
        n->SetActive(wasActive);
        eng->Pointer().InjectPress(centre.x, centre.y);
        eng->Pointer().InjectRelease();
        eng->Step();
    }
};

TEST_F(MainMenuTest, TapsOnHiddenOrNonInteractableButtonsDoNothing) {
    // With the rare unlock level at 50, a player on level 2 does not see the rare button.
    Start(Record(2, 100000, 3, [](game::SaveObj& r) { r.rareUnlockLevel = 50; }));
    ASSERT_FALSE(Shown("rareArcherBtn"));
    PressWhere("rareArcherBtn");
    EXPECT_FALSE(Shown("rareArcherPanel"));
    EXPECT_FALSE(Tap("rareArcherBtn"));
    // A result panel's hidden no-thanks button does not reload the scene.
    PressWhere("winNoThanks");
    // Leaves time for a scene reload to show itself, had the press started one.
    eng->StepSeconds(0.5);
    EXPECT_TRUE(Ui().userCoins == 100000 && Shown("mainMenu"));
    N("AdDragonBtn")->GetComponent<engine::Button>()->interactable = false;
    PressWhere("AdDragonBtn");
    EXPECT_EQ(PlayerUnits(), 0);
    EXPECT_EQ(Ui().userCoins, 100000);
}

TEST_F(MainMenuTest, OnTheFirstLevelTheOtherButtonsStayHiddenWhenTheMenuReturns) {
    // An empty save boots a fresh install, which begins on the first level.
    Start("");
    // Hiding and showing the menu again is the risky path: showing it must not switch on the
    // buttons that this level keeps hidden.
    Ui().DisableMainMenu();
    EXPECT_FALSE(Shown("mainMenu"));
    Ui().EnableMainMenu();
    EXPECT_TRUE(Shown("mainMenu"));
    for (const char* hidden : {"settingBtn", "myCardBtn", "SummonBtn", "adArcherBtn", "fightBtn", "coin", "diamond"}) {
        EXPECT_FALSE(Shown(hidden)) << hidden;
    }
}

TEST_F(MainMenuTest, DuringTheFirstLevelsTutorialOnlyTheStepsTargetTakesTaps) {
    Start("");
    ASSERT_TRUE(Ui().tutorial);
    // Each step's target, then the tap that moves the tutorial on.
    const struct {
        const char* target;
        // Called after the stray taps of its step. An assertion that fails inside one of these
        // functions leaves only that function, not the test.
        std::function<void()> next;
    } steps[] = {
        {"AdDragonBtn", [&] { ASSERT_TRUE(Tap("AdDragonBtn")); }},
        {"adArcherBtn", [&] { ASSERT_TRUE(Tap("adArcherBtn")); }},
        {"AdDragonBtn", [&] { ASSERT_TRUE(Tap("AdDragonBtn")); }},
        {"the merge", [&] { Ui().SetFightTutorial(); }},
        {"fightBtn", [] {}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.target);
        // Whatever is on screen beside the target, a tap on it opens nothing.
        for (const char* other : {"adGemsBtn", "settingBtn", "myCardBtn", "SummonBtn", "rareArcherBtn", "rareDragonBtn"}) {
            // The result is ignored on purpose: a button may be absent at this step, and both
            // outcomes are fine as long as no panel opens.
            Tap(other);
            EXPECT_FALSE(Shown("AdGemsPanel")) << other;
            EXPECT_FALSE(Shown("settingsPanel")) << other;
            EXPECT_FALSE(Shown("myCardPanel")) << other;
            EXPECT_FALSE(Shown("summonPanel")) << other;
            EXPECT_FALSE(Shown("rareArcherPanel")) << other;
            EXPECT_FALSE(Shown("rareDragonPanel")) << other;
        }
        // A working summon button requests an interstitial when tapped, so an empty list shows
        // that its tap was blocked before that point.
        EXPECT_TRUE(ads->interstitials.empty());
        step.next();
    }
    // The merge step only calls SetFightTutorial and joins no units, so all three bought units are
    // still there.
    EXPECT_EQ(PlayerUnits(), 3);
    ASSERT_TRUE(Tap("fightBtn"));
    EXPECT_TRUE(Level().startBattle);
}

TEST_F(MainMenuTest, OnOtherLevelsTheBuyButtonsNeverPulse) {
    Start(Record(2, 100, 3));
    // A null component means the pulse was never attached here, which is stricter than finding it
    // stopped.
    EXPECT_FALSE(N("AdDragonBtn")->GetComponent<engine::PulseAnimation>());
    EXPECT_FALSE(N("adArcherBtn")->GetComponent<engine::PulseAnimation>());
    EXPECT_FALSE(Ui().tutorial);
    EXPECT_FALSE(Shown("blackScreen"));
    EXPECT_EQ(TextOf("level"), "LEVEL 2");
}

TEST_F(MainMenuTest, TheBattleButtonStartsTheBattleAndCountsCoinsOnTheFightingPanel) {
    // The two saved dragons give the player a squad to fight with, so nothing has to be bought
    // first.
    Start(Record(2, 1200, 3, [](game::SaveObj& r) { r.playerDragonLevels = {5, 5}; }));
    ASSERT_TRUE(Tap("fightBtn"));
    EXPECT_TRUE(Level().startBattle);
    EXPECT_FALSE(Shown("mainMenu"));
    EXPECT_TRUE(Shown("fightingPanel"));
    EXPECT_EQ(TextOf("FightCoins"), "1.2K");
    // Coins earned in battle go straight into the wallet and refresh the label in the same call:
    // 1200 plus 300 reads as 1.5K.
    Ui().AddFightingCoins(300);
    EXPECT_EQ(Ui().userCoins, 1500);
    EXPECT_EQ(TextOf("FightCoins"), "1.5K");
}

}  // namespace
}  // namespace gametest
