// The autoplayer's decisions, from hand-made views of the screen.
#include <gtest/gtest.h>

#include "app/AutoPlayer.h"

using app::AutoPlayAction;
using app::AutoPlayer;
using app::AutoPlayView;
using app::BoardUnit;

namespace {
using Kind = AutoPlayAction::Kind;

// A unit at rest: settled and not being dragged. A test that needs a moving unit changes these
// fields afterwards.
BoardUnit Dragon(int level, int slot) { return BoardUnit{true, level, "dragon-slot:" + std::to_string(slot), true, false}; }
BoardUnit Archer(int level, int slot) { return BoardUnit{false, level, "archer-slot:" + std::to_string(slot), true, false}; }

// Level 3's main menu after set-up: both buy buttons in coin mode, room on the board.
AutoPlayView Board(std::vector<BoardUnit> squad = {}, long long coins = 0) {
    // Fields not set here keep their defaults, so no ad, no showcase, no battle and no tutorial. A
    // test starts from this quiet board and changes just what it is about.
    AutoPlayView v;
    v.scene = "GamePlay";
    v.levelLoaded = true;
    v.level = 3;
    v.visible = {"mainMenu", "AdDragonBtn", "adArcherBtn", "fightBtn"};
    v.tappable = {"AdDragonBtn", "adArcherBtn", "fightBtn"};
    v.coins = coins;
    v.dragonPrice = 100;
    v.archerPrice = 90;
    v.freeDragonSlots = 8;
    v.freeArcherSlots = 7;
    // Takes one free slot per unit, so slots and squad agree: two dragons and one archer leave 6
    // and 6. It has to run before `squad` is moved from below.
    for (const auto& u : squad) (u.dragon ? v.freeDragonSlots : v.freeArcherSlots) -= 1;
    v.squad = std::move(squad);
    v.rewardedAdReady = true;
    return v;
}

// Feeds `view` until the player has looked at the fresh board and answers with a move.
struct Session {
    AutoPlayer player;
    double now = 0.0;
    explicit Session(std::uint64_t seed = 0) : player(seed) {}

    // Moves both clocks on by the same step and overwrites the times in the view, so tests never
    // fill them in. A test that needs the clocks to drift apart has to call Decide itself.
    AutoPlayAction See(AutoPlayView v, double seconds = 0.1) {
        now += seconds;
        v.gameTime = now;
        v.realTime = now;
        return player.Decide(v);
    }
    // The board is shown long enough for a first move.
    AutoPlayAction Start(const AutoPlayView& v) {
        // The first look lets the player notice the board; the second comes kSettleSeconds later,
        // when it is ready to move. The answer to the first is dropped.
        See(v);
        return See(v, AutoPlayer::kSettleSeconds);
    }
    // The battle of the level on `board` is fought and shows its result panel.
    void FightTo(const AutoPlayView& board, bool won, double battleSeconds = 12.0) {
        // Walks the player through fight button, battle and outcome. The board must offer nothing
        // to merge, or the player would drag before it fights and the check on "fightBtn" would
        // fail.
        AutoPlayView fight = board;
        // With the buy buttons out of reach, coins on the board cannot lead to a purchase here.
        fight.tappable = {"fightBtn"};
        EXPECT_EQ(See(fight).target, "fightBtn");
        AutoPlayView battle = board;
        battle.visible = {"fightingPanel"};
        battle.battleStarted = true;
        // This look shows the battle running, so its time can be counted from here; the next one
        // comes `battleSeconds` later with the outcome decided.
        See(battle);
        battle.decided = true;
        See(battle, battleSeconds);
        battle.visible = {won ? "winPanel" : "failedPanel", won ? "winNoThanks" : "failedNoThanks",
                          won ? "winClaimBtn" : "failedClaimBtn"};
        battle.tappable = {won ? "winNoThanks" : "failedNoThanks", won ? "winClaimBtn" : "failedClaimBtn"};
        // The result panel is only prepared, not shown to the player. The test passes `last` to
        // See itself and so gets the answer to the panel's first look.
        last = battle;
    }
    AutoPlayView last;
};
}  // namespace

