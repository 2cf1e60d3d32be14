// Buying units with coins, the advertisement modes of the buy buttons, the
// free units and hot offers they grant, and the summon cards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/ui/SummonCardHandler.h"
#include "game/units/DragonHandler.h"
#include "tests/game/ui/MenuFixture.h"

namespace gametest {
namespace {

using game::UiManager;

// Prices are read from the level row of the running scene, so Start must run before DragonPrice,
// ArcherPrice or FillBoard is called.
struct BuyingTest : MenuFixture {
    // The price of level 2's first dragon / archer, from its row.
    int DragonPrice() { return Level().level.initialDragonSpawnAmount; }
    int ArcherPrice() { return Level().level.initialArcherSpawnAmount; }
    // Adds dragons through the squad, not the buy button, so no coins are spent and no purchase
    // sound plays. The loop depends on AddNewDragon returning false once there is no room left.
    void FillBoard() {
        while (Squad().AddNewDragon(0)) {}
        eng->Step();
    }
};

TEST_F(BuyingTest, EachPurchaseCostsHalfAgainAsMuchWithinTheLevel) {
    Start(Record(2, 100000, 3));
    // A fixed price replaces the one from the level row, so the series below does not depend on
    // level data.
    Ui().dragonAmount = 100;
    std::vector<int> prices{Ui().dragonAmount};
    std::int64_t coins = Ui().userCoins;
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(Tap("AdDragonBtn"));
        // The charge is the price shown before the tap; the raise applies only to the next
        // purchase. The expected balance is therefore lowered before the new price is recorded.
        coins -= prices.back();
        EXPECT_EQ(Ui().userCoins, coins);
        prices.push_back(Ui().dragonAmount);
    }
    // Each raise drops the fraction before the next one builds on it: 225 gives 337.5, kept as
    // 337; 337 gives 505.5, kept as 505; 505 gives 757.5, kept as 757.
    EXPECT_EQ(prices, (std::vector<int>{100, 150, 225, 337, 505, 757}));
    EXPECT_EQ(PlayerUnits(), 5);
    EXPECT_EQ(TextOf("adDragonBtnCoins"), "757");
    EXPECT_EQ(sound->Count("Purchase"), 5);
}

TEST_F(BuyingTest, ABalanceEqualToThePriceBuysWithCoinsOneLessTurnsToAdvertisementMode) {
    // This first start serves only to read the level's prices. The loop then boots a new scene for
    // each balance, because the mode under test is the one chosen at the start.
    Start(Record(2, 0, 3));
    const int dragon = DragonPrice(), archer = ArcherPrice();
    ASSERT_LE(archer, dragon);
    for (const std::int64_t coins : {static_cast<std::int64_t>(dragon), static_cast<std::int64_t>(dragon) - 1}) {
        SCOPED_TRACE(coins);
        Start(Record(2, coins, 3));
        // The comparison is strict: with a price of 100, a balance of 100 stays in coin mode and
        // 99 shows the advertisement view.
        const bool adMode = coins < dragon;
        EXPECT_EQ(Ui().showdragonAd, adMode);
        EXPECT_EQ(Shown("dragonCoinView"), !adMode);
        EXPECT_EQ(Shown("dragonAdView"), adMode);
        EXPECT_FALSE(Shown("dragonHotView"));
        if (adMode) {
            // The live ad-aware component may already show its loading look.
            ASSERT_FALSE(ads->iconUpdates.empty());
            EXPECT_EQ(ads->iconUpdates.front(), "AdDragonBtn:" + Ui().dragonAdImage);
        }
    }
}

TEST_F(BuyingTest, TheLastAffordablePurchaseSwitchesBothButtons) {
    // The price has to be known before the real record can be written, so a throwaway scene is
    // booted just to read it. The archer's price below comes from that same scene.
    const int dragonPrice = [&] {
        Start(Record(2, 0, 3));
        return DragonPrice();
    }();
    const int archerPrice = ArcherPrice();
    // After the dragon, less than the archer's price remains.
    Start(Record(2, dragonPrice + archerPrice - 1, 3));
    ASSERT_FALSE(Ui().showdragonAd);
    ASSERT_FALSE(Ui().showArcherAd);
    ASSERT_TRUE(Tap("AdDragonBtn"));
    // With prices of 100 and 80, say, the wallet starts at 179 and is left with 79, too little for
    // the archer and for the dragon, whose price has gone up as well.
    EXPECT_EQ(Ui().userCoins, archerPrice - 1);
    EXPECT_TRUE(Ui().showdragonAd);
    EXPECT_TRUE(Ui().showArcherAd);
    EXPECT_TRUE(Shown("dragonAdView"));
    EXPECT_TRUE(Shown("archerAdView"));
}

TEST_F(BuyingTest, EveryPurchaseTestsBothKindsAndNoTapChargesMoreThanTheBalance) {
    // A dragon leaves enough for the next dragon but not for the archer.
    Start(Record(2, 1000, 3));
    // After the purchase 900 coins remain: enough for the next dragon at 150, too few for the
    // archer at 950. Only the archer's button may change, although the dragon's was tapped.
    Ui().dragonAmount = 100;
    Ui().archerAmount = 950;
    ASSERT_TRUE(Tap("AdDragonBtn"));
    EXPECT_EQ(Ui().userCoins, 900);
    EXPECT_FALSE(Ui().showdragonAd);
    EXPECT_TRUE(Ui().showArcherAd);
    EXPECT_TRUE(Shown("archerAdView"));
    EXPECT_FALSE(Shown("archerCoinView"));
    // In advertisement mode the same button asks for a rewarded video and leaves the wallet alone.
    ASSERT_TRUE(Tap("adArcherBtn"));
    EXPECT_EQ(ads->rewarded, (std::vector<std::string>{"ClaimRewardedArcher"}));
    EXPECT_EQ(Ui().userCoins, 900);

    // A button still in coin mode with a price above the balance charges nothing
    // and turns to advertisement mode.
    Start(Record(2, 1000, 3));
    ASSERT_FALSE(Ui().showArcherAd);
    // Writing the price directly does not re-test the balance, so the button stays in coin mode
    // with a price it can no longer meet. The tap itself has to notice that.
    Ui().archerAmount = 5000;
    ASSERT_TRUE(Tap("adArcherBtn"));
    EXPECT_EQ(Ui().userCoins, 1000);
    EXPECT_EQ(Ui().archerAmount, 5000);
    EXPECT_EQ(PlayerUnits(), 0);
    EXPECT_TRUE(Ui().showArcherAd);
    EXPECT_TRUE(Shown("archerAdView"));
    // The tap that changes the mode does not also request an advertisement; that takes another
    // tap.
    EXPECT_TRUE(ads->rewarded.empty());
}

TEST_F(BuyingTest, APriceStopsAtTheLargest32BitValue) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    // The pointer to member lets one loop body run the same steps on the dragon's price and on the
    // archer's.
    const struct {
        const char* button;
        const char* label;
        std::int32_t UiManager::*price;
    } kinds[] = {{"AdDragonBtn", "adDragonBtnCoins", &UiManager::dragonAmount},
                 {"adArcherBtn", "adArcherBtnCoins", &UiManager::archerAmount}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.button);
        // The wallet is 64-bit and must cover both charges, which together come to 4147483647,
        // more than a 32-bit value holds.
        const std::int64_t coins = 1000000000000;
        Start(Record(2, coins, 3));
        // Half as much again would be 3000000000, above the 32-bit limit of 2147483647, so the
        // raise has to stop there instead of wrapping to a negative price.
        Ui().*k.price = 2000000000;
        ASSERT_TRUE(Tap(k.button));
        EXPECT_EQ(Ui().*k.price, kMax);
        EXPECT_EQ(Ui().userCoins, coins - 2000000000);
        ASSERT_TRUE(Tap(k.button));
        EXPECT_EQ(Ui().*k.price, kMax);
        // The second purchase is charged the capped price, and the price then stays where it is.
        // The subtraction starts from a 64-bit value, so the expected sum does not overflow
        // either.
        EXPECT_EQ(Ui().userCoins, coins - 2000000000 - kMax);
        EXPECT_EQ(TextOf(k.label), "2147.5M");
    }
}

