// Rare units (buttons from the unlock level, free grants at levels 11 and
// 12, the automatic panel after two failures), the card panels and the
// new-warrior card.
#include <gtest/gtest.h>

#include "game/units/ArcherHandler.h"
#include "game/units/BattlePositionerHandler.h"
#include "game/units/DragonHandler.h"
#include "platform/common/DeviceSession.h"
#include "tests/game/ui/MenuFixture.h"

namespace gametest {
namespace {

using game::UiManager;

struct RareTest : MenuFixture {
    // Rare units are recognised here by their level alone: a granted archer carries 11 and a
    // granted dragon 13. A null child and a child with neither handler both give -1, so a wrong
    // index shows up as a failed comparison instead of a crash.
    int PlayerLevelOf(int child) {
        engine::Node* n = Squad().Player->GetChild(child);
        if (!n) return -1;
        if (auto* a = n->GetComponent<game::ArcherHandler>()) return a->level;
        if (auto* d = n->GetComponent<game::DragonHandler>()) return d->level;
        return -1;
    }
};

TEST_F(RareTest, RareButtonsShowFromTheUnlockLevelOn) {
    const struct {
        int level, unlock;
        bool shown;
    } cases[] = {{4, 5, false}, {5, 5, true}, {7, 5, true}};
    // The middle row pins the comparison as inclusive: player level 5 with unlock level 5 already
    // shows the buttons, while level 4 does not.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        Start(Record(c.level, 0, 3, [&](game::SaveObj& r) { r.rareUnlockLevel = c.unlock; }));
        EXPECT_EQ(Shown("rareArcherBtn"), c.shown);
        EXPECT_EQ(Shown("rareDragonBtn"), c.shown);
        // Reaching the unlock level brings the buttons but does not open a panel by itself.
        EXPECT_FALSE(Shown("rareArcherPanel"));
    }
}

TEST_F(RareTest, TwoFailuresOpenARarePanelAlternatingEvenBelowTheUnlockLevel) {
    // An unlock level of 50 at player level 2 keeps the buttons hidden, so the panel can open only
    // because of the two failures. `randomBool` picks the kind, true for the archer and false for
    // the dragon. With the archer's free grant cleared its panel has to offer the advertisement
    // view.
    auto failedTwice = [](bool randomBool) {
        return Record(2, 0, 3, [randomBool](game::SaveObj& r) {
            r.rareUnlockLevel = 50;
            r.failedTimes = 2;
            r.randomBool = randomBool;
            r.rareArcherFreeOnce = false;
        });
    };
    Start(failedTwice(true));
    EXPECT_FALSE(Shown("rareArcherBtn"));
    EXPECT_TRUE(Shown("rareArcherPanel"));
    EXPECT_FALSE(Shown("rareDragonPanel"));
    EXPECT_FALSE(Ui().freeRareArcherActived);
    EXPECT_TRUE(Shown("getArcherRewardAdView"));
    EXPECT_FALSE(Shown("getArcherRewardFreeView"));
    // The menu's preview model is hidden while the rare panel is up; the back button brings it
    // back.
    EXPECT_FALSE(Shown("uiArcherModel"));
    // The flipped turn goes into the next save.
    EXPECT_FALSE(Level().savedData.randomBool);
    // The turn is flipped in memory when the panel opens, and the explicit save carries it into
    // the stored record.
    Level().Save();
    EXPECT_NE(Stored().find("\"randomBool\":false"), std::string::npos);

    // Starting from the flipped value opens the other kind and flips the turn back to true, which
    // is what makes the panels alternate.
    Start(failedTwice(false));
    EXPECT_TRUE(Shown("rareDragonPanel"));
    EXPECT_FALSE(Shown("rareArcherPanel"));
    EXPECT_TRUE(Ui().freeRareDragonActivated);  // the dragon's free grant is still pending
    EXPECT_TRUE(Shown("getDragonRewardFreeView"));
    EXPECT_TRUE(Level().savedData.randomBool);
}

TEST_F(RareTest, AtLevelElevenTheFreeArcherIsGrantedWithoutAnAdvertisementThenTheNextAsksForOne) {
    // The record is left unedited, so the archer's free grant is still pending when level 11
    // starts.
    Start(Record(11, 0, 3));
    EXPECT_TRUE(Shown("rareArcherPanel"));
    EXPECT_TRUE(Ui().freeRareArcherActived);
    EXPECT_TRUE(Shown("getArcherRewardFreeView"));
    EXPECT_FALSE(Shown("rareArcherBtn"));
    EXPECT_FALSE(Shown("rareDragonBtn"));
    ASSERT_TRUE(Tap("getArcherRewardBtn"));
    // An empty request list is the proof that the free path went round the advertisement.
    EXPECT_TRUE(ads->rewarded.empty());
    EXPECT_TRUE(Ui().freeRareArcherConsumed);
    EXPECT_TRUE(Ui().openRareArcher);
    EXPECT_FALSE(Shown("rareArcherPanel"));
    EXPECT_EQ(Ui().rareArcherBtn->Parent(), Ui().mainMenu.Get());
    EXPECT_EQ(analytics->events, (std::vector<std::string>{"SelectedRareCharacter:Archer"}));
    // The unit is counted after a frame has run, not straight after the tap.
    eng->Step();
    ASSERT_EQ(PlayerUnits(), 1);
    EXPECT_EQ(PlayerLevelOf(0), 11);
    // The consumed grant is cleared in the save.
    Level().Save();
    EXPECT_NE(Stored().find("\"rareArcherFreeOnce\":false"), std::string::npos);

    // Opened again, the grant needs an advertisement; a refusal grants nothing.
    Ui().rareArcherPanel->SetActive(true);
    // The fake advertisement now answers with a refusal. The half second stepped below gives a
    // wrongly delayed grant time to appear before the units are counted.
    ads->rewardedOutcome = false;
    ASSERT_TRUE(Tap("getArcherRewardBtn"));
    EXPECT_EQ(ads->rewarded, (std::vector<std::string>{"RewardedRareArcher"}));
    eng->StepSeconds(0.5);
    EXPECT_EQ(PlayerUnits(), 1);
    EXPECT_TRUE(Shown("rareArcherPanel"));
    // The refusal left the panel open, so the same button can be tapped again without reopening
    // it. The unit count then reaches 2: the free archer and the rewarded one.
    ads->rewardedOutcome = true;
    ASSERT_TRUE(Tap("getArcherRewardBtn"));
    eng->StepSeconds(0.2);
    EXPECT_FALSE(Shown("rareArcherPanel"));
    EXPECT_EQ(PlayerUnits(), 2);
    EXPECT_EQ(analytics->events.back(), "SelectedRareCharacter:Archer");
}

TEST_F(RareTest, AtLevelTwelveTheFreeDragonPanelOpens) {
    // The archer's grant is marked as used, which leaves the dragon's as the pending one, and its
    // panel is the one that opens at level 12.
    Start(Record(12, 0, 3, [](game::SaveObj& r) { r.rareArcherFreeOnce = false; }));
    EXPECT_TRUE(Shown("rareDragonPanel"));
    EXPECT_TRUE(Ui().freeRareDragonActivated);
    ASSERT_TRUE(Tap("getDragonRewardBtn"));
    EXPECT_TRUE(ads->rewarded.empty());
    eng->Step();
    ASSERT_EQ(PlayerUnits(), 1);
    // The dragon granted at player level 12 is a level 13 unit, so the two numbers must not be
    // expected to match as they do for the archer at 11.
    EXPECT_EQ(PlayerLevelOf(0), 13);
    EXPECT_TRUE(Ui().openRareDragon);
}

TEST_F(RareTest, TheMainMenuRareButtonOpensItsPanelAndBackRestoresThePreviews) {
    // Level 5 is past the unlock level of 3, so the buttons are there from the start. With the
    // dragon's free grant cleared, the panel opens without an active free grant.
    Start(Record(5, 0, 3, [](game::SaveObj& r) {
        r.rareUnlockLevel = 3;
        r.rareDragonFreeOnce = false;
    }));
    ASSERT_TRUE(Tap("rareDragonBtn"));
    EXPECT_TRUE(Shown("rareDragonPanel"));
    EXPECT_FALSE(Ui().freeRareDragonActivated);
    EXPECT_FALSE(Shown("uiDragonModel"));
    // Back has to restore both preview models, not just the one of the kind whose panel was open.
    ASSERT_TRUE(Tap("backBtn"));
    EXPECT_FALSE(Shown("rareDragonPanel"));
    EXPECT_TRUE(Shown("uiDragonModel"));
    EXPECT_TRUE(Shown("uiArcherModel"));
}

TEST_F(RareTest, ClosingTheFreeRarePanelLeavesTheGrantForThisLevel) {
    // Each row ties a player level to its automatic panel, the button that reopens it and the
    // level of the unit granted.
    const struct {
        int level;
        const char* panel;
        const char* button;
        int grantedLevel;
    } cases[] = {{11, "rareArcherPanel", "rareArcherBtn", 11}, {12, "rareDragonPanel", "rareDragonBtn", 13}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // The archer's grant is pending only in the level 11 row; in the level 12 row it is
        // cleared so that the dragon's panel opens.
        Start(Record(c.level, 0, 3, [&](game::SaveObj& r) { r.rareArcherFreeOnce = c.level == 11; }));
        ASSERT_TRUE(Shown(c.panel));
        // Closing the panel must not consume the grant, or the later tap on the claim button would
        // request an advertisement.
        ASSERT_TRUE(Tap("backBtn"));
        EXPECT_FALSE(Shown(c.panel));
        // Both rare buttons are back; the free one still grants without an advertisement.
        EXPECT_TRUE(Shown("rareArcherBtn"));
        EXPECT_TRUE(Shown("rareDragonBtn"));
        ASSERT_TRUE(Tap(c.button));
        ASSERT_TRUE(Shown(c.panel));
        ASSERT_TRUE(Tap(c.level == 11 ? "getArcherRewardBtn" : "getDragonRewardBtn"));
        EXPECT_TRUE(ads->rewarded.empty());
        eng->Step();
        ASSERT_EQ(PlayerUnits(), 1);
        EXPECT_EQ(PlayerLevelOf(0), c.grantedLevel);
        // The granted kind's button is gone for the level; back does not bring it again.
        EXPECT_FALSE(Shown(c.button));
        // This is the handler that brought both buttons back earlier, called directly this time.
        // It has to leave out the kind that was already granted.
        Ui().OnClickBackBtn();
        EXPECT_FALSE(Shown(c.button));
    }
    // Below the unlock level an automatic panel closes without bringing any button.
    Start(Record(2, 0, 3, [](game::SaveObj& r) {
        r.rareUnlockLevel = 50;
        r.failedTimes = 2;
    }));
    // The record does not set `randomBool`, so the check accepts either kind of panel.
    ASSERT_TRUE(Shown("rareArcherPanel") || Shown("rareDragonPanel"));
    ASSERT_TRUE(Tap("backBtn"));
    EXPECT_FALSE(Shown("rareArcherBtn"));
    EXPECT_FALSE(Shown("rareDragonBtn"));
}

TEST_F(RareTest, ARareUnitThatFindsNoSlotIsNotUsedUpAndThePlayerIsTold) {
    // The current session is asked for on each call, so no pointer to it is held across the second
    // `Start` in this test.
    auto toasts = [] { return platform::DeviceSession::Current()->Toasts(); };
    // The placeholder text avoids calling `back()` on an empty list and makes a missing toast
    // readable in the failure output.
    auto lastToast = [&] {
        const std::vector<std::string> shown = toasts();
        return shown.empty() ? std::string("(no toast)") : shown.back();
    };
    // The free archer of level 11 on a full board.
    Start(Record(11, 0, 3));
    // `AddNewDragon` returns false once it finds no slot, which ends the loop. Filling the board
    // with dragons leaves no room for the archer either.
    while (Squad().AddNewDragon(0)) {}
    eng->Step();
    // The count is taken after the step, so it includes all the dragons just added and can serve
    // as the reference for the rest of the test.
    const int full = PlayerUnits();
    ASSERT_TRUE(Shown("rareArcherPanel"));
    ASSERT_TRUE(Tap("getArcherRewardBtn"));
    eng->Step();
    EXPECT_EQ(PlayerUnits(), full);
    EXPECT_FALSE(Ui().freeRareArcherConsumed);
    EXPECT_FALSE(Ui().openRareArcher);
    EXPECT_TRUE(Shown("rareArcherPanel"));
    EXPECT_TRUE(Shown("getArcherRewardFreeView"));
    // The selection event belongs to a unit that was placed, so a failed placement must not report
    // one.
    EXPECT_TRUE(analytics->events.empty());
    EXPECT_EQ(lastToast(), UiManager::kBoardFullMessage);
    Level().Save();
    EXPECT_NE(Stored().find("\"rareArcherFreeOnce\":true"), std::string::npos);
    // A slot freed, the same free grant places the archer.
    engine::Node* first = Squad().Player->GetChild(0);
    // The highlighter flag marks a slot as occupied. The test clears it by hand, and does so
    // before destroying the dragon because the slot is reached through that dragon's handler.
    first->GetComponent<game::DragonHandler>()->_currentBattlePositionerHandler->SetEnableBaseHighLighter(false);
    eng->Destroy(first);
    eng->StepSeconds(0.5);
    ASSERT_TRUE(Tap("getArcherRewardBtn"));
    eng->Step();
    // One dragon went and one archer came, so the total is back at the full count.
    EXPECT_EQ(PlayerUnits(), full);
    EXPECT_TRUE(Ui().freeRareArcherConsumed);
    // Neither tap requested an advertisement: the grant that failed on the full board was still
    // free the second time.
    EXPECT_TRUE(ads->rewarded.empty());

    // The rewarded dragon on a full board: the button stays for another try.
    Start(Record(5, 0, 3, [](game::SaveObj& r) {
        r.rareUnlockLevel = 3;
        r.rareDragonFreeOnce = false;
    }));
    while (Squad().AddNewDragon(0)) {}
    eng->Step();
    // The toasts are counted first because the same message was already shown above; comparing
    // only the last text could pass on the old one.
    const std::size_t toastsBefore = toasts().size();
    ASSERT_TRUE(Tap("rareDragonBtn"));
    ASSERT_TRUE(Tap("getDragonRewardBtn"));
    EXPECT_EQ(ads->rewarded, (std::vector<std::string>{"RewardedRareDragon"}));
    eng->StepSeconds(0.3);
    // `openRareDragon` has to stay false here, since a granted kind's button no longer returns on
    // back.
    EXPECT_FALSE(Ui().openRareDragon);
    EXPECT_TRUE(Shown("rareDragonPanel"));
    ASSERT_EQ(toasts().size(), toastsBefore + 1);
    EXPECT_EQ(lastToast(), UiManager::kBoardFullMessage);
    ASSERT_TRUE(Tap("backBtn"));
    EXPECT_TRUE(Shown("rareDragonBtn"));
}

struct CardsTest : MenuFixture {};

// The wallet changes during a level (a battle pays, a purchase costs): both
// card panels show the one of the moment they open, not the level's start.
TEST_F(CardsTest, CardPanelsOpenWithTheCurrentWallet) {
    for (const char* button : {"myCardBtn", "SummonBtn"}) {
        SCOPED_TRACE(button);
        Start(Record(2, 1234, 40));
        // The wallet is changed after `Start`, so a panel still showing the level's opening values
        // would read 1.2K and 40 instead.
        Ui().userCoins = 56789;
        Ui().userDiamonds = 7;
        ASSERT_TRUE(Tap(button));
        // The buttons and panels do not share a naming scheme, so the label prefix is chosen by
        // hand for each button.
        const std::string prefix = std::string(button) == "myCardBtn" ? "myCardPanel" : "summonPanel";
        // The short form rounds to one decimal: 56789 becomes 56.8K. Amounts below a thousand,
        // such as 7, are written in full.
        EXPECT_EQ(TextOf(prefix + "Coins"), "56.8K");
        EXPECT_EQ(TextOf(prefix + "Diamonds"), "7");
    }
}

TEST_F(CardsTest, MyCardsShowTheUnlockedLevelsAndBlockDraggingUntilBack) {
    Start(Record(2, 1234, 4321, [](game::SaveObj& r) {
        r.dinoLevel = 3;
        r.archerLevel = 2;
    }));
    ASSERT_TRUE(Tap("myCardBtn"));
    EXPECT_TRUE(Shown("myCardPanel"));
    EXPECT_TRUE(UiManager::staticStopDragging);
    // The hook must report the same state as the static flag, so both are checked.
    EXPECT_TRUE(game::MenuHooks::DraggingStopped());
    EXPECT_EQ(ads->interstitials, (std::vector<std::string>{"myCardButton"}));
    EXPECT_EQ(Ui().unlockedDrageonLevel, 3);
    EXPECT_EQ(Ui().unlockedArcherlevel, 2);
    // With `dinoLevel` 3, cards 1 to 3 show their unlocked picture and 4 to 13 their locked one.
    // Both nodes are checked for each card, since showing both or neither would be wrong too.
    for (int level = 1; level <= 13; ++level) {
        const std::string card = "myCardDragon" + std::to_string(level);
        EXPECT_EQ(N(card + "Unlocked")->ActiveSelf(), level <= 3) << card;
        EXPECT_EQ(N(card + "Locked")->ActiveSelf(), level > 3) << card;
    }
    // The node's own flag is read because the archer tab is opened only further down.
    EXPECT_TRUE(N("myCardArcher2Unlocked")->ActiveSelf());
    EXPECT_FALSE(N("myCardArcher3Unlocked")->ActiveSelf());
    // Tabs: the archer list, then back to the dragons; labels in the short form.
    ASSERT_TRUE(Tap("myCardArcherButton"));
    EXPECT_TRUE(Ui().isMyCardArcherPanel);
    EXPECT_TRUE(Shown("myCardArcherList"));
    EXPECT_FALSE(Shown("myCardDragonList"));
    EXPECT_TRUE(Shown("myCardArcherButtonHighlight"));
    EXPECT_FALSE(Shown("myCardDragonButtonHighlight"));
    EXPECT_EQ(TextOf("myCardPanelCoins"), "1.2K");
    EXPECT_EQ(TextOf("myCardPanelDiamonds"), "4.3K");
    // The main menu shows diamonds in full.
    EXPECT_EQ(TextOf("diamonds"), "4321");
    ASSERT_TRUE(Tap("myCardDragonButton"));
    EXPECT_TRUE(Shown("myCardDragonList"));
    EXPECT_FALSE(Shown("myCardArcherList"));
    ASSERT_TRUE(Tap("backBtn"));
    EXPECT_FALSE(Shown("myCardPanel"));
    EXPECT_FALSE(UiManager::staticStopDragging);
}

TEST_F(CardsTest, TheNewWarriorCardHoldsTheGameClockUntilContinue) {
    Start(Record(2, 0, 3));
    // The first argument 0 selects the dragon view and the second the card, so picture 3 shows and
    // picture 2 stays hidden.
    Ui().NewWarriorUnlocked(0, 3);
    EXPECT_TRUE(Shown("newWarriorPanel"));
    EXPECT_TRUE(Shown("newWarriorDragonView"));
    EXPECT_TRUE(Shown("newWarriorDragon3"));
    EXPECT_FALSE(Shown("newWarriorDragon2"));
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    // Frames keep running during the second that follows, but with a time scale of 0 they add
    // nothing to the game clock, which is why the two times can be compared for exact equality.
    const double before = engine::Time::GameTime();
    eng->StepSeconds(1.0);
    EXPECT_EQ(engine::Time::GameTime(), before);
    ASSERT_TRUE(Tap("newWarriorContinueBtn"));
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Shown("newWarriorPanel"));
    // A card index outside the pictures shows none and is logged.
    Ui().NewWarriorUnlocked(1, 42);
    EXPECT_TRUE(engine::Log::Contains("NewWarriorUnlocked: no card 42"));
    // The continue button must still respond after a bad index, so that the player has a way out
    // of the card.
    ASSERT_TRUE(Tap("newWarriorContinueBtn"));
}

}  // namespace
}  // namespace gametest