TEST(AutoPlayer, BuysTheCheaperUnitTheWalletAndBoardAllow) {
    struct Case {
        const char* name;
        long long coins;
        long long dragonPrice, archerPrice;
        bool dragonAdMode, archerAdMode;
        int freeDragon, freeArcher;
        Kind kind;
        const char* target;
    };
    // The rows come in steps: price alone, then what the coins cover, then full slots and ad mode.
    // With 95 coins and prices of 95 and 96 only the dragon can be paid, and 90 coins at a price
    // of 90 show that the limit is inclusive. When neither kind can be bought, the player fights.
    const Case cases[] = {
        {"archer cheaper", 500, 100, 90, false, false, 8, 7, Kind::Tap, "adArcherBtn"},
        {"dragon cheaper", 500, 80, 90, false, false, 8, 7, Kind::Tap, "AdDragonBtn"},
        {"only the dragon is covered", 95, 95, 96, false, false, 8, 7, Kind::Tap, "AdDragonBtn"},
        {"a balance equal to the price buys", 90, 100, 90, false, false, 8, 7, Kind::Tap, "adArcherBtn"},
        {"archer slots full", 500, 100, 90, false, false, 8, 0, Kind::Tap, "AdDragonBtn"},
        {"archer button wants an ad", 500, 100, 90, false, true, 8, 7, Kind::Tap, "AdDragonBtn"},
        {"nothing covered: fight", 50, 100, 90, false, false, 8, 7, Kind::Tap, "fightBtn"},
        {"both in ad mode: fight", 5000, 100, 90, true, true, 8, 7, Kind::Tap, "fightBtn"},
        {"board full: fight", 5000, 100, 90, false, false, 0, 0, Kind::Tap, "fightBtn"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        AutoPlayView v = Board({}, c.coins);
        v.dragonPrice = c.dragonPrice;
        v.archerPrice = c.archerPrice;
        v.dragonAdMode = c.dragonAdMode;
        v.archerAdMode = c.archerAdMode;
        v.freeDragonSlots = c.freeDragon;
        v.freeArcherSlots = c.freeArcher;
        const AutoPlayAction a = s.Start(v);
        EXPECT_EQ(a.kind, c.kind);
        EXPECT_EQ(a.target, c.target);
    }
}

TEST(AutoPlayer, EqualPricesBuyTheKindWithFewerUnits) {
    Session s;
    // Two dragons against one archer, so the archer is the rarer kind. The two dragons have
    // different levels, so no merge comes before the purchase.
    AutoPlayView v = Board({Dragon(3, 0), Dragon(1, 1), Archer(2, 0)}, 1000);
    v.archerPrice = v.dragonPrice;
    EXPECT_EQ(s.Start(v).target, "adArcherBtn");
}

TEST(AutoPlayer, MergesTheLowestEqualPairFirst) {
    struct Case {
        const char* name;
        std::vector<BoardUnit> squad;
        Kind kind;
        const char* from;
        const char* to;
    };
    // In the merging rows the unit in the higher slot is dragged onto the one in the lower slot,
    // so slots 0 and 3 give a drag from 3 to 0. Of a level-4 and a level-2 pair the level-2 one
    // goes first. Dragons merge up to level 11 and archers stop at 10; equal units above that are
    // left alone and the fight starts.
    const Case cases[] = {
        {"two dragons of level 1", {Dragon(1, 0), Dragon(1, 3)}, Kind::Drag, "dragon-slot:3", "dragon-slot:0"},
        {"lowest pair first", {Dragon(4, 0), Dragon(4, 1), Archer(2, 0), Archer(2, 5)}, Kind::Drag, "archer-slot:5", "archer-slot:0"},
        {"dragons first on a tie", {Archer(2, 0), Archer(2, 1), Dragon(2, 2), Dragon(2, 4)}, Kind::Drag, "dragon-slot:4", "dragon-slot:2"},
        {"different kinds never merge", {Dragon(2, 0), Archer(2, 0)}, Kind::Tap, "fightBtn", ""},
        {"level-12 dragons are the top", {Dragon(12, 0), Dragon(12, 1)}, Kind::Tap, "fightBtn", ""},
        {"level-10 archers are the top", {Archer(10, 0), Archer(10, 1)}, Kind::Tap, "fightBtn", ""},
        {"rare units never merge", {Dragon(13, 0), Dragon(13, 1), Archer(11, 0), Archer(11, 1)}, Kind::Tap, "fightBtn", ""},
        {"last merging levels still merge", {Dragon(11, 0), Dragon(11, 1)}, Kind::Drag, "dragon-slot:1", "dragon-slot:0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        // No coins, so a purchase can never hide which pair was chosen.
        const AutoPlayAction a = s.Start(Board(c.squad, 0));
        EXPECT_EQ(a.kind, c.kind);
        EXPECT_EQ(a.target, c.from);
        // For a tap the expected `to` is empty, so this also checks that no drag goal is left in
        // the action.
        EXPECT_EQ(a.to, c.to);
    }
}

TEST(AutoPlayer, ADragThatMergesNothingIsTriedTheOtherWayThenWithAnotherPair) {
    // Two dragons: one way, the other way, then nothing is left to try.
    {
        Session s;
        const AutoPlayView v = Board({Dragon(1, 0), Dragon(1, 1)}, 0);
        const AutoPlayAction first = s.Start(v);
        EXPECT_EQ(first.target + ">" + first.to, "dragon-slot:1>dragon-slot:0");
        // The same view again means that the drag changed nothing: both dragons are still in their
        // slots. That is how the player learns that it failed.
        const AutoPlayAction second = s.See(v);
        EXPECT_EQ(second.target + ">" + second.to, "dragon-slot:0>dragon-slot:1");
        EXPECT_EQ(s.See(v).target, "fightBtn");
    }
    // Many equal units: after kMaxIdleMerges drags in a row that merged nothing, the level is fought.
    {
        Session s;
        // Five equal dragons make ten pairs, and a pair can be dragged two ways, so there are 20
        // different drags to try.
        const AutoPlayView v = Board({Dragon(3, 0), Dragon(3, 1), Dragon(3, 2), Dragon(3, 3), Dragon(3, 4)}, 0);
        EXPECT_EQ(s.Start(v).kind, Kind::Drag);
        // Starts at 1 because Start has already taken the first drag.
        for (int i = 1; i < AutoPlayer::kMaxIdleMerges; ++i) EXPECT_EQ(s.See(v).kind, Kind::Drag) << i;
        EXPECT_EQ(s.See(v).target, "fightBtn");
    }
    // A drag that merged resets the count: the next pair is tried at once.
    {
        Session s;
        AutoPlayView v = Board({Dragon(2, 0), Dragon(2, 1), Dragon(1, 2), Dragon(1, 3)}, 0);
        EXPECT_EQ(s.Start(v).target, "dragon-slot:3");
        // The level-1 pair has become a level-2 dragon in slot 2. Three dragons of level 2 now
        // stand there, and the pair in slots 0 and 1 is taken first.
        v.squad = {Dragon(2, 0), Dragon(2, 1), Dragon(2, 2)};
        EXPECT_EQ(s.See(v).target, "dragon-slot:1");
    }
}

TEST(AutoPlayer, WaitsWhileTheBoardIsBusyAndClearsWhatCoversIt) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, as the lambdas in the rows capture nothing.
        void (*change)(AutoPlayView&);
        Kind kind;
        const char* target;
    };
    // The first five rows must make the player wait, the others tap something away. The new
    // warrior card stops game time as well, yet it is tapped: what covers the board is dealt with
    // before the held clock.
    const Case cases[] = {
        {"showcase", [](AutoPlayView& v) { v.showcase = true; }, Kind::Wait, ""},
        {"game time held", [](AutoPlayView& v) { v.timeScale = 0.0; }, Kind::Wait, ""},
        {"main menu away", [](AutoPlayView& v) { v.visible = {}; }, Kind::Wait, ""},
        {"a unit sliding", [](AutoPlayView& v) { v.squad = {Dragon(1, 0)}; v.squad[0].settled = false; }, Kind::Wait, ""},
        {"an ad on screen", [](AutoPlayView& v) { v.fullScreenAd = true; }, Kind::Wait, ""},
        {"new warrior card", [](AutoPlayView& v) { v.visible.push_back("newWarriorPanel"); v.timeScale = 0.0; }, Kind::Tap, "newWarriorContinueBtn"},
        {"rating panel", [](AutoPlayView& v) { v.visible.push_back("rateUsPanel"); }, Kind::Tap, "rateUsBackBtn"},
        {"rare panel", [](AutoPlayView& v) { v.visible.push_back("rareDragonPanel"); }, Kind::Tap, "backBtn"},
        {"free rare dragon", [](AutoPlayView& v) {
             // Unlike the plain rare panel above, which is closed with "backBtn", this one shows
             // the free view and its button can be tapped, so the gift is taken first.
             v.visible.insert(v.visible.end(), {"rareDragonPanel", "getDragonRewardFreeView"});
             v.tappable.push_back("getDragonRewardBtn");
         }, Kind::Tap, "getDragonRewardBtn"},
        {"free rare badge", [](AutoPlayView& v) { v.visible.push_back("rareArcherFreeBadge"); v.tappable.push_back("rareArcherBtn"); }, Kind::Tap, "rareArcherBtn"},
        {"settings left open", [](AutoPlayView& v) { v.visible.push_back("settingsPanel"); }, Kind::Tap, "backBtn"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        AutoPlayView v = Board({}, 0);
        // The quiet board comes first, so the settling time is over and a Wait below is due to the
        // change and not to a fresh board.
        s.Start(v);
        c.change(v);
        const AutoPlayAction a = s.See(v);
        EXPECT_EQ(a.kind, c.kind);
        EXPECT_EQ(a.target, c.target);
    }
}

TEST(AutoPlayer, FollowsTheTutorialsHands) {
    Session s;
    AutoPlayView v = Board({}, 8);
    v.level = 1;
    v.tutorial = true;
    v.dragonPrice = v.archerPrice = 2;
    // Only the button under the hand: the archer is cheaper elsewhere, but the hand points at the dragon.
    v.archerPrice = 1;
    // Eight coins would pay for either unit, but the archer's button is neither visible nor
    // tappable here, so the price cannot decide.
    v.visible = {"mainMenu", "blackScreen", "DragonHand", "AdDragonBtn"};
    v.tappable = {"AdDragonBtn"};
    EXPECT_EQ(s.Start(v).target, "AdDragonBtn");
    v.squad = {Dragon(1, 0)};
    v.visible = {"mainMenu", "blackScreen", "ArcherHand", "adArcherBtn"};
    v.tappable = {"adArcherBtn"};
    EXPECT_EQ(s.See(v).target, "adArcherBtn");
    // The archer stands between the two dragons, so the pair has to be found by kind and level,
    // not by place in the list.
    v.squad = {Dragon(1, 0), Archer(1, 3), Dragon(1, 1)};
    v.visible = {"mainMenu", "tutorialHand"};
    // Nothing can be tapped at this step; the merge is a drag between slots and must not depend on
    // a button.
    v.tappable = {};
    const AutoPlayAction merge = s.See(v);
    EXPECT_EQ(merge.kind, Kind::Drag);
    EXPECT_EQ(merge.target, "dragon-slot:1");
    EXPECT_EQ(merge.to, "dragon-slot:0");
    v.squad = {Archer(1, 3), Dragon(2, 0)};
    // Coins are left over, but the buy buttons are gone, so the fight is the only move.
    v.visible = {"mainMenu", "fightBtn"};
    v.tappable = {"fightBtn"};
    EXPECT_EQ(s.See(v).target, "fightBtn");
}

TEST(AutoPlayer, ClaimsAndDeclinesByTurnsTheSeedChoosingTheFirst) {
    // Two even and two odd seeds: an even one claims first, an odd one declines first.
    for (std::uint64_t seed : {0u, 1u, 6u, 7u}) {
        SCOPED_TRACE(seed);
        Session s(seed);
        std::vector<std::string> taps;
        for (int level = 0; level < 4; ++level) {
            AutoPlayView board = Board({Dragon(2, 0)}, 0);
            board.level = 3 + level;
            s.Start(board);
            // Levels are won and lost by turns, so the choice is shown to alternate across both
            // kinds of panel and not for wins and losses separately.
            s.FightTo(board, level % 2 == 0);
            taps.push_back(s.See(s.last).target);
            // The scene goes: the loading screen, then the next level.
            AutoPlayView loading;
            // Without this look at another scene the player would not see the level end before the
            // next board comes.
            loading.scene = "Splash";
            s.See(loading, 2.0);
        }
        const bool claimFirst = seed % 2 == 0;
        // For seed 0 the four levels give claim, decline, claim, decline, and the button names
        // begin with win, failed, win, failed.
        const std::vector<std::string> expected = claimFirst
            ? std::vector<std::string>{"winClaimBtn", "failedNoThanks", "winClaimBtn", "failedNoThanks"}
            : std::vector<std::string>{"winNoThanks", "failedClaimBtn", "winNoThanks", "failedClaimBtn"};
        EXPECT_EQ(taps, expected);
    }
}

TEST(AutoPlayer, AClaimWithoutItsAdFallsBackToNoThanks) {
    // No rewarded ad becomes ready: after the wait the player leaves.
    {
        // An even seed, so the player wants to claim at its first result panel; an odd one would
        // decline and never reach the wait.
        Session s(0);
        const AutoPlayView board = Board({Dragon(2, 0)}, 0);
        s.Start(board);
        s.FightTo(board, true);
        AutoPlayView result = s.last;
        result.rewardedAdReady = false;
        // The claim button can be tapped, yet the player holds back while no rewarded ad is ready.
        EXPECT_EQ(s.See(result).kind, Kind::Wait);
        // One second past kRewardWait, so the wait has run out wherever in the look before it was
        // started.
        EXPECT_EQ(s.See(result, AutoPlayer::kRewardWait + 1).target, "winNoThanks");
    }
    // The ad was watched and answered, but the panel stays (it paid nothing).
    {
        Session s(0);
        const AutoPlayView board = Board({Dragon(2, 0)}, 0);
        s.Start(board);
        s.FightTo(board, true);
        AutoPlayView result = s.last;
        EXPECT_EQ(s.See(result).target, "winClaimBtn");
        // While an ad covers the screen the player waits, with the result panel still in the view
        // below it.
        result.fullScreenAd = true;
        EXPECT_EQ(s.See(result, 5.0).kind, Kind::Wait);
        result.fullScreenAd = false;
        // The count goes from 0 to 1, which tells the player that the ad was answered.
        result.rewardsDelivered = 1;
        EXPECT_EQ(s.See(result, 0.5).kind, Kind::Wait);
        // The panel now gets kAnswerWait to go away. It is still there afterwards, so the player
        // leaves without the reward.
        EXPECT_EQ(s.See(result, AutoPlayer::kAnswerWait + 0.5).target, "winNoThanks");
        // Then it waits for the scene to go, tapping nothing twice.
        EXPECT_EQ(s.See(result).kind, Kind::Wait);
    }
}

TEST(AutoPlayer, ALevelCompletesWhenTheNextBoardShowsItsWallet) {
    // Seed 1 is odd, so the first result is declined and the record below must say "no thanks".
    Session s(1);
    AutoPlayView board = Board({Dragon(2, 0), Archer(1, 3)}, 0);
    s.Start(board);
    s.FightTo(board, true, 14.0);
    EXPECT_EQ(s.See(s.last).target, "winNoThanks");
    // The level is decided but not reported yet: its record also holds the coins afterwards, and
    // these are first seen on the next board.
    EXPECT_TRUE(s.player.TakeFinished().empty());
    // The splash and its loading screen hold the next level back for a while.
    AutoPlayView splash;
    splash.scene = "Splash";
    // Twenty looks of 0.1 s are 2 s in the splash, without a tap and without the level being
    // called stuck.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(s.See(splash).kind, Kind::Wait);
    // The game scene is up but its level is still being set up.
    AutoPlayView settingUp;
    // The scene name alone is not enough: `levelLoaded` is still unset, so the board does not
    // count as shown.
    settingUp.scene = "GamePlay";
    EXPECT_EQ(s.See(settingUp).kind, Kind::Wait);
    AutoPlayView next = Board({Dragon(2, 0), Archer(1, 3)}, 2696);
    next.level = 4;
    s.Start(next);
    const auto done = s.player.TakeFinished();
    // An ASSERT, since the checks below read the first record.
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].level, 3);
    EXPECT_EQ(done[0].outcome, "won");
    // FightTo puts 14.0 s between the running battle and its outcome, and a look before or after
    // adds 0.1 s. The tolerance lets the count be off by one look either way.
    EXPECT_NEAR(done[0].battleSeconds, 14.1, 0.15);
    EXPECT_EQ(done[0].choice, "no thanks");
    // The wallet of level 4's board, the first one seen after the result.
    EXPECT_EQ(done[0].coinsAfter, 2696);
    EXPECT_EQ(done[0].squad, "D2 A1");
}