TEST_F(BuyingTest, AFullBoardChargesNothingAndKeepsThePriceButStillPlaysThePurchaseSound) {
    Start(Record(2, 100000, 3));
    FillBoard();
    // Read after the board is filled, so the comparison below covers the tap alone.
    const int price = Ui().dragonAmount;
    ASSERT_TRUE(Tap("AdDragonBtn"));
    EXPECT_EQ(Ui().userCoins, 100000);
    EXPECT_EQ(Ui().dragonAmount, price);
    EXPECT_EQ(sound->Count("Purchase"), 1);
    ASSERT_TRUE(Tap("adArcherBtn"));
    EXPECT_EQ(Ui().userCoins, 100000);
    EXPECT_EQ(sound->Count("Purchase"), 2);
}

TEST_F(BuyingTest, AConfirmedAdvertisementGrantsOneFreeUnitHalfASecondLaterARefusedOneNothing) {
    Start(Record(2, 0, 3));
    ASSERT_TRUE(Ui().showdragonAd);
    ads->rewardedOutcome = false;
    ASSERT_TRUE(Tap("AdDragonBtn"));
    // Waits longer than the half-second delay of a grant, so a unit wrongly given for the refused
    // video would have arrived by now.
    eng->StepSeconds(1.0);
    EXPECT_EQ(PlayerUnits(), 0);
    EXPECT_TRUE(analytics->events.empty());
    EXPECT_TRUE(Shown("dragonAdView"));

    ads->rewardedOutcome = true;
    ASSERT_TRUE(Tap("AdDragonBtn"));
    ASSERT_TRUE(Tap("adArcherBtn"));
    // Requests are recorded whatever their outcome, so the refused dragon is listed too. The
    // analytics events below come only from confirmed videos, hence two of them against three
    // requests.
    EXPECT_EQ(ads->rewarded, (std::vector<std::string>{"ClaimRewardedDragon", "ClaimRewardedDragon", "ClaimRewardedArcher"}));
    EXPECT_EQ(analytics->events, (std::vector<std::string>{"RewardedCharacter:Dragon", "RewardedCharacter:Archer"}));
    // Each tap advances just one frame, so neither delayed grant is due yet.
    EXPECT_EQ(PlayerUnits(), 0);
    eng->StepSeconds(0.6);
    EXPECT_EQ(PlayerUnits(), 2);
    EXPECT_EQ(Ui().userCoins, 0);
    // A free unit does not raise the price; only a purchase with coins does.
    EXPECT_EQ(Ui().dragonAmount, DragonPrice());
}

