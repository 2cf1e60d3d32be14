// The result panels: opening them, the reward claim (paid once, saved), the
// no-thanks buttons, the wallet top-ups, and rewards that arrive late.
#include <gtest/gtest.h>

#include "engine/ui/UiRect.h"
#include "tests/game/ui/MenuFixture.h"

namespace gametest {
namespace {

struct ResultsTest : MenuFixture {
    // A won level 2 whose battle earned `cash` (already in the wallet).
    void WinWith(int cash) {
        // This sets by hand what a finished battle leaves behind. `levelCash` is the amount the
        // result panel shows and multiplies, while the wallet already contains it; a test starting
        // with 100 coins and winning 200 therefore expects 300 before any claim.
        Squad().levelCash = cash;
        Ui().userCoins += cash;
        Level().win = true;
        Level().Win();
    }
    // The value comes back as JSON text, so numbers and flags are compared with strings such as
    // "300" or "false". The key must exist in the record, because `operator[]` on a const json
    // object cannot add a missing one.
    std::string Saved(const std::string& key) {
        const auto record = nlohmann::json::parse(Stored());
        return record[key].dump();
    }
};

TEST_F(ResultsTest, WinOpensOnceWithTheBattleCoinsAndAHeavyHaptic) {
    Start(Record(2, 100, 3));
    // The fighting panel is switched on first so that its closing by the win can be observed.
    Ui().fightingPanel->SetActive(true);
    WinWith(1500);
    EXPECT_TRUE(Shown("winPanel"));
    EXPECT_FALSE(Shown("fightingPanel"));
    EXPECT_TRUE(Shown("winNoThanks"));
    EXPECT_EQ(TextOf("levelWinCoins"), "1.5K");
    // The wallet label includes the battle's coins: 100 + 1500 = 1600, shown as 1.6K.
    EXPECT_EQ(TextOf("winPanelCoinsText"), "1.6K");
    EXPECT_EQ(haptics->heavy, 1);
    EXPECT_EQ(sound->Count("DialTick"), 1);
    // A repeated call must do nothing, which the unchanged haptic count shows.
    Ui().Win();
    EXPECT_EQ(haptics->heavy, 1);
    // Failed after Win switches to the fail panel; the reward label still follows `win`.
    Ui().Failed();
    EXPECT_TRUE(Shown("failedPanel"));
    EXPECT_FALSE(Shown("winPanel"));
    // The reward label is refreshed by a frame, so it is read only after a step.
    eng->Step();
    EXPECT_EQ(TextOf("levelWinRewardedCoins"), game::UiManager::ShortNumber(static_cast<float>(Ui().rewardedCash)));
}

TEST_F(ResultsTest, TheCoinsFlyOneByOneToTheWalletLabelAndVanish) {
    Start(Record(2, 100, 3));
    WinWith(100);
    engine::Node* coins = Ui().coinAnimation.Get();
    ASSERT_TRUE(coins && coins->ActiveSelf());
    const engine::Vector2 target = N("winPanelCoinsText")->GetComponent<engine::UiRect>()->anchoredPosition;
    // A value of -1 marks a coin not seen yet. Only the first frame in which a coin is active is
    // recorded.
    std::vector<double> shownAt(static_cast<std::size_t>(coins->ChildCount()), -1.0);
    const double start = engine::Time::GameTime();
    // At 60 frames a second this covers three seconds, enough for the coins to appear, fly and
    // vanish.
    for (int frame = 0; frame < 60 * 3; ++frame) {
        eng->Step();
        for (int i = 0; i < coins->ChildCount(); ++i) {
            if (shownAt[static_cast<std::size_t>(i)] < 0 && coins->GetChild(i)->ActiveSelf()) {
                shownAt[static_cast<std::size_t>(i)] = engine::Time::GameTime() - start;
            }
        }
    }
    for (int i = 0; i < coins->ChildCount(); ++i) {
        SCOPED_TRACE(i);
        // Delay i x 0.1 s plus 0.1 to 0.5 s.
        EXPECT_GE(shownAt[static_cast<std::size_t>(i)], 0.1 * i + 0.1 - 0.02);
        // For coin 3 the window is 0.4 to 0.8 s. The extra 0.02 s covers the frame of about 0.017
        // s by which the observation can lag.
        EXPECT_LE(shownAt[static_cast<std::size_t>(i)], 0.1 * i + 0.5 + 0.02);
        engine::Node* c = coins->GetChild(i);
        EXPECT_FALSE(c->ActiveSelf());
        const engine::Vector2 at = c->GetComponent<engine::UiRect>()->anchoredPosition;
        EXPECT_NEAR(at.x, target.x, 0.01f);
        EXPECT_NEAR(at.y, target.y, 0.01f);
    }
    // The parent node has to go inactive as well, not just the coins under it.
    EXPECT_FALSE(coins->ActiveSelf());
}

TEST_F(ResultsTest, TheClaimPaysTheOfferedRewardOnceSavesAndReloads) {
    Start(Record(2, 100, 3));
    WinWith(200);
    eng->StepSeconds(0.5);  // the arrow near -7.5 degrees: 5x
    ASSERT_EQ(Ui().rewardedCash, 1000);
    // Answers are held back until `Answer` is called, so two taps can leave two requests open at
    // the same time.
    ads->holdRewarded = true;
    ASSERT_TRUE(Tap("winClaimBtn"));
    ASSERT_TRUE(Tap("winClaimBtn"));
    EXPECT_EQ(ads->rewarded, (std::vector<std::string>{"ClaimRewardedCash", "ClaimRewardedCash"}));
    // The dial keeps moving while the advertisement plays; the value of the
    // moment of the reward is paid.
    const std::int32_t offered = Ui().rewardedCash;
    ads->Answer(true);
    ads->Answer(true);  // a second confirmation is ignored
    // 300 is the starting 100 plus the battle's 200. A second payment would add `offered` once
    // more.
    EXPECT_EQ(Ui().userCoins, 300 + offered);
    EXPECT_TRUE(Ui().claimRewardOnce);
    EXPECT_TRUE(Ui().stopArrowMovement);
    EXPECT_TRUE(Ui().winArrow->_cantMove);
    EXPECT_EQ(Saved("userCoins"), std::to_string(300 + offered));
    // The claim saves the next level along with the coins, so the reload below starts level 3.
    EXPECT_EQ(Saved("Level"), "3");
    EXPECT_EQ(analytics->events.back(), "MultiplyLvlCoins:true");
    EXPECT_EQ(sound->Count("DialCashReward"), 1);
    eng->StepSeconds(1.0);
    EXPECT_EQ(Level().loadLevel, 3);
    // After the reload the wallet comes from the saved record, and the amount must still contain
    // the reward just once.
    EXPECT_EQ(Ui().userCoins, 300 + offered);
}

TEST_F(ResultsTest, ARefusedClaimLeavesThePanelOpenAndTheDialMoving) {
    Start(Record(2, 100, 3));
    WinWith(200);
    ads->rewardedOutcome = false;
    ASSERT_TRUE(Tap("winClaimBtn"));
    eng->StepSeconds(0.5);
    EXPECT_TRUE(Shown("winPanel"));
    EXPECT_FALSE(Ui().claimRewardOnce);
    EXPECT_EQ(Ui().userCoins, 300);
    // The previous test finds the arrow near -7.5 degrees after half a second, so a negative angle
    // here shows that the refusal did not stop the dial.
    EXPECT_LT(Ui().winArrow->_currentRotation, 0.0f);
}

TEST_F(ResultsTest, AClaimOfABattleWithoutCoinsAddsNothingButSavesAndReloads) {
    Start(Record(2, 100, 3));
    WinWith(0);
    ASSERT_TRUE(Tap("winClaimBtn"));  // the scene reloads at the end of this frame
    // Any multiple of zero coins is zero, so the wallet stays at 100 while the level still
    // advances.
    EXPECT_EQ(Saved("userCoins"), "100");
    EXPECT_EQ(Saved("Level"), "3");
    RunToNextLevel();
    EXPECT_EQ(Level().loadLevel, 3);
}

TEST_F(ResultsTest, NoThanksRequestsItsInterstitialAndStartsTheNextLevelWithoutExtraCoins) {
    Start(Record(2, 100, 3));
    WinWith(50);
    ASSERT_TRUE(Tap("winNoThanks"));
    EXPECT_EQ(ads->interstitials.back(), "Complete_OnThanksBtn");
    EXPECT_EQ(sound->Count("ButtonClick"), 1);
    RunToNextLevel();
    EXPECT_EQ(Level().loadLevel, 3);
    // The 50 coins of the battle were already in the wallet, so declining the multiplier leaves
    // 100 + 50.
    EXPECT_EQ(Ui().userCoins, 150);

    // After a failure the same button path reloads level 3 instead of moving on to 4.
    Level().Failed();
    ASSERT_TRUE(Tap("failedNoThanks"));
    EXPECT_EQ(ads->interstitials.back(), "Fail_OnThanksBtn");
    RunToNextLevel();
    EXPECT_EQ(Level().loadLevel, 3);
}

TEST_F(ResultsTest, TheFailPanelShowsTheShareOfEnemyHealthRemoved) {
    Start(Record(2, 100, 3));
    // 50 of 200 left gives 1 - 50/200 = 0.75. A total of 0 gives 0 instead of a division by zero,
    // 150 of 100 would be -0.5 and is held at 0, and -20 of 100 would be 1.2 and is held at 1.
    const struct {
        int total, remaining;
        float share;
    } cases[] = {{200, 50, 0.75f}, {0, 0, 0.0f}, {100, 150, 0.0f}, {100, -20, 1.0f}};
    for (const auto& c : cases) {
        Level().aiTotalHealth = c.total;
        Level().aiHealthRemaining = c.remaining;
        // Unlike a repeated `Win`, each call here works out the share again, which lets one scene
        // serve all four cases.
        Ui().Failed();
        EXPECT_FLOAT_EQ(Ui().damage, c.share) << c.total << " " << c.remaining;
        EXPECT_FLOAT_EQ(Ui().fillDamage->FillAmount(), c.share);
    }
    EXPECT_TRUE(Shown("failedPanel"));
    eng->Step();
    // On the fail panel it is the fail label that shows the offer.
    EXPECT_EQ(TextOf("levelfailedRewardedCoins"), "0");
}

// A top-up is saved as it is paid (a player may quit before the level
// ends); only the wallet changes in the stored record.
TEST_F(ResultsTest, TopUpsShareOnePlacementAndSaveOnlyTheWallet) {
    Start(Record(2, 100, 3));
    ASSERT_TRUE(Tap("adGemsBtn"));
    EXPECT_TRUE(Shown("AdGemsPanel"));
    EXPECT_EQ(ads->interstitials, (std::vector<std::string>{"AdGemsButton"}));
    // The snapshot is taken after the panel has opened and before the first reward, so any later
    // difference comes from the top-ups.
    const std::string before = Stored();
    ASSERT_TRUE(Tap("addRewardedCoinsBtn"));
    EXPECT_EQ(Ui().userCoins, 600);
    EXPECT_EQ(TextOf("mainMenuCoins"), "600");
    ASSERT_TRUE(Tap("addRewardedDiamondsBtn"));
    EXPECT_EQ(Ui().userDiamonds, 53);
    EXPECT_EQ(TextOf("diamonds"), "53");
    // Coins and diamonds are requested under the same placement name, so this list cannot tell
    // which of the two was asked for.
    EXPECT_EQ(ads->rewarded, (std::vector<std::string>{"ClaimRewardedDiamonds", "ClaimRewardedDiamonds"}));
    EXPECT_EQ(sound->Count("DialCashReward"), 2);
    // The expected record is made by editing the old text, and comparing it whole proves that no
    // other field changed. The counts 17 and 16 are the lengths of the searched pieces and must
    // follow them if the starting amounts change.
    std::string expected = before;
    expected.replace(expected.find("\"userDiamonds\":3,"), 17, "\"userDiamonds\":53,");
    expected.replace(expected.find("\"userCoins\":100,"), 16, "\"userCoins\":600,");
    EXPECT_EQ(Stored(), expected);
    ads->rewardedOutcome = false;
    ASSERT_TRUE(Tap("addRewardedCoinsBtn"));
    EXPECT_EQ(Ui().userCoins, 600);
    EXPECT_EQ(Stored(), expected) << "an ad not watched to its end saved something";
}

TEST_F(ResultsTest, ARewardArrivingAfterTheSceneReloadedGrantsNothing) {
    Start(Record(2, 100, 3));
    // Held answers stay in `ads->pending` across the reload, so they arrive when the scene that
    // asked for them is gone.
    ads->holdRewarded = true;
    Ui().showdragonAd = true;
    ASSERT_TRUE(Tap("AdDragonBtn"));
    WinWith(100);
    ASSERT_TRUE(Tap("winClaimBtn"));
    ASSERT_TRUE(Tap("winNoThanks"));
    RunToNextLevel();
    ASSERT_EQ(Level().loadLevel, 3);
    // The wallet is read in the new scene, before the late answers are delivered.
    const std::int64_t coins = Ui().userCoins;
    while (!ads->pending.empty()) ads->Answer(true);
    eng->StepSeconds(1.0);
    EXPECT_EQ(Ui().userCoins, coins);
    EXPECT_FALSE(Ui().claimRewardOnce);
    // The board must hold exactly the units listed in the save, so a late dragon would show up as
    // one too many.
    EXPECT_EQ(PlayerUnits(), static_cast<int>(Level().savedData.playerDragonLevels.size() + Level().savedData.playerArcherLevels.size()));
    EXPECT_TRUE(engine::Log::Contains("arrived after its scene closed; nothing granted"));
}

TEST_F(ResultsTest, TheWinPanelOfLevelFiveOpensTheRatingPanelOncePerInstall) {
    Start(Record(5, 100, 3));
    // The rest of the test depends on the level having been set up for the rating panel, so it
    // stops here if that is not so.
    ASSERT_TRUE(Level().isRateUsPanel);
    WinWith(10);
    EXPECT_TRUE(Shown("rateUsPanel"));
    // The flag is written to the save as the panel opens, before the player has answered.
    EXPECT_EQ(Saved("rateUsPanelTutorial"), "false");
    ASSERT_TRUE(Tap("rateUsBackBtn"));
    EXPECT_FALSE(Shown("rateUsPanel"));
    // Level 5 again (a replayed record): the panel stays closed.
    Start(Stored().replace(Stored().find("\"Level\":6"), 9, "\"Level\":5"));
    // Only the level was put back to 5 in the record. The stored `rateUsPanelTutorial` is still
    // false, and that keeps the panel closed.
    WinWith(10);
    EXPECT_FALSE(Shown("rateUsPanel"));
}

}  // namespace
}  // namespace gametest