TEST(AutoPlayer, ReportsAStuckLevel) {
    // A battle that never ends.
    {
        Session s;
        AutoPlayView board = Board({Dragon(2, 0)}, 0);
        s.Start(board);
        // The battle is put into the view directly, without FightTo, because no outcome may
        // follow.
        board.battleStarted = true;
        board.visible = {"fightingPanel"};
        EXPECT_EQ(s.See(board).kind, Kind::Wait);
        EXPECT_FALSE(s.player.Stuck());
        // The battle has run for longer than kLevelLimit, counted on both clocks, since See moves
        // them together.
        s.See(board, AutoPlayer::kLevelLimit + 1);
        EXPECT_TRUE(s.player.Stuck());
        // A stuck level is handed out at once, without waiting for a next board that will not
        // come.
        const auto done = s.player.TakeFinished();
        ASSERT_EQ(done.size(), 1u);
        EXPECT_EQ(done[0].outcome, "stuck");
        EXPECT_EQ(done[0].level, 3);
        EXPECT_NE(done[0].stuckReason.find("no result"), std::string::npos);
    }
    // Game time stands still (a card nobody can close): real time ends it.
    {
        Session s;
        AutoPlayView board = Board({Dragon(2, 0)}, 0);
        s.Start(board);
        board.timeScale = 0.0;
        // From here on the level is held by the time scale, and a look like this one is answered
        // with a wait.
        s.See(board);
        // The game clock stays where it was; the real one runs on.
        AutoPlayView held = board;
        // See would move both clocks, so the view is filled in by hand and given to Decide
        // directly.
        held.gameTime = s.now;
        held.realTime = s.now + AutoPlayer::kLevelRealLimit + 1;
        s.player.Decide(held);
        EXPECT_TRUE(s.player.Stuck());
    }
    // The next level never comes after a result.
    {
        Session s;
        const AutoPlayView board = Board({Dragon(2, 0)}, 0);
        s.Start(board);
        s.FightTo(board, false);
        // Answers the result panel; from then on the player waits for the next level.
        s.See(s.last);
        AutoPlayView splash;
        splash.scene = "Splash";
        s.See(splash);
        s.See(splash, AutoPlayer::kReadyLimit + 1);
        EXPECT_TRUE(s.player.Stuck());
        const auto done = s.player.TakeFinished();
        // Two records: the lost level is complete except for its wallet, and the level that never
        // came gets its own.
        ASSERT_EQ(done.size(), 2u);
        EXPECT_EQ(done[0].outcome, "lost");
        // No later board showed the coins, so the field says -1, which cannot be mistaken for an
        // empty wallet.
        EXPECT_EQ(done[0].coinsAfter, -1);
        EXPECT_EQ(done[1].outcome, "stuck");
        // Level 4 was never on screen; its number is the last level, 3, plus one.
        EXPECT_EQ(done[1].level, 4);
        // The reason names the scene in which the player was left waiting.
        EXPECT_NE(done[1].stuckReason.find("Splash"), std::string::npos);
    }
    // A result panel that leads nowhere.
    {
        Session s;
        const AutoPlayView board = Board({Dragon(2, 0)}, 0);
        s.Start(board);
        s.FightTo(board, true);
        s.See(s.last);
        // The button was tapped but the same panel is still there, so kResultLimit ends the wait.
        s.See(s.last, AutoPlayer::kResultLimit + 1);
        EXPECT_TRUE(s.player.Stuck());
    }
}