TEST_F(BuyingTest, ARewardAnsweredTwiceGrantsOneUnit) {
    Start(Record(2, 0, 3));
    // The fake holds the request open, so the test decides when and how often it is answered.
    ads->holdRewarded = true;
    ASSERT_TRUE(Tap("AdDragonBtn"));
    ASSERT_EQ(ads->pending.size(), 1u);
    // Copied before Answer deals with the pending request, so it can be called a second time
    // afterwards.
    const auto callback = ads->pending.front();
    ads->Answer(true);
    // The frame in between matters: a guard that merely ignored repeats within one frame would let
    // the second answer through.
    eng->Step();
    callback(true);  // a faulty network answers again, a frame later
    eng->StepSeconds(1.0);
    EXPECT_EQ(PlayerUnits(), 1);
    EXPECT_TRUE(engine::Log::Contains("answered twice; the second answer is ignored"));
}

TEST_F(BuyingTest, TwoRewardFlagsOfOneFrameAreBothServedWithTheirOwnDelayedCall) {
    Start(Record(2, 0, 3));
    // The flags are set directly, without a video, so that both are up when the same frame begins.
    Ui().AddDragonOnAd = true;
    Ui().AddArcherOnAd = true;
    eng->Step();
    EXPECT_FALSE(Ui().AddDragonOnAd);
    EXPECT_FALSE(Ui().AddArcherOnAd);
    // Each kind waits under its own method name. A shared delayed call would let one grant replace
    // the other.
    EXPECT_TRUE(Ui().IsInvoking("SimpleAddDragon"));
    EXPECT_TRUE(Ui().IsInvoking("AddSimpleArcher"));
    // The archer is reported first although the dragon's flag was set first: the order is that in
    // which the flags are served.
    EXPECT_EQ(analytics->events, (std::vector<std::string>{"RewardedCharacter:Archer", "RewardedCharacter:Dragon"}));
}

TEST_F(BuyingTest, AfterThreeBattlesTheDragonHotOfferGrantsTwoUnitsThenItIsTheArchersTurn) {
    // The counter is static and is read while the scene starts, so it must be set before Start.
    // SetUp has already given the first turn to the dragon.
    game::LevelManager::battleCount = 3;
    Start(Record(2, 0, 3));
    EXPECT_TRUE(Ui().dragonLimitedOffer);
    EXPECT_TRUE(Ui().dragonOfferAcitvated);
    EXPECT_FALSE(Ui().ArcherOfferActivated);
    EXPECT_TRUE(Shown("dragonHotView"));
    EXPECT_FALSE(Shown("dragonCoinView"));
    EXPECT_EQ(ads->iconUpdates, (std::vector<std::string>{"AdDragonBtn:" + Ui().DragonHotImage,
                                                          "adArcherBtn:" + Ui().archerAdImage}));
    // The archer's turn has not come: its button shows the plain view.
    EXPECT_TRUE(Shown("archerAdView"));
    EXPECT_FALSE(Shown("archerHotView"));

    ASSERT_TRUE(Tap("AdDragonBtn"));
    EXPECT_EQ(ads->rewarded, (std::vector<std::string>{"HOtDragonOffer"}));
    EXPECT_EQ(analytics->events, (std::vector<std::string>{"HotRewardedCharacter:Dragon"}));
    eng->StepSeconds(0.5);
    // The turn passes to the archer and the battle count goes back to zero. Both are static, so
    // they outlive the scene and decide what the next start offers.
    EXPECT_FALSE(UiManager::staticDragonOffer);
    EXPECT_TRUE(UiManager::staticArcherOffer);
    EXPECT_EQ(game::LevelManager::battleCount, 0);
    EXPECT_FALSE(Ui().dragonLimitedOffer);
    EXPECT_FALSE(Ui().archerLimitedOffer);
    // Two units, 0.3 s apart.
    const double start = engine::Time::GameTime();
    // Watches the unit count frame by frame and notes when it grows. An arrival is known only to
    // the nearest frame, which the tolerance of 0.02 s allows for.
    std::vector<double> arrivals;
    while (engine::Time::GameTime() - start < 1.0) {
        const int before = PlayerUnits();
        eng->Step();
        if (PlayerUnits() > before) arrivals.push_back(engine::Time::GameTime() - start);
    }
    // This must end the test on failure, since the next line indexes both entries.
    ASSERT_EQ(arrivals.size(), 2u);
    EXPECT_NEAR(arrivals[1] - arrivals[0], 0.3, 0.02);
    EXPECT_TRUE(Ui().showdragonAd);
    EXPECT_TRUE(Shown("dragonAdView"));
    EXPECT_FALSE(Shown("dragonHotView"));
    // Searches from the back for the dragon button's latest icon, since updates for the archer's
    // button may lie in between. The rfind call with position 0 is a prefix test.
    const auto lastDragon = std::find_if(ads->iconUpdates.rbegin(), ads->iconUpdates.rend(),
                                         [](const std::string& u) { return u.rfind("AdDragonBtn:", 0) == 0; });
    ASSERT_NE(lastDragon, ads->iconUpdates.rend());
    EXPECT_EQ(*lastDragon, "AdDragonBtn:" + Ui().dragonAdImage);

    // The next hot offer, three battles on, is the archer's.
    game::LevelManager::battleCount = 3;
    Start(Record(2, 0, 3));
    EXPECT_FALSE(Ui().dragonOfferAcitvated);
    EXPECT_TRUE(Ui().ArcherOfferActivated);
    EXPECT_TRUE(Shown("archerHotView"));
    ASSERT_TRUE(Tap("adArcherBtn"));
    EXPECT_EQ(ads->rewarded.back(), "HOtArcherOfferRewarded");
    // Long enough for both the delay of the reward and the gap between the two units.
    eng->StepSeconds(1.5);
    EXPECT_EQ(PlayerUnits(), 2);
    EXPECT_TRUE(UiManager::staticDragonOffer);
    EXPECT_FALSE(UiManager::staticArcherOffer);
}

TEST_F(BuyingTest, WithoutAnAdsManagerARewardedRequestGrantsNothing) {
    Start(Record(2, 0, 3));
    // The fake takes the ads hook back every frame, so it must be gone before the tap. The ads
    // pointer must not be used again until another Start sets it.
    eng->Destroy(ads);
    eng->Step();
    ASSERT_TRUE(Tap("AdDragonBtn"));
    eng->StepSeconds(1.0);
    EXPECT_EQ(PlayerUnits(), 0);
    EXPECT_TRUE(engine::Log::Contains("No ads manager: rewarded \"ClaimRewardedDragon\""));
}