TEST(AutoPlayer, ReadsTheViewFromTheSnapshot) {
    // Several values are set against each other on purpose of the checks below: the caption says
    // 12 while `loadLevel` says 11, one button is active but not interactable, and one panel is
    // present but inactive.
    const auto snapshot = nlohmann::json::parse(R"({
      "time": {"frame": 66, "time": 1.1, "unscaledTime": 1.2, "timeScale": 1.0},
      "scene": {"index": 1, "name": "GamePlay"},
      "ui": {"mainMenu": {"active": true}, "AdDragonBtn": {"active": true, "interactable": true},
             "adArcherBtn": {"active": true, "interactable": false}, "winPanel": {"active": false},
             "level": {"active": true, "text": "LEVEL 12"}},
      "objects": {
        "LevelManager": {"loadLevel": 11, "levelSetUpIndex": 10, "startBattle": false, "callOnce": false},
        "GameManager": {"slots": {"dragon": [true, false, false], "archer": [false, true]},
                        "dragonAimating": false, "archerAnimating": false, "summonAnimation": false},
        "UiManager": {"userCoins": 1234, "dragonAmount": 100, "archerAmount": 90, "showdragonAd": true,
                      "showArcherAd": false, "tutorial": false},
        "CameraHandler": {"_animating": true},
        "AdsManager": {"RewardedAdAvailable": true}},
      "units": {"player": [{"tag": "TeamDragon", "level": 3, "slot": "dragon-slot:0", "settled": true, "dragging": false},
                           {"tag": "TeamArcher", "level": 2, "slot": null, "settled": false, "dragging": true}]},
      "ads": {"onScreen": {"fullscreen": {"format": "interstitial"}}, "rewards": [{"value": true}]}
    })");
    const AutoPlayView v = app::ReadAutoPlayView(snapshot);
    EXPECT_EQ(v.scene, "GamePlay");
    EXPECT_DOUBLE_EQ(v.gameTime, 1.1);
    EXPECT_DOUBLE_EQ(v.realTime, 1.2);
    EXPECT_TRUE(v.levelLoaded);
    EXPECT_EQ(v.level, 12);  // what the caption says
    EXPECT_TRUE(v.Visible("adArcherBtn"));
    // Active and not interactable means visible but not tappable, so the two lists must be read
    // apart.
    EXPECT_FALSE(v.Tappable("adArcherBtn"));
    EXPECT_TRUE(v.Tappable("AdDragonBtn"));
    EXPECT_FALSE(v.Visible("winPanel"));
    EXPECT_EQ(v.coins, 1234);
    EXPECT_TRUE(v.dragonAdMode);
    // True marks a taken slot: [true, false, false] leaves 2 free, and the archers' [false, true]
    // leaves 1.
    EXPECT_EQ(v.freeDragonSlots, 2);
    EXPECT_EQ(v.freeArcherSlots, 1);
    ASSERT_EQ(v.squad.size(), 2u);
    EXPECT_FALSE(v.squad[1].dragon);
    // A unit in the air has a null slot in the snapshot, which is read as an empty string.
    EXPECT_TRUE(v.squad[1].slot.empty());
    EXPECT_TRUE(v.squad[1].dragging);
    // The three animation flags of GameManager are false, so the camera's `_animating` alone is
    // enough for a showcase.
    EXPECT_TRUE(v.showcase);
    EXPECT_TRUE(v.fullScreenAd);
    EXPECT_TRUE(v.rewardedAdReady);
    // The number of entries in the rewards list, not the value of one of them.
    EXPECT_EQ(v.rewardsDelivered, 1);
    EXPECT_EQ(app::SquadText(v.squad), "D3 A2");
    // An empty snapshot is a screen with nothing on it.
    const AutoPlayView none = app::ReadAutoPlayView(nlohmann::json::object());
    EXPECT_TRUE(none.scene.empty());
    EXPECT_FALSE(none.levelLoaded);
    EXPECT_TRUE(none.squad.empty());
}

TEST(AutoPlayer, KeepsTheLastSlotOfAKindForAUnitThatFindsItsEqual) {
    // Seven dragons of distinct levels and one slot left: a level-1 dragon
    // there would never merge, so the archer is bought although dearer.
    std::vector<BoardUnit> stair;
    // Levels 2 to 8 go into slots 0 to 6, which leaves 1 of the 8 dragon slots free in Board.
    for (int level = 2; level <= 8; ++level) stair.push_back(Dragon(level, level - 2));
    {
        Session s;
        AutoPlayView v = Board(stair, 1000);
        // The dragon costs 10 and the archer 90, so price alone would choose the dragon.
        v.dragonPrice = 10;
        EXPECT_EQ(s.Start(v).target, "adArcherBtn");
    }
    // With a level-1 dragon already there the last slot takes its partner.
    {
        Session s;
        std::vector<BoardUnit> squad = {Dragon(1, 0)};
        // Levels 3 to 8 in slots 1 to 6 make seven dragons with the one in slot 0, so one slot is
        // free as before and only the level-1 partner differs.
        for (int level = 3; level <= 8; ++level) squad.push_back(Dragon(level, level - 2));
        AutoPlayView v = Board(squad, 1000);
        v.dragonPrice = 10;
        EXPECT_EQ(s.Start(v).target, "AdDragonBtn");
    }
}