struct SummonTest : MenuFixture {
    // Returns null both for a missing node and for a node without the card component, so callers
    // check the result before using it.
    game::SummonCardHandler* Card(const std::string& name) {
        engine::Node* n = N(name);
        return n ? n->GetComponent<game::SummonCardHandler>() : nullptr;
    }
};

TEST_F(SummonTest, ACardSellsItsUnitForDiamondsAndClosesThePanel) {
    // An unlocked dragon level of 3 shows the cards up to the third and keeps the fourth hidden.
    Start(Record(2, 0, 100, [](game::SaveObj& r) { r.dinoLevel = 3; }));
    ASSERT_TRUE(Tap("SummonBtn"));
    EXPECT_TRUE(Shown("summonPanel"));
    EXPECT_TRUE(UiManager::staticStopDragging);
    EXPECT_EQ(ads->interstitials, (std::vector<std::string>{"SummonButton"}));
    EXPECT_TRUE(Shown("sumonDragonCard3"));
    EXPECT_FALSE(Shown("sumonDragonCard4"));
    game::SummonCardHandler* card = Card("sumonDragonCard3");
    ASSERT_TRUE(card);
    ASSERT_TRUE(Tap("sumonDragonCard3"));
    // The price is read from the card itself, so the test holds when card prices change.
    EXPECT_EQ(Ui().userDiamonds, 100 - card->diamonds);
    EXPECT_EQ(TextOf("diamonds"), std::to_string(100 - card->diamonds));
    EXPECT_FALSE(Shown("summonPanel"));
    EXPECT_FALSE(Shown("mainMenu"));
    EXPECT_FALSE(UiManager::staticStopDragging);
    EXPECT_EQ(sound->Count("DialCashReward"), 1);
    eng->Step();
    ASSERT_EQ(PlayerUnits(), 1);
    // Child 0 exists because the count was asserted just above. The unit bought has the level of
    // its card, not level 1.
    EXPECT_EQ(Squad().Player->GetChild(0)->GetComponent<game::DragonHandler>()->level, 3);
}

TEST_F(SummonTest, ShortDiamondsOrASquadOfFifteenBuyNothing) {
    Start(Record(2, 0, 5));
    ASSERT_TRUE(Tap("SummonBtn"));
    ASSERT_TRUE(Tap("sumonDragonCard1"));  // costs 10
    EXPECT_EQ(Ui().userDiamonds, 5);
    EXPECT_TRUE(Shown("summonPanel"));

    // Now diamonds are plentiful and only the full squad stands in the way. Start also creates new
    // recording hooks, so the sound count at the end covers this half alone.
    Start(Record(2, 100000, 1000));
    while (Squad().AddNewDragon(0)) {}
    eng->Step();
    ASSERT_EQ(PlayerUnits(), 15);
    ASSERT_TRUE(Tap("SummonBtn"));
    ASSERT_TRUE(Tap("sumonDragonCard1"));
    EXPECT_EQ(Ui().userDiamonds, 1000);
    EXPECT_TRUE(Shown("summonPanel"));
    EXPECT_EQ(sound->Count("DialCashReward"), 0);
}

TEST_F(SummonTest, ThePanelNeverShowsMoreThanElevenArcherAndThirteenDragonCards) {
    Start(Record(2, 0, 3, [](game::SaveObj& r) {
        r.dinoLevel = 40;
        r.archerLevel = 40;
    }));
    // Set on the squad after the start, so SetSummonPanel works from 40 whatever loading made of
    // the saved levels.
    Squad().unlockedArcherLevel = 40;  // beyond any cap
    Squad().unlockedDragonLevel = 40;
    Ui().SetSummonPanel();
    int archers = 0, dragons = 0;
    // Counts each card's own active flag, which does not depend on whether the panel around it is
    // open. Empty slots in the list count as hidden.
    for (const auto& c : Ui().sumonArcherCard) archers += c && c->ActiveSelf() ? 1 : 0;
    for (const auto& c : Ui().sumonDragonCard) dragons += c && c->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(archers, 11);
    EXPECT_EQ(dragons, 13);
}

}  // namespace
}  // namespace gametest