TEST(AutoPlayer, SummonsTheLowestLevelOfAStuckKindWithDiamonds) {
    std::vector<BoardUnit> stair;
    // Levels 3 to 9 fill seven slots with no equal pair. With one more level-3 dragon the merges
    // could run 3, 4, 5 and so on up to 10.
    for (int level = 3; level <= 9; ++level) stair.push_back(Dragon(level, level - 3));
    // No coins, so neither unit can be bought and the diamonds are the way left.
    AutoPlayView v = Board(stair, 0);
    v.visible.insert(v.visible.end(), {"SummonBtn", "adGemsBtn"});
    v.tappable.insert(v.tappable.end(), {"SummonBtn", "adGemsBtn"});
    // Enough diamonds: the summon panel, the dragon card of level 3, whose merge climbs the run.
    {
        Session s;
        // Together with the 29 further down this pins the limit: 30 diamonds are enough for the
        // level-3 card, one less is not.
        v.diamonds = 30;
        EXPECT_EQ(s.Start(v).target, "SummonBtn");
        AutoPlayView panel = v;
        panel.visible = {"summonPanel", "sumonDragonCard3"};
        panel.tappable = {"sumonDragonCard3", "summonArcherButton"};
        EXPECT_EQ(s.See(panel).target, "sumonDragonCard3");
    }
    // An archer card sits behind its tab; a card not on sale closes the panel.
    {
        Session s;
        std::vector<BoardUnit> archers;
        // Levels 2 to 7 in slots 0 to 5 leave one of the 7 archer slots free, the same position as
        // with the dragons above.
        for (int level = 2; level <= 7; ++level) archers.push_back(Archer(level, level - 2));
        AutoPlayView a = Board(archers, 0);
        a.freeDragonSlots = 0;
        a.visible.push_back("SummonBtn");
        a.tappable.push_back("SummonBtn");
        a.diamonds = 100;
        EXPECT_EQ(s.Start(a).target, "SummonBtn");
        AutoPlayView panel = a;
        // No card is visible, so the player first turns to the archers' tab. The same view again
        // means the card is not there either, and the panel is closed instead of the tab being
        // tapped once more.
        panel.visible = {"summonPanel"};
        panel.tappable = {"summonArcherButton"};
        EXPECT_EQ(s.See(panel).target, "summonArcherButton");
        EXPECT_EQ(s.See(panel).target, "backBtn");
    }
    // Diamonds short: a rewarded top-up from the gems panel first, twice a level at most.
    {
        Session s;
        v.diamonds = 29;
        EXPECT_EQ(s.Start(v).target, "adGemsBtn");
        AutoPlayView gems = v;
        gems.visible = {"AdGemsPanel", "addRewardedDiamondsBtn"};
        gems.tappable = {"addRewardedDiamondsBtn"};
        // The top-up needs a rewarded ad as well; without one the player waits in the open panel.
        gems.rewardedAdReady = false;
        EXPECT_EQ(s.See(gems).kind, Kind::Wait);
        gems.rewardedAdReady = true;
        EXPECT_EQ(s.See(gems).target, "addRewardedDiamondsBtn");
        EXPECT_EQ(s.See(gems).target, "backBtn");
        // Still 29 diamonds, so a second top-up is tried. The look after it is past the two
        // allowed for the level, and the player fights with what it has.
        EXPECT_EQ(s.See(v).target, "adGemsBtn");
        EXPECT_EQ(s.See(v).target, "fightBtn");
    }
}
